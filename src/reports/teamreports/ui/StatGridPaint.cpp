/*
 * Lays out a page of grid boxes on a fixed set of table pairs and fills them. A first pass hides
 * and colours every pair, a second works out where each box belongs, and a third shortens each
 * grid to the room it has, fills it and shows it. The second must finish before the third, since a
 * box's height depends on the places of the others. Box positions are shares of the picture's size
 * plus row heights, so the picture must have its final size before the call.
 */
#include "reports/teamreports/ui/StatGridPaint.h"

#include <QHeaderView>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/GridTable.h"

namespace fb {

namespace {

// Pixels kept between a pair and the pair below it.
constexpr int kStatPairGap = 2;

}  // namespace

void PaintStatPage(const StatPage& page, const QWidget& picture, const StatGridTables& grids,
                   const StatGridTables& headers, QString (*toScreen)(std::string_view),
                   const std::optional<StatGridColors>& colors) {
  // Pairs the new page doesn't use would otherwise stay visible with their old figures. Without
  // `colors` a pair keeps the colours it already has.
  for (std::size_t i = 0; i < grids.size(); ++i) {
    grids[i]->hide();
    headers[i]->hide();
    if (colors) {
      // The rows keep the grid's own colours, so that no team's pair of
      // colours leaves a figure unreadable.
      grids[i]->SetHeadingColors(colors->fore, colors->back);
      headers[i]->setStyleSheet(QString("QTableWidget { background-color: %1; color: %2; }")
                                    .arg(ColorFromRgbValue(colors->back).name(), ColorFromRgbValue(colors->fore).name()));
    }
  }
  const double width = picture.width();
  const double height = picture.height();
  const int rowHeight = grids[0]->verticalHeader()->defaultSectionSize();
  // Each pair's place, its team line included.
  std::vector<QRect> places;
  // Every box gets a place, even one the next loop skips, so that `places[i]` always belongs to
  // `page.grids[i]`.
  for (const StatGridBox& box : page.grids) {
    // With rows of 20 pixels, a box of 5 rows is 20 * 5.2 = 104 high, or 124 with its team line.
    const int gridHeight = static_cast<int>(rowHeight * (box.heightRows + 0.2));
    places.emplace_back(static_cast<int>(box.left * width), static_cast<int>(box.top * height + box.topRows * rowHeight),
                        std::max(40, static_cast<int>(box.width * width)),
                        gridHeight + (box.hasHeader ? rowHeight : 0));
  }
  for (std::size_t i = 0; i < page.grids.size(); ++i) {
    const StatGridBox& box = page.grids[i];
    if (box.number < 1 || box.number > kStatGridCount || box.rows.empty()) continue;
    // A long table scrolls rather than run under the pair below it or out
    // of the picture.
    int room = std::min(places[i].height(), picture.height() - places[i].top());
    for (std::size_t j = 0; j < places.size(); ++j) {
      const QRect& below = places[j];
      // Only a box that starts lower and shares some of the width limits this one; boxes beside it
      // don't count.
      if (j == i || below.top() <= places[i].top() || below.left() >= places[i].right() ||
          places[i].left() >= below.right())
        continue;
      room = std::min(room, below.top() - places[i].top() - kStatPairGap);
    }
    const int teamLine = box.hasHeader ? rowHeight : 0;
    // The team line comes out of the same room: a pair at 100 above one at 300 has at most 198
    // pixels, leaving 178 for the grid when a row is 20. Two rows always remain, even if the room
    // is smaller.
    const int gridHeight = std::max(2 * rowHeight, room - teamLine);
    GridTable* grid = grids[static_cast<std::size_t>(box.number - 1)];
    const std::vector<std::string>& heading = box.rows.front();
    const int columns = static_cast<int>(std::max<std::size_t>(1, heading.size()));
    // The first row is the heading and sets the number of columns; cells beyond it are dropped
    // below. The check for empty rows above keeps this count from going negative.
    grid->Reset(static_cast<int>(box.rows.size()) - 1, columns);
    for (int c = 0; c < columns && c < static_cast<int>(heading.size()); ++c)
      grid->SetHeading(c, toScreen(heading[static_cast<std::size_t>(c)]));
    for (std::size_t r = 1; r < box.rows.size(); ++r)
      for (std::size_t c = 0; c < box.rows[r].size() && static_cast<int>(c) < columns; ++c)
        grid->SetText(static_cast<int>(r - 1), static_cast<int>(c), toScreen(box.rows[r][c]));
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    const int left = places[i].left();
    const int top = places[i].top();
    const int gridWidth = places[i].width();
    grid->setGeometry(left, top, gridWidth, gridHeight);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t c = 0; c < box.columnShares.size() && static_cast<int>(c) < columns; ++c)
      grid->SetColumnPixels(static_cast<int>(c), static_cast<int>(box.columnShares[c] * gridWidth));
    grid->show();
    if (box.hasHeader) {
      GridTable* totals = headers[static_cast<std::size_t>(box.number - 1)];
      totals->Reset(1, 1);
      totals->SetText(0, 0, toScreen(box.totalsLine));
      totals->horizontalHeader()->setStretchLastSection(true);
      totals->setGeometry(left, top + gridHeight, gridWidth, rowHeight);
      totals->show();
    }
  }
}

}  // namespace fb

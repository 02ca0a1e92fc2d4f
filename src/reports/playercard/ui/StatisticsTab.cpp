/*
 * Lays out the player's statistics as a set of grids sized to the window. ShowPlayer derives
 * metrics from the font and width, has the grids built in twips, paints each into its table and
 * then places them. PaintGrid may enlarge a table to fit its text, so PlaceGrids measures the real
 * widgets and has to run after it. A resize repeats only the placing, with the row unit kept from
 * the last ShowPlayer.
 */
#include "reports/playercard/ui/StatisticsTab.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidgetItem>
#include <algorithm>
#include <cmath>

#include "platform/Cp1252.h"

namespace fb {

namespace {

constexpr double kTwipsPerInch = 1440;
// The designed place of the rushing grid, which every other grid follows.
constexpr StatGridPlace kRushingGridPlace{120, 120};

// Same conversion as in the form: code page 1252 text has to become UTF-8 before Qt reads it.
QString FromRecordText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

}  // namespace

StatisticsTab::StatisticsTab(QWidget* parent) : PlayerCardTab(parent) {
  setObjectName("StatisticsTab");
  for (int i = 0; i < kStatGridCount; ++i) {
    // The usage grid gets no table on this page, which is why the loops below test Grid(i) before
    // using it.
    if (i == kUsageStatGrid) continue;
    auto* table = new GridTable(this);
    table->setObjectName(QString("STATgrid%1").arg(i));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setSectionsClickable(false);
    // Lowers Qt's floor on row height, so that the small rows of a scaled-down card can be used.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setStyleSheet("QTableView::item { padding: 0px; }");
    table->setTextElideMode(Qt::ElideNone);
    grids_[static_cast<std::size_t>(i)] = table;
  }
}

QString StatisticsTab::Caption() const { return "Statistics"; }

// Follows the screen's resolution: 120 twips are 8 pixels at 96 dots per inch and 10 at 120.
int StatisticsTab::Pixels(double twips) const {
  return static_cast<int>(std::lround(twips * logicalDpiX() / kTwipsPerInch));
}

// Inverse of Pixels apart from rounding: 800 pixels at 96 dots per inch are 12000 twips.
double StatisticsTab::Twips(int pixels) const { return pixels * kTwipsPerInch / logicalDpiX(); }

void StatisticsTab::ShowPlayer(PlayerCardContext& context) {
  // pointSizeF is -1 for a font set in pixels, so the standard size stands in. Normally the size
  // is the one the form set on the tab control.
  const double points = font().pointSizeF() > 0 ? font().pointSizeF() : kStandardStatFontPoints;
  const StatGridMetrics metrics = StatGridMetricsFor(points, static_cast<int>(Twips(width())));
  // Kept for PlaceGrids, which resizeEvent also calls when no metrics are at hand.
  rowUnit_ = metrics.rowUnit;
  const auto built = BuildStatGrids(context, metrics);
  for (int i = 0; i < kStatGridCount; ++i) {
    if (GridTable* table = Grid(i)) PaintGrid(table, built[static_cast<std::size_t>(i)]);
  }
  PlaceGrids();
}

void StatisticsTab::PaintGrid(GridTable* table, const StatGrid& grid) {
  const TextGrid& cells = grid.cells;
  const int rows = static_cast<int>(cells.rows.size());
  const int columns = static_cast<int>(cells.columns.size());
  table->Reset(rows, columns);
  for (int c = 0; c < columns; ++c) {
    const GridColumn& column = cells.columns[static_cast<std::size_t>(c)];
    table->SetHeading(c, FromRecordText(column.heading));
    table->SetColumnPixels(c, Pixels(column.width));
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      table->SetText(r, c, FromRecordText(cells.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
      // Figures stand right as the counts and averages line up; the labels
      // of column 0 read from the left.
      if (c > 0) table->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    table->SetCellColors(r, 0, cells.fixedForeColor, cells.fixedBackColor);
  }
  table->SetHeadingColors(cells.fixedForeColor, cells.fixedBackColor);
  QHeaderView* headings = table->horizontalHeader();
  headings->setVisible(grid.headingRow);
  // The heading is as high as a data row, which the height sum below counts on.
  headings->setFixedHeight(Pixels(grid.rowHeight));
  table->verticalHeader()->setDefaultSectionSize(Pixels(grid.rowHeight));

  // The widths were made for the designed face; a wider face that stands in
  // for it on this machine still shows every text whole, and the grid grows
  // with its columns so that the page places it by the room it takes.
  table->WidenToContents();
  int columnsWidth = 0;
  for (int c = 0; c < columns; ++c) {
    if (table->isColumnHidden(c)) continue;
    // A heading can be wider than the cells under it, so a visible one may widen its column
    // further; hidden columns add nothing to the sum.
    if (grid.headingRow) table->setColumnWidth(c, std::max(table->columnWidth(c), headings->sectionSizeHint(c)));
    columnsWidth += table->columnWidth(c);
  }
  const int frame = 2 * table->frameWidth();
  const int rowsHeight = (grid.headingRow ? 1 : 0) * headings->height() + rows * Pixels(grid.rowHeight);
  // The designed size is a minimum. Three rows and a heading of 16 pixels with a 1-pixel frame
  // need 66, so a designed height of 60 grows to 66.
  table->setFixedSize(std::max(Pixels(grid.width), columnsWidth + frame),
                      std::max(Pixels(grid.height), rowsHeight + frame));
}

// Measures in twips, lets PlaceStatGrids choose the places and moves the tables in pixels. A grid
// without a table keeps size zero.
void StatisticsTab::PlaceGrids() {
  std::array<StatGridSize, kStatGridCount> sizes{};
  for (int i = 0; i < kStatGridCount; ++i) {
    if (const GridTable* table = Grid(i))
      sizes[static_cast<std::size_t>(i)] = {static_cast<int>(Twips(table->width())),
                                            static_cast<int>(Twips(table->height()))};
  }
  const auto places = PlaceStatGrids(sizes, kRushingGridPlace, static_cast<int>(Twips(width())),
                                     static_cast<int>(Twips(height())), rowUnit_);
  for (int i = 0; i < kStatGridCount; ++i) {
    const StatGridPlace& place = places[static_cast<std::size_t>(i)];
    if (GridTable* table = Grid(i)) table->move(Pixels(place.left), Pixels(place.top));
  }
}

// Moves the tables without rebuilding them; their fonts, columns and rows stay as last painted.
void StatisticsTab::resizeEvent(QResizeEvent* event) {
  PlayerCardTab::resizeEvent(event);
  PlaceGrids();
}

PlayerCardTab* MakeStatisticsTab(QWidget* parent) { return new StatisticsTab(parent); }

}  // namespace fb

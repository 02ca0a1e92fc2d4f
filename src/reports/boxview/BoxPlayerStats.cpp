/*
 * Places the side-by-side player statistics as cells, visitor on the left and home team on the
 * right, one group below another. For each group both sides are read from the box score text and
 * laid out from the same top, row by row. The top of the following group is then measured from the
 * cells already in the pool, so the side with more rows decides it. A last pass makes the cells
 * visible and leaves `BoxTop` below them.
 */
#include "reports/boxview/BoxPlayerStats.h"

#include <algorithm>
#include <string>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxSectionText.h"
#include "reports/boxview/BoxSections.h"

namespace fb {

namespace {

constexpr double kNameShare = 0.12;
constexpr double kNextGroupRows = 1.8;
constexpr double kBottomHeights = 1.2;
constexpr int kVisitor = 1;
constexpr int kHome = 2;

std::string Padded(std::string_view text) {
  std::string caption(" ");
  caption.append(text).append(" ");
  return caption;
}

void LayOutSide(BoxRender& box, const BoxStatGroup& group, int side, double groupTop) {
  const int start = side == kVisitor ? kBoxVisitorStart : kBoxHomeStart;
  // The home side starts at 0.51 of the page width, rounded to a whole number: 510 on a page 1000
  // wide.
  const double x = static_cast<double>(NearestWhole(side == kVisitor ? 0.3 * box.BoxMargin : 0.51 * box.W));
  const BoxStatSide read = ReadBoxStatSide(box.input.lines, group, start);
  // Both sides begin at the group's top, so the rows the visitor used must not push the home side
  // down.
  box.BoxTop = groupTop;

  if (read.titleLine) {
    BoxCell& title = box.TakeCellAt(x);
    title.caption = Padded(read.title);
    title.width = kNameShare * box.W;
    title.align = BoxAlign::Left;
    box.SideColors(title, side);
    for (const BoxStatColumn& column : group.columns) {
      BoxCell& heading = AddSideBySideBoxHeadlineColumnTeamColor(box, side);
      heading.caption = column.heading;
      heading.width = column.width * box.W;
    }
    box.Rows(1);
  }

  for (const BoxStatSide::Row& row : read.rows) {
    BoxCell& name = box.TakeCellAt(x);
    name.caption = Padded(row.name);
    name.width = kNameShare * box.W;
    name.align = BoxAlign::Left;
    box.SideColors(name, side);
    for (std::size_t c = 0; c < group.columns.size(); ++c) {
      BoxCell& figure = AddSideBySideBoxColumn(box);
      figure.caption = Padded(row.figures[c]);
      figure.width = group.columns[c].width * box.W;
    }
    box.Rows(1);
  }

  // Kicking and Punting leave here: their `totals` is empty, and the loop below would index past
  // its end.
  if (!group.totalsRow) return;
  // No name cell: the first total stands under the first figure column.
  const double firstLeft = static_cast<double>(NearestWhole(x + kNameShare * box.W + box.BoxColumnGap));
  for (std::size_t c = 0; c < group.columns.size(); ++c) {
    BoxCell& total = c == 0 ? box.TakeCellAt(firstLeft) : AddSideBySideBoxColumn(box);
    total.caption = Padded(read.totals[c]);
    total.width = group.columns[c].width * box.W;
    box.SideColors(total, side);
  }
  box.Rows(1);
}

}  // namespace

BoxCell& AddSideBySideBoxColumn(BoxRender& box) { return box.TakeNextCell(); }

BoxCell& AddSideBySideBoxHeadlineColumnTeamColor(BoxRender& box, int side) {
  BoxCell& cell = box.TakeNextCell();
  box.SideColors(cell, side);
  return cell;
}

double FindNextStatTopSideBySideBox(const BoxRender& box) {
  double top = 0;
  for (int n = 1; n <= box.BoxLabelCount; ++n) {
    const BoxCell& cell = box.Cells()[static_cast<std::size_t>(n - 1)];
    // Blank cells, such as the padding around an empty figure, do not count toward the lowest row.
    if (!TrimBlanks(cell.caption).empty()) top = std::max(top, cell.top);
  }
  return top + kNextGroupRows * box.BoxRowHeight;
}

void DisplayBoxScoreSideBySidePlayerStats2014(BoxRender& box) {
  box.notAvailable = false;
  const auto groups = BoxStatGroups();
  double groupTop = box.BoxSectionTop;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const int side : {kVisitor, kHome}) LayOutSide(box, groups[g], side, groupTop);
    // Measured after both sides are placed. A group without a title line and without a totals row
    // adds no cells, so the next one takes its place.
    if (g + 1 < groups.size()) groupTop = FindNextStatTopSideBySideBox(box);
  }

  double bottom = 0;
  for (int n = 1; n <= box.BoxLabelCount; ++n) {
    BoxCell& cell = box.Cell(n);
    cell.visible = true;
    bottom = std::max(bottom, cell.top + kBottomHeights * cell.height);
  }
  box.BoxTop = bottom;
}

}  // namespace fb

/*
 * Checks the building blocks of the news page: a cursor that places labels in rows and lines, a
 * grid that sorts table rows, and the split of the window into two pictures. The cursor adds to
 * the page's lines and returns each label, so its place can be read straight away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mainscreen/NewsPage.h"
#include "mainscreen/NewsTables.h"

namespace fb {
namespace {

TEST(PanelCursor, PlacesRowsAndLinesWithTheOverlap) {
  NewsPage page;
  page.labelHeight = 240;
  PanelCursor cursor(page);
  cursor.PlacementLeft = 122;
  cursor.PlacementTop = 300;
  const NewsLabel& title = cursor.AtPlacement("Passing", 1000);
  EXPECT_EQ(title.rect.left, 122);
  EXPECT_EQ(title.rect.top, 300);
  const NewsLabel& header = cursor.NextInRow("Att", 200);
  EXPECT_EQ(header.rect.left, 122 + 1000 - kLabelOverlap);
  EXPECT_EQ(header.rect.top, 300);
  // The first line sits a tenth of label 1's height lower than the others.
  const NewsLabel& first = cursor.StartLine("1", 100, true);
  EXPECT_EQ(first.rect.left, 122);
  EXPECT_EQ(first.rect.top, 300 + 240 - kLabelOverlap + 24);
  // The label named first is read again after this call adds another, so references into
  // page.lines must stay valid as it grows.
  const NewsLabel& second = cursor.StartLine("2", 100, false);
  EXPECT_EQ(second.rect.top, first.rect.top + 240 - kLabelOverlap);
  EXPECT_EQ(cursor.LineLabelIndex(), 4);
}

TEST(PanelCursor, StopsGrowingAtItsLimit) {
  NewsPage page;
  page.labelHeight = 200;
  PanelCursor cursor(page);
  // Calls beyond the limit must still return a label that can be written to, though the count
  // stands still.
  for (int i = 0; i < kLineLabelLimit + 50; ++i) cursor.NextInRow("x", 10).caption = "y";
  EXPECT_EQ(cursor.LineLabelIndex(), kLineLabelLimit);
  EXPECT_EQ(page.lines.back().caption, "y");
}

TEST(NewsGrid, SortsByNumberKeepingEmptiesLastAndEqualsInOrder) {
  NewsGrid grid(2);
  const double values[] = {3, NewsGrid::kEmpty, 5, 3, 1};
  for (int i = 0; i < 5; ++i) {
    const int row = grid.AddRow();
    // Column 0 keeps the original row number, so the order can be read back after a sort.
    // Downwards, the values 5, 3, 3, 1 and empty come from rows 3, 1, 4, 5 and 2.
    grid.Set(row, 0, i + 1);
    grid.Set(row, 1, values[i]);
  }
  grid.SortRows(1, true);
  const double descending[] = {3, 1, 4, 5, 2};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(grid.Cell(row, 0), descending[row - 1]) << row;
  grid.SortRows(1, false);
  const double ascending[] = {5, 1, 4, 3, 2};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(grid.Cell(row, 0), ascending[row - 1]) << row;
  EXPECT_TRUE(grid.IsEmpty(5, 1));
}

TEST(NewsArea, LaysOutTheTwoPicturesSideBySide) {
  const NewsGeometry g = LayOutNewsArea(14850, 9000, 600);
  EXPECT_DOUBLE_EQ(g.scaleX, 1);
  EXPECT_EQ(g.picture1.left, 100);
  EXPECT_EQ(g.picture1.width, (14850 - 230) / 2);
  EXPECT_EQ(g.picture1.height, static_cast<int>(0.808 * 9000));
  // Each picture is (14850 - 230) / 2 = 7310 wide, so the first ends at 7410 and the second starts
  // at 7460, a gap of 50.
  EXPECT_EQ(g.picture2.left, 14850 - g.picture2.width - 100 + 20);
  EXPECT_EQ(g.picture2.top, g.picture1.top);
  EXPECT_EQ(g.picture1.top, 600 + 50 + 28 * 11 + 50);
  // A tiny window keeps its pictures usable.
  const NewsGeometry small = LayOutNewsArea(300, 200, 10);
  EXPECT_GE(small.picture1.width, 100);
  EXPECT_GE(small.picture1.height, 100);
}

}  // namespace
}  // namespace fb

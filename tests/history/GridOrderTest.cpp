/*
 * Checks how report rows are ordered by one column. Each test builds a two-column grid whose first
 * column holds the found number, sorts it with SortGridRows and reads a column back as text, so
 * the found numbers show where each row went.
 */
#include <gtest/gtest.h>

#include "history/GridOrder.h"

namespace fb {
namespace {

ReportGrid OneColumn(std::initializer_list<const char*> cells) {
  ReportGrid grid;
  grid.AddColumn("", 0);
  grid.AddColumn("Key", 10);
  int found = 0;
  for (const char* cell : cells) grid.rows.push_back({std::to_string(++found), cell});
  return grid;
}

std::vector<std::string> Column(const ReportGrid& grid, int c) {
  std::vector<std::string> out;
  for (const auto& row : grid.rows) out.push_back(row[static_cast<std::size_t>(c)]);
  return out;
}

TEST(GridOrder, NumbersCompareAsNumbersAndTenPlusSitsJustAboveTen) {
  // The blank before 10+ must not matter: it still lands between 10 and 11, and text such as Smith
  // goes last.
  ReportGrid grid = OneColumn({"9", " 10+", "100", "Smith", "10", "-3.5", "1,250", "11"});
  SortGridRows(grid, 1, false);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"-3.5", "9", "10", " 10+", "11", "100", "1,250", "Smith"}));
}

TEST(GridOrder, EqualKeysKeepFoundOrderInBothDirections) {
  ReportGrid grid = OneColumn({"5", "7", "5", "7"});
  SortGridRows(grid, 1, true);
  // Both 7s come first, yet row 2 stays ahead of row 4.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"2", "4", "1", "3"}));
  SortGridRows(grid, 1, false);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"1", "3", "2", "4"}));
  NumberGridRows(grid);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(GridOrder, ColumnOutsideTheGridLeavesRowsAsFound) {
  ReportGrid grid = OneColumn({"3", "1", "2"});
  SortGridRows(grid, 7, false);
  SortGridRows(grid, -1, false);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"3", "1", "2"}));
}

}  // namespace
}  // namespace fb

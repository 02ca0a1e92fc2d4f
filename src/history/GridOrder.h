#pragma once
// The order a grid sorts by when a heading is clicked or a search ends: a
// cell that reads as a number compares as a number, a rating shown as "10+"
// stands just above 10, any other text comes after every number and compares
// as text. Rows whose keys are equal keep the order they were found in.

#include <optional>

#include "history/ReportGrid.h"

namespace fb {

// Sorts the data rows by `column` (no sort for a column outside the grid).
void SortGridRows(ReportGrid& grid, int column, bool descending);

// The encyclopedia grid's heading clicks (`EncSortColumn`, `EncSortOrder`):
// the year reads best oldest first, every figure highest first, and a second
// click on the same column turns the order round. Column 0 sorts ascending
// and leaves the order as it was.
struct EncyclopediaHeaderSort {
  std::optional<int> column;
  int order = 0;  // 1 ascending, 2 descending, 0 before the first click

  // Sorts by a click on `column`; a column outside the grid sorts nothing.
  void Click(ReportGrid& grid, int clicked);
};

// Rewrites column 0 of the data rows with 1, 2, 3 ... from the top.
void NumberGridRows(ReportGrid& grid);

}  // namespace fb

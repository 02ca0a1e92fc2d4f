#pragma once
// The order a grid sorts by when a heading is clicked or a search ends: a
// cell that reads as a number compares as a number, a rating shown as "10+"
// stands just above 10, any other text comes after every number and compares
// as text. Rows whose keys are equal keep the order they were found in.

#include <string_view>

#include "history/ReportGrid.h"

namespace fb {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareGridCells(std::string_view a, std::string_view b);

// Sorts the data rows by `column` (no sort for a column outside the grid).
void SortGridRows(ReportGrid& grid, int column, bool descending);

// Rewrites column 0 of the data rows with 1, 2, 3 ... from the top.
void NumberGridRows(ReportGrid& grid);

}  // namespace fb

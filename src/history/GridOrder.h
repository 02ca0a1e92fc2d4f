#pragma once
// The order a grid sorts by when a heading is clicked or a search ends: a
// cell that reads as a number compares as a number, a rating shown as "10+"
// stands just above 10, any other text comes after every number and compares
// as text. Rows whose keys are equal keep the order they were found in.

#include "history/ReportGrid.h"

namespace fb {

// Sorts the data rows by `column` (no sort for a column outside the grid).
void SortGridRows(ReportGrid& grid, int column, bool descending);

// Rewrites column 0 of the data rows with 1, 2, 3 ... from the top.
void NumberGridRows(ReportGrid& grid);

}  // namespace fb

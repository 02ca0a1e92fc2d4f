/*
 * Sorts grid rows by one column, picks the direction for a heading click and renumbers column 0,
 * changing the grid in place.
 */
#include "history/GridOrder.h"

#include <string>

#include "reports/output/GridCellOrder.h"

namespace fb {

void SortGridRows(ReportGrid& grid, int column, bool descending) {
  if (column < 0 || column >= grid.ColumnCount()) return;
  SortRowsByColumn(grid.rows, column, descending);
}

void EncyclopediaHeaderSort::Click(ReportGrid& grid, int clicked) {
  if (clicked < 0 || clicked >= grid.ColumnCount()) return;
  bool descending = false;
  if (clicked > 0) {
    // On a repeat click a stored 2 gives ascending and stores 1; the next click finds 1 and gives
    // descending.
    descending = column != clicked ? clicked != 1 : order != 2;
    order = descending ? 2 : 1;
  }
  SortGridRows(grid, clicked, descending);
  column = clicked;
}

void NumberGridRows(ReportGrid& grid) {
  int n = 0;
  for (auto& row : grid.rows) {
    if (row.empty()) row.resize(1);
    row[0] = std::to_string(++n);
  }
}

}  // namespace fb

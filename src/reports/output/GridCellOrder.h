#pragma once
// The order a grid of text cells sorts by when a heading is clicked or a
// search ends: a cell that reads as a number compares as a number, a rating
// shown as "10+" stands just above 10, any other text comes after every
// number and compares as text. Rows whose keys are equal keep the order
// they were found in. The encyclopedia, the player database and the team
// comparison charts all sort this one way.

#include <string>
#include <vector>

namespace fb {

using GridCellRows = std::vector<std::vector<std::string>>;

// Sorts `rows` by `column`; a row too short for the column sorts as an
// empty cell.
void SortRowsByColumn(GridCellRows& rows, int column, bool descending);

}  // namespace fb

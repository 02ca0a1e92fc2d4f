#pragma once
// The player card's two-column ratings grid: every rating of the player as a
// number or a word, beside the player list on every page.

#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"
#include "store/EraTable.h"

namespace fb {

struct RatingsGridView {
  // Two columns (labels, values); the heading row is empty and the data rows
  // are the grid's rows 1..29. Column 0 is the fixed column.
  TextGrid grid;
  // Each row's height as a share of a full row, heading row first: the
  // separators and the heading row are a quarter of a full row.
  std::vector<double> rowHeights;
  // Behind the cells: the team's back colour, black for a player of no team.
  GridRgb backColor = 0;
};

// The grid's height in full rows: every row plus two more, so the last
// value never sits on the edge.
double RatingsGridHeightInRows(const RatingsGridView& view);

// The route depth class 1..5 of a player from outside the rosters, worked
// out from his real season alone; the team load never rated him.
int OutsidePlayerRouteGrade(const PlayerBlock& block, const EraTables& era);

// Fills the grid for the context's player; `gridWidth` is the grid's width
// in twips, which the two columns share. May settle the player's running
// style (and, for a player from outside the rosters, his route depth) in
// the loaded tables, as the team load would have.
RatingsGridView BuildRatingsGrid(PlayerCardContext& context, int gridWidth);

}  // namespace fb

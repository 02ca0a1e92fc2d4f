#pragma once
// What the player's blocking and defensive ratings would be at each line,
// tight-end and defensive position of the first formations, rested or
// tired.

#include <string>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"

namespace fb {

struct PositionRatingsView {
  // "First Last Ratings By Position".
  std::string caption;
  // Rows "C", "G", "T", "TE" under "Off", "Run", "Pass", " Tot".
  TextGrid offense;
  // Rows "DE", "DT", "OLB", "ILB", "CB", "S" under "Def", " Run", "Pass",
  // "Sack", "  Tot".
  TextGrid defense;
  // Behind the cells of both grids, the name label's back colour; column 0
  // is fixed as the heading row is.
  GridRgb backColor = 0;
};

// `playingTired` is the page's "Playing Tired" box: every rating is then a
// tired player's. The widths are the two grids' in twips, which their
// columns share.
PositionRatingsView BuildPositionRatings(const PlayerCardContext& context, bool playingTired, int offenseGridWidth,
                                         int defenseGridWidth);

}  // namespace fb

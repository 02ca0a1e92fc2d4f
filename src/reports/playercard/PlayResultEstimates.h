#pragma once
// Rough expected results of the player by kind of run and pass, from his
// real season, a few ratings and the league averages of his season; for
// comparing players only.

#include <string>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"

namespace fb {

inline constexpr const char* kPlayResultEstimatesNote =
    "Estimates are for comparative purposes only. Actual play results vary with offensive and defensive players, "
    "play calls, field position, etc. For play result estimates based on this player with his current team please "
    "refer to the play analysis tool.";

struct PlayResultEstimatesView {
  // Each grid's heading row and its first data row ("Real") are fixed, as
  // is column 0; the cells behind take `backColor`.
  TextGrid rushing;
  TextGrid receiving;
  TextGrid passing;
  GridRgb backColor = 0;
  // The captions under the rushing and receiving grids, lines parted by
  // "\n".
  std::string runningCaption;
  std::string receivingCaption;
  // Empty when his targets are not predictable.
  std::string routeWarning;
};

// `firstColumnWidth` is the twips of each grid's first column; the others
// are set from it.
PlayResultEstimatesView BuildPlayResultEstimates(const PlayerCardContext& context, int firstColumnWidth);

// A grid's width from its columns, with a margin of the first column's.
int PlayResultGridWidth(const TextGrid& grid);

}  // namespace fb

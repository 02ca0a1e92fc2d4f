#pragma once
// The small texts the ratings page shares between its grids: how a rating,
// a running style or a row without a basis reads.

#include <string>
#include <string_view>

#include "reports/playercard/PlayerCardContext.h"
#include "reports/playercard/PlayerCardHeader.h"

namespace fb {

// A row or block with no basis.
std::string NoBasisText();

// A rating as a value cell shows it: "10+" above 10, else the number with
// its sign position.
std::string RatingText(int rating);

// "Inside", "Outside", "End Runs", "QB Runs" or "Balanced".
std::string_view RushingStyleWord(std::string_view style);

// The colours of the player's name label, which the ratings page's grids
// take: the team's text and back colours, white on black for a player of
// no team.
struct CardColors {
  GridRgb fore = 0xFFFFFF;
  GridRgb back = 0;
};
CardColors PlayerNameColors(const PlayerCardContext& context);

}  // namespace fb

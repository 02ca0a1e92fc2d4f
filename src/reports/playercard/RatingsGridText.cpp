/*
 * Turns ratings, rushing styles and missing values into the wording the ratings grids share, and
 * picks the colours those grids take from the player's team.
 */
#include "reports/playercard/RatingsGridText.h"

#include "postgame/FixedColumnText.h"
#include "store/LeagueTypes.h"

namespace fb {
namespace {

constexpr int kNoBasisLength = 99;
constexpr int kRatingsGridTextHighestShownRating = 10;
constexpr GridRgb kRatingsGridTextWhite = 0xFFFFFF;
constexpr GridRgb kRatingsGridTextBlack = 0;

}  // namespace

std::string NoBasisText() { return std::string(kNoBasisLength, '-'); }

std::string RatingText(int rating) {
  return rating > kRatingsGridTextHighestShownRating ? "10+" : LeadingBlankNumber(rating);
}

std::string_view RushingStyleWord(std::string_view style) {
  // Only these exact letters have a word of their own; anything else, an empty style included,
  // reads as "Balanced".
  if (style == "I") return "Inside";
  if (style == "O") return "Outside";
  if (style == "E") return "End Runs";
  if (style == "Q") return "QB Runs";
  return "Balanced";
}

CardColors PlayerNameColors(const PlayerCardContext& context) {
  const int team = context.side.teamNumber;
  // An outside player gets white on black even when the side's team number is valid.
  if (context.outsidePlayer || team < kFirstTeamNumber || team > kLeagueSlotCount)
    return {kRatingsGridTextWhite, kRatingsGridTextBlack};
  return {context.side.misc.primaryColor, context.side.misc.secondaryColor};
}

}  // namespace fb

/*
 * Builds two small grids that show how one player would rate at four blocking places and six
 * defensive places, all in the same formation. BuildPositionRatings walks a table of places for
 * each grid, asks the effective-rating functions for the player's figures at that place's
 * formation slot, and turns them into short cell texts. A row starts as dashes and is overwritten
 * only when the player's own position qualifies him, so the row count never changes. The "Playing
 * Tired" choice reaches the figures only through the rating context built at the top.
 */
#include "reports/playercard/PositionRatings.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/playercard/RatingsGridText.h"
#include "roster/EffectiveRatings.h"

namespace fb {
namespace {

// Every position is rated where the first formation puts it.
constexpr int kRatedFormation = 1;
constexpr int kHighestShownRating = 10;
// Four columns of 0.24 take 96% of the offence grid, and five of 0.195 take 97.5% of the defence
// grid, so the columns stay inside the width given.
constexpr double kOffenseColumnShare = 0.24;
constexpr double kDefenseColumnShare = 0.195;

struct RatedPlace {
  const char* label;
  int formationSlot;
};

constexpr std::array<RatedPlace, 4> kOffensePlaces = {{{"C", 9}, {"G", 8}, {"T", 7}, {"TE", 5}}};
constexpr std::array<RatedPlace, 6> kDefensePlaces = {
    {{"DE", 1}, {"DT", 3}, {"OLB", 5}, {"ILB", 6}, {"CB", 8}, {"S", 11}}};

// Matched whole against the trimmed position, so a combination that is not listed here does not
// count as a blocker.
constexpr std::array<std::string_view, 8> kBlockingPositions = {"OL", "C", "G", "T", "C-G", "C-T", "G-T", "TE"};

// A rating in its two-character column. A rating of exactly 10 keeps both
// its digits: cutting the text with its sign blank to two would show "1".
std::string ShortRating(int rating) {
  return rating > kHighestShownRating ? "10+" : RightAlign(std::to_string(rating), 2);
}

std::string PositionRatingsTotalText(std::string whole) {
  whole.push_back(' ');
  return whole;
}

// Half the sum of two whole ratings in its shortest decimal text.
std::string HalfSumText(int run, int pass) {
  // The sum is halved as a whole number and an odd sum adds the lost half back: run 7 and pass 8
  // give 15, then 7, then "7.5" after the sign blank.
  const int sum = run + pass;
  std::string text = LeadingBlankNumber(sum / 2);
  if (sum % 2 != 0) text += ".5";
  return text;
}

TextGrid MakeGrid(std::initializer_list<const char*> headings, int gridWidth, double columnShare,
                  const CardColors& colors) {
  TextGrid grid;
  for (const char* heading : headings) grid.columns.push_back({heading, static_cast<int>(columnShare * gridWidth)});
  grid.fixedForeColor = colors.fore;
  grid.fixedBackColor = colors.back;
  return grid;
}

}  // namespace

PositionRatingsView BuildPositionRatings(const PlayerCardContext& context, bool playingTired, int offenseGridWidth,
                                         int defenseGridWidth) {
  const PlaySide& side = context.side;
  const int slot = context.slot;
  const PlayerRecord& player = context.Player().player;
  const CardColors colors = PlayerNameColors(context);
  const CardPlayerName name = PlayerCardName(context);
  const EffectiveRatingContext rating{.playerWindowShown = true, .playingTiredChecked = playingTired};

  PositionRatingsView view;
  view.caption = name.first + " " + name.last + " Ratings By Position";
  view.backColor = colors.back;

  view.offense = MakeGrid({"Off", "Run", "Pass", " Tot"}, offenseGridWidth, kOffenseColumnShare, colors);
  const std::string_view offense = TrimBlanks(player.offensePosition);
  const bool blocker =
      std::find(kBlockingPositions.begin(), kBlockingPositions.end(), offense) != kBlockingPositions.end();
  for (const RatedPlace& place : kOffensePlaces) {
    // A blocker is rated at all four places, a plain "RB" at tight end alone, and anyone else
    // keeps the dashes.
    const bool rated = !offense.empty() && (blocker || (offense == "RB" && std::string_view(place.label) == "TE"));
    std::vector<std::string> row = {place.label, NoBasisText(), NoBasisText(), NoBasisText()};
    if (rated) {
      const EffectiveRatings r = ComputeBlockerRatings(side, slot, kRatedFormation, place.formationSlot, rating);
      const int run = r.EffectiveRunRating;
      const int pass = r.EffectivePassRating;
      row[1] = ShortRating(run);
      row[2] = ShortRating(pass);
      // The mean is compared before rounding: 10 and 11 average 10.5 and show "10+", while 10 and
      // 10 show "10".
      row[3] = PositionRatingsTotalText((run + pass) / 2.0 > kHighestShownRating ? " 10+" : HalfSumText(run, pass));
    }
    view.offense.rows.push_back(std::move(row));
    // One entry is pushed with every row, so rowSlots and rows stay the same length.
    view.offense.rowSlots.push_back(0);
  }

  view.defense = MakeGrid({"Def", " Run", "Pass", "Sack", "  Tot"}, defenseGridWidth, kDefenseColumnShare, colors);
  // Any defensive position at all gets every defensive row rated, not only the row of his own
  // position.
  const bool defender = !TrimBlanks(player.defensePosition).empty();
  for (const RatedPlace& place : kDefensePlaces) {
    std::vector<std::string> row = {place.label, NoBasisText(), NoBasisText(), NoBasisText(), NoBasisText()};
    if (defender) {
      const EffectiveRatings r = ComputeDefenderRatings(side, slot, kRatedFormation, place.formationSlot, rating);
      row[1] = ShortRating(r.EffectiveRunRating);
      row[2] = ShortRating(r.EffectivePassRating);
      row[3] = ShortRating(r.EffectivePassRush);
      row[4] = PositionRatingsTotalText(
          r.EffectiveTotalDefense > kHighestShownRating ? " 10+" : LeadingBlankNumber(r.EffectiveTotalDefense));
    }
    view.defense.rows.push_back(std::move(row));
    view.defense.rowSlots.push_back(0);
  }
  return view;
}

}  // namespace fb

/*
 * Estimates a player's results by kind of run and pass and lays them out as three grids with
 * captions. BuildPlayResultEstimates scales his real averages, or the era's figures adjusted by
 * his catch rating and route grade, with fixed factors for each depth. Grids are made by one
 * helper and filled row by row, and a grid without real attempts or catches shows the no-basis
 * text in place of numbers. RouteWarning works apart from these, on the replay season's targets
 * plus those of the current game.
 */
#include "reports/playercard/PlayResultEstimates.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "reports/playercard/RatingsGridText.h"
#include "store/SeasonFactors.h"

namespace fb {
namespace {

constexpr int kPlayResultEstimatesNflLeague = 1;
// A season the era table cannot speak for reads as 2016.
constexpr int kFirstEstimateSeason = 1920;
constexpr int kLastEstimateSeason = 2050;
constexpr int kEstimateFallbackSeason = 2016;
constexpr double kMostCarriesPerGame = 20;
constexpr double kOtherColumnShare = 0.71;
constexpr double kGridMarginShare = 0.06;
constexpr int kPlayResultEstimatesHighestShownRating = 10;
// Pass-depth slots of the targets table.
constexpr std::size_t kTargetsTable = 0;
constexpr std::size_t kScreenDepth = 0;
constexpr std::size_t kShortDepth = 1;
// Below this many targets no route habit shows.
constexpr int kFewestJudgedTargets = 40;
constexpr int kFewestJudgedGrade = 3;

// The PassRow arrays given to FillPassGrid must follow this order, since rows are paired with
// labels by index.
const std::array<const char*, 6> kPassRows = {"Real", "Screen", "Short", "Medium", "Long", "Bomb"};

std::string PlayResultEstimatesPercent(double value) { return FormatFixed(value, 1); }
std::string PlayResultEstimatesAverage(double value) { return FormatFixed(value, 1) + " "; }

// One estimate row of a pass grid: completion and interception percentage
// and yards a catch.
struct PassRow {
  double completion;
  double interception;
  double average;
};

// Later columns are a truncated share of the first: a first column of 1010 gives 717 for the
// others.
TextGrid PlayResultEstimatesMakeGrid(std::vector<std::string> headings, int firstColumnWidth,
                                     const CardColors& colors) {
  TextGrid grid;
  for (std::size_t c = 0; c < headings.size(); ++c) {
    const int width = c == 0 ? firstColumnWidth : static_cast<int>(kOtherColumnShare * firstColumnWidth);
    grid.columns.push_back({std::move(headings[c]), width});
  }
  grid.fixedForeColor = colors.fore;
  grid.fixedBackColor = colors.back;
  return grid;
}

void PlayResultEstimatesAddRow(TextGrid& grid, std::vector<std::string> row) {
  grid.rows.push_back(std::move(row));
  // These rows stand for no player slot, so 0 is stored to keep rowSlots as long as rows.
  grid.rowSlots.push_back(0);
}

void FillPassGrid(TextGrid& grid, bool hasBasis, const std::array<PassRow, 6>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!hasBasis) {
      PlayResultEstimatesAddRow(grid, {kPassRows[r], NoBasisText(), NoBasisText(), NoBasisText()});
      continue;
    }
    PlayResultEstimatesAddRow(
        grid, {kPassRows[r], PlayResultEstimatesPercent(rows[r].completion),
               PlayResultEstimatesPercent(rows[r].interception), PlayResultEstimatesAverage(rows[r].average)});
  }
}

std::string RouteWarning(const PlaySide& side, int slot, int grade) {
  const PlayerBlock& block = side.players[slot];
  const PlayerPlayKindStats& gameKinds = side.gamePlayKindStats[slot];
  const int targets = block.replaySeason.passTargets + side.gameStats[slot].passTargets;
  // Leaving here below 40 targets also keeps the division below from meeting zero.
  if (grade < kFewestJudgedGrade || targets < kFewestJudgedTargets) return {};
  const auto& season = block.playKindStats.byteTables[kTargetsTable];
  const auto& game = gameKinds.byteTables[kTargetsTable];
  // The cast applies to the whole sum, so the division keeps its fraction.
  const double shortShare =
      static_cast<double>(season[kScreenDepth] + season[kShortDepth] + game[kScreenDepth] + game[kShortDepth]) /
      targets;
  // The lower limit falls as the grade rises: 0.15 at grade 3, 0.08 at 4 and 0.01 at 5. With 5
  // short targets of 50, a share of 0.10, grade 3 is warned and grade 4 is not.
  if (shortShare < 0.15 - 0.07 * (grade - 3)) return "Warning: Predictable Routes(Rarely Short)";
  if (shortShare > 0.85) return "Warning: Predictable Routes(Short.";
  return {};
}

}  // namespace

int PlayResultGridWidth(const TextGrid& grid) {
  int width = 0;
  for (const GridColumn& column : grid.columns) width += column.width;
  // front() needs at least one column, so an empty grid stays at width 0. Columns of 1010 and 717
  // give 1727 and a margin of 60, 1787 in all.
  if (!grid.columns.empty()) width += static_cast<int>(kGridMarginShare * grid.columns.front().width);
  return width;
}

PlayResultEstimatesView BuildPlayResultEstimates(const PlayerCardContext& context, int firstColumnWidth) {
  const PlaySide& side = context.side;
  const int slot = context.slot;
  const PlayerBlock& block = context.Player();
  const PlayerStatLine& real = block.realSeason;
  const EraTables& era = context.program.eraTables;
  const int grade = side.lossFactors.RouteDepthClass[slot];
  const int catchRating = block.ratings.receivingRating;
  const CardColors colors = PlayerNameColors(context);

  PlayResultEstimatesView view;
  view.backColor = colors.back;
  view.routeWarning = RouteWarning(side, slot, grade);

  const std::string_view style = block.player.rushingStyle;
  view.runningCaption = std::string(RushingStyleWord(style)) +
                        "\nShort: " + std::to_string(block.depth.shortYardageRating) +
                        "\nBreakaway: " + std::to_string(block.depth.breakawayRating);
  view.receivingCaption =
      "Catch: " + (catchRating > kPlayResultEstimatesHighestShownRating ? "10+" : std::to_string(catchRating)) +
      "\nRoutes: " + std::string(RouteDepthCode(grade));

  int year = real.seasonYearByte + kSeasonYearByteBase;
  // The year is settled before the era lookups in the receiving part, which therefore get one from
  // 1920 to 2050.
  if (year < kFirstEstimateSeason || year > kLastEstimateSeason) year = kEstimateFallbackSeason;
  // The 0.01 keeps a season of no games from dividing by zero. 5 carries in 0 games would come to
  // 500 and are cut to 20. The cap also keeps `30 - carriesPerGame` below at 10 or more.
  const double carriesPerGame = std::min(real.rushingAttempts / (real.games + 0.01), kMostCarriesPerGame);

  // Rushing.
  view.rushing = PlayResultEstimatesMakeGrid({"Rushing", "      Avg"}, firstColumnWidth, colors);
  if (real.rushingAttempts < 1) {
    for (const char* label : {"Real", "Inside", "Outside"})
      PlayResultEstimatesAddRow(view.rushing, {label, NoBasisText()});
  } else {
    const double a = static_cast<double>(real.rushingYards) / real.rushingAttempts;
    double inside = a - 0.1;
    double outside = a + 0.2;
    // The style moves yards between inside and outside, more so with the workload. At 4.0 yards
    // and 10 carries a game, "I" gives 4.2 inside and 3.3 outside, and "O" gives 3.3 inside and
    // 4.4 outside. Other styles keep 3.9 and 4.2.
    if (style == "I") {
      inside += 0.1 + 0.02 * carriesPerGame;
      outside -= 0.3 + 0.03 * (30 - carriesPerGame);
    } else if (style == "O") {
      inside -= 0.2 + 0.02 * (30 - carriesPerGame);
      outside += 0.05 + 0.015 * carriesPerGame;
    }
    const std::string_view position = TrimBlanks(block.player.offensePosition);
    // For these runners the inside row has no basis, and the outside row repeats the real average
    // without the adjustments above.
    const bool outsideOnly =
        (style == "O" && (position.starts_with("TE") || position.starts_with("WR"))) || style == "Q";
    PlayResultEstimatesAddRow(view.rushing, {"Real", PlayResultEstimatesAverage(a)});
    PlayResultEstimatesAddRow(view.rushing,
                              {"Inside", outsideOnly ? NoBasisText() : PlayResultEstimatesAverage(inside)});
    PlayResultEstimatesAddRow(view.rushing, {"Outside", PlayResultEstimatesAverage(outsideOnly ? a : outside)});
  }

  // Receiving.
  view.receiving =
      PlayResultEstimatesMakeGrid({"Receiving", "Comp%", "     Int%", "      Avg"}, firstColumnWidth, colors);
  {
    // A catch rating of 5 leaves the era's completion percentage unchanged; each point above or
    // below moves it by 1.5.
    const double c = era.EraCompletionPct(kPlayResultEstimatesNflLeague, year) + (catchRating - 5) * 1.5;
    // Rating 5 gives 7 / 7, a factor of 1. Rating 2 would give 1.75 and is held to 1.5, and from
    // rating 12 on the factor stays at 0.5.
    const double k = std::max(std::min(7.0 / (catchRating + 2), 1.5), 0.5);
    const double i = era.EraInterceptionPct(kPlayResultEstimatesNflLeague, year) * k;
    const double e = era.EraYardsPerCompletion(kPlayResultEstimatesNflLeague, year);
    const double p = real.receptions == 0 ? 0.0 : static_cast<double>(real.receivingYards) / real.receptions;
    const int g = grade;
    const double deepBonus = g == 5 ? 3 : 0;
    // Even in the "Real" row the two percentages are era estimates; the yards a catch are his own.
    // Each grade short of 2, 3 or 4 costs 6 points at Medium, Long or Bomb, so grade 1 loses 6, 12
    // and 18. Averages start from the era's and shift with his own: at 12 for the era and 14 for
    // him, Short gives 8.4 + 0.6 = 9.0. The max calls set floors under interceptions and the
    // Screen average.
    FillPassGrid(
        view.receiving, real.receptions != 0,
        {{{c, i, p},
          {1.15 * c, std::max(0.6 * i, 0.5), std::max(0.6 * e + (p - 8) / 10, 3.0)},
          {1.07 * c, std::max(0.85 * i, 0.7), 0.7 * e + (p - 11) / 5},
          {c - (g < 2 ? 6 * (2 - g) : 0), std::max(i, 1.0), 1.15 * e + (p - 13) / 2.5},
          {0.77 * c - (g < 3 ? 6 * (3 - g) : 0) + deepBonus, std::max(1.5 * i, 1.0), 1.87 * e + (p - 14) / 1.5},
          {0.57 * c - (g < 4 ? 6 * (4 - g) : 0) + deepBonus, std::max(2.1 * i, 1.0), 4 * e + (p - 15) / 0.9}}});
  }

  // Passing.
  view.passing = PlayResultEstimatesMakeGrid({"Passing", "Comp%", "     Int%", "      Avg"}, firstColumnWidth, colors);
  {
    const bool passed = real.passAttempts >= 1;
    // One attempt stands in for none so the divisions hold; FillPassGrid then ignores the results
    // because `passed` is false.
    const double attempts = passed ? real.passAttempts : 1;
    const double c = real.completions / attempts * 100;
    const double i = real.interceptionsThrown / attempts * 100;
    const double a = real.completions == 0 ? 0.0 : static_cast<double>(real.passingYards) / real.completions;
    // These rows scale his own figures with no era or grade in them. 60 percent completions, 2
    // percent interceptions and 11 yards give 34.2, 4.2 and 44 for Bomb.
    FillPassGrid(view.passing, passed,
                 {{{c, i, a},
                   {1.15 * c, std::max(0.6 * i, 0.5), std::max(0.6 * a, 3.0)},
                   {1.07 * c, std::max(0.85 * i, 0.7), 0.7 * a},
                   {c, std::max(i, 1.0), 1.15 * a},
                   {0.77 * c, std::max(1.5 * i, 1.0), 1.87 * a},
                   {0.57 * c, std::max(2.1 * i, 1.0), 4 * a}}});
  }
  return view;
}

}  // namespace fb

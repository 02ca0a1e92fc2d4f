/*
 * Fills the two-column grid of a player's ratings and grades the routes of a player from outside
 * the rosters. BuildRatingsGrid lays out labels and separators first, then writes each group of
 * values only when the player's position or figures give it a basis, leaving the other cells
 * blank. It is not a pure reader: it can classify the rushing style and store a route grade in the
 * side's tables, and both must happen before the cells that read them are written. Row numbers
 * count the heading row as 0, while the grid's own rows start after it.
 */
#include "reports/playercard/RatingsGrid.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/playercard/RatingsGridText.h"
#include "store/SeasonFactors.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

constexpr int kRowCount = 30;  // the heading row and rows 1..29
constexpr double kLabelShare = 0.68;
constexpr double kValueShare = 0.28;
constexpr double kThinRow = 0.25;
// Separators between the groups; row 0, the heading row, is as thin.
constexpr std::array<int, 6> kSeparatorRows = {3, 8, 14, 17, 22, 25};

// Numbered as the window's rows, with the heading as 0. The numbers left out, 3, 8, 14, 17, 22 and
// 25, are the separators, so a row that moves must be changed together with kSeparatorRows.
enum RatingsGridRow {
  kRunBlock = 1,
  kPassBlock = 2,
  kCatch = 4,
  kRunAfterCatch = 5,
  kRoutes = 6,
  kDoubleCovered = 7,
  kRushingStyle = 9,
  kShortYardage = 10,
  kBreakaway = 11,
  kKeyedCorrectly = 12,
  kWorkhorse = 13,
  kPressure = 15,
  kAudible = 16,
  kRunDefense = 18,
  kPassDefense = 19,
  kPassRush = 20,
  kTotalDefense = 21,
  kKickoffDistance = 23,
  kKickReturnAdjust = 24,
  kCoverage = 26,
  kMultiGameDurability = 27,
  kInGameDurability = 28,
  kPenaltyTendency = 29,
};

// 23 labels and 6 separators make up the 29 data rows.
constexpr std::array<std::pair<int, const char*>, 23> kLabels = {{
    {kRunBlock, " Run Block"},
    {kPassBlock, " Pass Block"},
    {kCatch, " Receiving-Catch"},
    {kRunAfterCatch, " Receiving-RAC"},
    {kRoutes, " Receiving-Routes"},
    {kDoubleCovered, " Double Covered"},
    {kRushingStyle, " Rushing Style"},
    {kShortYardage, " Short Yardage"},
    {kBreakaway, " Breakaway Rushing"},
    {kKeyedCorrectly, " Keyed Correctly"},
    {kWorkhorse, " Workhorse"},
    {kPressure, " QB Pressure"},
    {kAudible, " QB Audible"},
    {kRunDefense, " Run Defense"},
    {kPassDefense, " Pass Defense"},
    {kPassRush, " Pass Rush"},
    {kTotalDefense, " Total Defense"},
    {kKickoffDistance, " Kickoff Distance"},
    {kKickReturnAdjust, " Opp Kick Return Adj"},
    {kCoverage, " ST Coverage"},
    {kMultiGameDurability, " Durability: Multi-Game"},
    {kInGameDurability, " Durability: In-Game"},
    {kPenaltyTendency, " Penalties"},
}};

// The route-grade seasons: a year the era table cannot speak for reads as
// 2011, and no era's average catch counts as shorter than 9 yards.
constexpr int kFirstRouteSeason = 1920;
constexpr int kLastRouteSeason = 2050;
constexpr int kRouteFallbackSeason = 2011;
constexpr double kShortestEraCatch = 9;
constexpr int kRatingsGridNflLeague = 1;

// "##.0": one decimal, no whole digit when the whole part is 0.
std::string OptionalWholeDecimal(double value) {
  // Only a lone zero before the point is dropped: 0.5 reads ".5" and -0.3 reads "-.3", but 10.5
  // stays whole because its text does not begin with "0.".
  std::string text = FormatFixed(value, 1);
  const std::size_t zero = text.starts_with('-') ? 1 : 0;
  if (text.compare(zero, 2, "0.") == 0) text.erase(zero, 1);
  return text;
}

// Only the lower-case letters 'e' and 'c' are told apart; any other byte, zero included, reads as
// "Average".
std::string_view DurabilityWord(std::uint8_t letter) {
  if (letter == 'e') return "+Strong";
  if (letter == 'c') return "-Weak";
  return "Average";
}

std::string_view PenaltyWord(std::string_view tendency) {
  if (tendency == "+") return "+Fewer";
  if (tendency == "-") return "-More";
  return "Average";
}

bool RatingsGridStartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return text.starts_with(p); });
}

bool IsKickingSpecialist(std::string_view special) {
  return special == "P" || special == "K" || special == "K-P" || special == "ALL";
}

}  // namespace

// Sets a base grade from his yards per catch over the era's average, then corrects it by position
// and longest catch. With 300 yards on 20 catches against an era average of 10, r is 1.5; 3
// touchdowns make t 0.15, and a longest catch of 60 gives grade 5, one of 40 only 4.
int OutsidePlayerRouteGrade(const PlayerBlock& block, const EraTables& era) {
  const PlayerStatLine& line = block.realSeason;
  const int receptions = line.receptions;
  // Without a catch the average is 0 rather than a division by zero, which leaves the base grade
  // at 1.
  const double perCatch = receptions == 0 ? 0.0 : static_cast<double>(line.receivingYards) / receptions;
  int year = line.seasonYearByte + kSeasonYearByteBase;
  if (year < kFirstRouteSeason || year > kLastRouteSeason) year = kRouteFallbackSeason;
  const double eraCatch = std::max(era.EraYardsPerCompletion(kRatingsGridNflLeague, year), kShortestEraCatch);
  const double r = perCatch / eraCatch;
  // Below 10 catches the touchdown share counts as 0, so a lucky score or two cannot lift the
  // grade through the tests on t.
  const double t = receptions >= 10 ? static_cast<double>(line.receivingTouchdowns) / receptions : 0.0;
  const int longest = line.longestReception;

  int grade = 1;
  if (r >= 1.2) {
    grade = 4;
    if ((r >= 1.3 && t > 0.1 && longest > 49) || (t > 0.05 && r >= 1.4 && longest > 49)) grade = 5;
  } else if (r >= 1) {
    grade = 3;
    if (r >= 1.05 && t > 0.05 && line.receivingTouchdowns > 4 && longest > 49) grade = 4;
  } else if (r >= 0.8) {
    grade = 2;
  }
  const std::string_view position = TrimBlanks(block.player.offensePosition);
  if (position == "RB" || position == "QB-RB") {
    // These caps tighten with fewer catches: at most 3 below 40 catches, 2 below 10 and 1 below 5.
    // Their order lets the strictest one that applies win.
    if (grade > 3 && (receptions < 40 || r < 1)) grade = 3;
    if (grade >= 2 && receptions < 10) grade = 2;
    if (grade >= 1 && receptions < 5) grade = 1;
  } else if (position == "WR" || position == "TE-WR") {
    grade = std::max(grade, 2);
  }
  // The length limits below come after this raise and can undo it: a "WR" with r 0.9 and a longest
  // catch of 20 starts at 2, is raised to 3 here and falls back to 2.
  if (position.ends_with("WR") && grade < 3 && (r > 0.85 || longest > 29)) grade = 3;
  if (grade > 3 && longest < 35 && r < 1.2) grade = 3;
  if (grade > 2 && longest < 25 && r < 1.1) grade = 2;
  if (grade > 4 && longest < 50) grade = 4;
  return std::clamp(grade, kShortRoutes, kDeepestRoutes);
}

double RatingsGridHeightInRows(const RatingsGridView& view) {
  // The start value must be a double, or the quarter rows would be cut off while summing. 23 full
  // rows and 7 thin ones make 24.75, and the two extra give 26.75.
  return std::accumulate(view.rowHeights.begin(), view.rowHeights.end(), 0.0) + 2;
}

RatingsGridView BuildRatingsGrid(PlayerCardContext& context, int gridWidth) {
  PlaySide& side = context.side;
  const int slot = context.slot;
  PlayerBlock& block = context.Player();
  const PlayerRecord& player = block.player;
  const PlayerRatingsRecord& ratings = block.ratings;
  const PlayerDepthRecord& depth = block.depth;
  const PlayerStatLine& real = block.realSeason;

  RatingsGridView view;
  TextGrid& grid = view.grid;
  grid.columns = {{"", static_cast<int>(kLabelShare * gridWidth)}, {"", static_cast<int>(kValueShare * gridWidth)}};
  // The heading row is not among the grid's rows, so there is one fewer here than in rowHeights,
  // which does include it.
  grid.rows.assign(kRowCount - 1, {"", ""});
  grid.rowSlots.assign(kRowCount - 1, 0);
  const bool noTeam = side.teamNumber < kFirstTeamNumber || side.teamNumber > kLeagueSlotCount;
  const CardColors colors = noTeam ? CardColors{} : PlayerNameColors(context);
  grid.fixedForeColor = colors.fore;
  grid.fixedBackColor = colors.back;
  view.backColor = colors.back;

  view.rowHeights.assign(kRowCount, 1.0);
  view.rowHeights[0] = kThinRow;
  for (const int row : kSeparatorRows) {
    view.rowHeights[static_cast<std::size_t>(row)] = kThinRow;
    grid.rows[static_cast<std::size_t>(row - 1)] = {NoBasisText(), NoBasisText()};
  }
  for (const auto& [row, label] : kLabels) grid.rows[static_cast<std::size_t>(row - 1)][0] = label;
  // Turns a row number into its value cell, so kCatch, row 4, is rows[3]. The reference holds only
  // while grid.rows is not resized.
  auto value = [&grid](int row) -> std::string& { return grid.rows[static_cast<std::size_t>(row - 1)][1]; };

  const std::string_view offense = TrimBlanks(player.offensePosition);
  const std::string_view defense = TrimBlanks(player.defensePosition);

  // A quarterback's blocking cells stay blank unless one of the two ratings is non-zero; then both
  // are shown.
  if ((!offense.empty() && offense != "QB" && offense != "QB-RB") || ratings.runBlockRating != 0 ||
      ratings.passBlockRating != 0) {
    value(kRunBlock) = RatingText(ratings.runBlockRating);
    value(kPassBlock) = RatingText(ratings.passBlockRating);
  }
  // Must come before the routes cell reads RouteDepthClass; the grade is worked out again on every
  // build.
  if (context.outsidePlayer) {
    side.lossFactors.RouteDepthClass[slot] = OutsidePlayerRouteGrade(block, context.program.eraTables);
  }
  if (ratings.receivingRating != 0 || real.receptions != 0 || real.receivingYards != 0) {
    value(kCatch) = RatingText(ratings.receivingRating);
    value(kRunAfterCatch) = RatingText(side.lossFactors.RunAfterCatchRating[slot]);
    value(kRoutes) = std::string(RouteDepthCode(side.lossFactors.RouteDepthClass[slot]));
    value(kDoubleCovered) = FormatFixed(side.lossFactors.DoubleCoverageLoss[slot], 0) + "%";
  }
  // `player` refers into this same block, so a style settled here is the one the style cell reads
  // below. A block already marked as classified is left alone.
  if (block.profile.rushingStyleClassified != kRushingStyleClassifiedMark) ClassifyRushingStyle(block);
  if (RatingsGridStartsWithAny(offense, {"RB", "QB", "WR", "TE"})) {
    // An "RB" shows his style even without a carry; the other positions need a carry, a catch or a
    // pass attempt.
    if (real.rushingAttempts >= 1 || real.receptions != 0 || real.passAttempts >= 1 || offense.starts_with("RB")) {
      value(kRushingStyle) = RushingStyleWord(player.rushingStyle);
    }
    value(kShortYardage) = LeadingBlankNumber(depth.shortYardageRating);
    value(kBreakaway) = LeadingBlankNumber(depth.breakawayRating);
    if (real.rushingAttempts != 0) value(kKeyedCorrectly) = OptionalWholeDecimal(side.lossFactors.KeyedRunLoss[slot]);
    if (side.lossFactors.RunWorkload[slot] > 0) {
      value(kWorkhorse) = "+" + OptionalWholeDecimal(side.lossFactors.RunWorkload[slot]);
    }
  }
  if (offense.starts_with("QB")) {
    value(kPressure) = LeadingBlankNumber(depth.pressureRating);
    value(kAudible) = LeadingBlankNumber(depth.audibleRating);
  }
  if (!defense.empty()) {
    value(kRunDefense) = RatingText(ratings.runDefenseRating);
    value(kPassDefense) = RatingText(ratings.passDefenseRating);
    value(kPassRush) = RatingText(ratings.passRushRating);
    value(kTotalDefense) = RatingText(ratings.totalDefenseRating);
  }
  constexpr int kKickoffSpecialistAbove = 55;
  // A zero average hides both cells. Otherwise a kicking specialist shows them at any average, and
  // anyone else only above 55: 56 shows, 55 does not.
  if (player.kickoffAverage != 0 && (IsKickingSpecialist(TrimBlanks(player.specialTeamsPosition)) ||
                                     player.kickoffAverage > kKickoffSpecialistAbove)) {
    value(kKickoffDistance) = LeadingBlankNumber(player.kickoffAverage);
    value(kKickReturnAdjust) = LeadingBlankNumber(player.kickoffReturnAdjustment);
  }
  if (context.league.rules.SpecialTeamsCoverage != 0 && block.profile.coverageRating != 0) {
    value(kCoverage) = "ST-" + std::to_string(block.profile.coverageRating);
  }
  value(kMultiGameDurability) = LeadingBlankNumber(depth.durabilityRating);
  value(kInGameDurability) = DurabilityWord(depth.durabilityQualifier);
  value(kPenaltyTendency) = PenaltyWord(player.penaltyTendency);
  // Done last because the assignments above replace whole cells; a blank put in earlier would be
  // lost. Separator and empty cells get it too.
  for (auto& row : grid.rows) row[1].insert(row[1].begin(), ' ');
  return view;
}

}  // namespace fb

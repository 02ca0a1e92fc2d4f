/*
 * Turns a player's real season line, offensive position and receiving rating into five figures,
 * each measured against league averages of his season. The run figures rest on a RunEra and the
 * two route and after-catch figures on the season's yards per completion, while the coverage loss
 * needs no era at all. SeasonFactorsOf joins them for one player; it takes the RunEra from its
 * caller, so the loop over a side's slots can keep one while the year stays the same. The public
 * entry for a single player builds its own, and both ways give the same figures.
 */
#include "store/SeasonFactors.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {
namespace {

// Seasons the run factors and the receiving factors read when the player's
// own season is outside 1920..2050.
constexpr int kRunFallbackSeason = 2011;
constexpr int kReceivingFallbackSeason = 2008;
constexpr int kFirstFactorSeason = 1920;
constexpr int kLastFactorSeason = 2050;
// Runs per pass of the 2011 NFL, 430 / 544: the era factor is 1 there and
// grows with the share of running.
constexpr double kRunPassRatio2011 = 0.7904411764705882;
constexpr int kNflLeague = 1;

bool IsOneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Both limits count as inside: 1920 and 2050 are kept, while 1919 and 2051 give the fallback.
int FactorSeason(int yearByte, int fallback) {
  const int year = yearByte + kSeasonYearByteBase;
  return year < kFirstFactorSeason || year > kLastFactorSeason ? fallback : year;
}

// The share of running of one season, which every player of that season
// shares: a side's players nearly all come from one season, so a side works
// it out once, not through the library's power for each of its 75 slots.
struct RunEra {
  int year = 0;
  double factor = 1.0;
  double workloadScale = 1.0;
};

// With 600 rushes to 400 passes the ratio is 1.5, or 1.898 times that of 2011, so factor is about
// 2.16 and workloadScale, its 1.2th power, about 2.52.
RunEra RunEraOf(int year, const EraTables& era) {
  // A hand-edited era table without attempts would divide by
  // zero; such a season counts as one with the 2011 share of running.
  const double rushes = era.EraRushAttempts(kNflLeague, year);
  const double passes = era.EraPassAttempts(kNflLeague, year);
  RunEra r;
  r.year = year;
  r.factor = rushes > 0 && passes > 0 ? std::pow(rushes / passes / kRunPassRatio2011, 1.2) : 1.0;
  r.workloadScale = std::pow(r.factor, 1.2);
  return r;
}

int RunSeason(const PlayerStatLine& line) { return FactorSeason(line.seasonYearByte, kRunFallbackSeason); }

void ComputeRunFactors(const PlayerStatLine& line, std::string_view position, const RunEra& runEra,
                       PlayerSeasonFactors& out) {
  const double eraFactor = runEra.factor;
  const double carries = line.games == 0 ? 0.0 : static_cast<double>(line.rushingAttempts) / line.games;
  // The workload jumps from 0 to 0.1 at 10 carries a game and climbs from there: 20 a game at an
  // era factor of 1 gives 10 / 40 + 0.1 = 0.35.
  out.runWorkload = carries >= 10 ? runEra.workloadScale * (carries - 10) / 40 + 0.1 : 0.0;
  // More carries and a season richer in running both bring the loss nearer zero: 20 carries a game
  // at factor 1 give 0.67 - 2 = -1.33. The position then sets the range it may lie in.
  double loss = carries / 30 - 2 / eraFactor;
  if (position == "RB" || position == "QB-RB") {
    loss = std::clamp(loss, -3.0, -0.5);
  } else if (position == "QB") {
    loss = std::clamp(loss, -5.0, -2.5);
  } else if (position == "RB-WR") {
    loss = std::clamp(loss, -5.0, -2.0);
  } else {
    loss = std::clamp(loss, -7.0, -5.0);
  }
  // A back who seldom carries is easy to stop when keyed on.
  const std::array<std::pair<double, double>, 6> lowUsageLimits = {
      {{-1.5, 10}, {-2, 8}, {-2.5, 6}, {-3, 4}, {-3.5, 3}, {-4, 2}}};
  // The limits run from mild to harsh, so the last one that applies wins. An RB with 7 carries a
  // game at factor 1 starts at -1.77 and ends at -2; the next limit needs fewer than 6. Positions
  // clamped to -7..-5 already lie below them all.
  for (const auto& [limit, carriesBelow] : lowUsageLimits) {
    if (loss > limit && carries < carriesBelow) loss = limit;
  }
  out.keyedRunLoss = loss;
}

// Rounds twice, so the order matters at halves. Rating 8 gives -22, and 500 yards on 49 catches
// add 0.4 * 500 / 50 = 4, for -18. A rating of 0 overrides the yardage with -25, and results of
// -14 and up become -15.
int DoubleCoverageLoss(const PlayerStatLine& line, int receivingRating) {
  int d = RoundEven((receivingRating - 6) * 1.5 - 25);
  d = RoundEven(d + 0.4 * line.receivingYards / (line.receptions + 1));
  if (receivingRating == 0) d = -25;
  if (d >= -14) d = -15;
  return d;
}

// Rates yards per catch against a share of the league's yards per completion that depends on
// position; matching that share gives 5, and beating it by 20 percent gives 8. Positions without a
// share get 1 if they caught a pass.
int RunAfterCatchRating(const PlayerStatLine& line, std::string_view position, int receivingRating,
                        double yardsPerCompletion) {
  double base = 0;
  if (position == "RB") {
    base = 0.7 * yardsPerCompletion;
  } else if (position == "RB-WR" || position == "QB-WR") {
    base = 0.9 * yardsPerCompletion;
  } else if (position == "WR") {
    base = 1.1 * yardsPerCompletion;
  } else if (IsOneOf(position, {"TE", "HB", "TE-WR"})) {
    base = 0.95 * yardsPerCompletion;
  }
  int rating = 0;
  if (base > 0) {
    // The added catch keeps the divisor above zero, and the floor of 3 yards keeps a negative
    // total out of the fractional power below, which would yield no number.
    const double perCatch = std::max(static_cast<double>(line.receivingYards) / (line.receptions + 1), 3.0);
    rating = RoundEven(std::pow(perCatch / base, 2.3) * 5);
  }
  if (rating < 1 && line.receptions > 0) rating = 1;
  if (rating > 10) rating = 10;
  if (rating > 8 && receivingRating < 4) rating = 9;
  // Needed because the 3-yard floor can earn a point by itself: an RB in a season of 11 yards per
  // completion gets 0.57, rounded to 1, without a catch.
  if (line.receptions == 0) rating = 0;
  if (rating < 0) rating = 0;
  return rating;
}

// Classes the average catch, less half the longest one, against the league; then position and
// longest catch adjust the class. A WR with 60 catches, 1000 yards, 8 touchdowns and a longest of
// 60, at 12 yards per completion, has 970 / 61 = 15.9 over 11.5, or 1.38: class 4, raised to 5 by
// his touchdown rate of 0.13.
int RouteDepthClass(const PlayerStatLine& line, std::string_view position, double yardsPerCompletion) {
  int depth = 1;
  const double norm = std::max(yardsPerCompletion - 0.5, 9.0);
  const int receptions = line.receptions;
  const int longest = line.longestReception;
  const double adjusted = receptions == 0 ? 0.0 : (line.receivingYards - 0.5 * longest) / (receptions + 1);
  // Under 10 catches the rate counts as 0, which shuts off the touchdown promotions below.
  const double tdRate = receptions < 10 ? 0.0 : static_cast<double>(line.receivingTouchdowns) / receptions;
  const double r = adjusted / norm;
  if (r >= 1.2) {
    depth = 4;
    if ((r >= 1.3 && tdRate > 0.1 && longest > 49) || (tdRate > 0.05 && r >= 1.4 && longest > 49)) depth = 5;
  } else if (r >= 1) {
    depth = 3;
    if (r >= 1.05 && tdRate > 0.05 && line.receivingTouchdowns > 4 && longest > 49) depth = 4;
  } else if (r >= 0.8) {
    depth = 2;
    if (r >= 0.9 && tdRate > 0.15 && longest > 49) depth = 3;
  }
  if (position == "RB" || position == "QB-RB") {
    if (depth > 3 && (receptions < 40 || r < 1)) depth = 3;
    if (depth >= 2 && receptions < 10) depth = 2;
    if (depth >= 1 && receptions < 5) depth = 1;
  } else if (position == "WR" || position == "TE-WR") {
    depth = std::max(depth, 2);
  }
  const bool endsInWr = position.ends_with("WR");
  if (endsInWr && depth < 3 && (r > 0.85 || longest > 29)) depth = 3;
  if (IsOneOf(position, {"TE", "WR", "TE-WR"})) {
    depth = std::max(depth, 3);
    if (endsInWr && depth < 4 && adjusted > 1.1 * norm && longest > 39) depth = 4;
  } else if (IsOneOf(position, {"RB", "HB", "RB-WR"})) {
    if (depth > 3 && line.yardsAfterCatch / (receptions + 0.1) > 10) depth = 3;
  }
  // These caps come after the position floors and can undo them: a WR raised to 3 falls back to 2
  // if his longest catch is under 25 yards and his ratio under 1.1.
  if (depth > 3 && longest < 35 && r < 1.2) depth = 3;
  if (depth > 2 && longest < 25 && r < 1.1) depth = 2;
  if (depth > 4 && longest < 50) depth = 4;
  return std::clamp(depth, kShortRoutes, kDeepestRoutes);
}

// The factors of one player, over the share of running of his season.
PlayerSeasonFactors SeasonFactorsOf(const PlayerBlock& block, const RunEra& runEra, const EraTables& era) {
  const PlayerStatLine& line = block.realSeason;
  const std::string_view position = TrimBlanks(block.player.offensePosition);
  const int receivingRating = block.ratings.receivingRating;
  PlayerSeasonFactors out;
  ComputeRunFactors(line, position, runEra, out);
  out.doubleCoverageLoss = DoubleCoverageLoss(line, receivingRating);
  const double yardsPerCompletion =
      era.EraYardsPerCompletion(kNflLeague, FactorSeason(line.seasonYearByte, kReceivingFallbackSeason));
  out.runAfterCatchRating = RunAfterCatchRating(line, position, receivingRating, yardsPerCompletion);
  out.routeDepthClass = RouteDepthClass(line, position, yardsPerCompletion);
  return out;
}

}  // namespace

std::string_view RouteDepthCode(int routeDepthClass) {
  static constexpr std::array<std::string_view, 5> kCodes = {"S", "SM", "SML", "SMLB", "SMLB+"};
  if (routeDepthClass < kShortRoutes || routeDepthClass > kDeepestRoutes) return {};
  // The range test has to come first, as class 0 would turn into a huge index in this unsigned
  // cast.
  return kCodes[static_cast<std::size_t>(routeDepthClass - 1)];
}

PlayerSeasonFactors ComputePlayerSeasonFactors(const PlayerBlock& block, const EraTables& era) {
  return SeasonFactorsOf(block, RunEraOf(RunSeason(block.realSeason), era), era);
}

void ComputePlayerLossFactors(PlaySide& side, const EraTables& era) {
  PlayerLossFactors& tables = side.lossFactors;
  RunEra runEra;  // year 0, which no player's season reads as
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const PlayerBlock& block = side.players[slot];
    const int year = RunSeason(block.realSeason);
    // Just the latest season's era is kept, so slots that alternate between seasons work it out
    // again at each change, with the same results.
    if (year != runEra.year) runEra = RunEraOf(year, era);
    const PlayerSeasonFactors f = SeasonFactorsOf(block, runEra, era);
    tables.KeyedRunLoss[slot] = f.keyedRunLoss;
    tables.RunWorkload[slot] = f.runWorkload;
    tables.DoubleCoverageLoss[slot] = f.doubleCoverageLoss;
    tables.RunAfterCatchRating[slot] = f.runAfterCatchRating;
    tables.RouteDepthClass[slot] = f.routeDepthClass;
  }
}

}  // namespace fb

/*
 * Checks the figures worked out from a player's season: run workload, keyed run loss,
 * double-coverage loss, run after catch and route depth. The helpers build a small era table and
 * player blocks, and ComputePlayerSeasonFactors turns these into figures that are compared with
 * fixed values. The last tests use that single-player function, or figures already checked through
 * it, as the reference for ComputePlayerLossFactors, which fills the per-slot tables of a side.
 * The expected numbers rest on the 2011 row of the era table, so a change there means working them
 * out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/PlaySide.h"
#include "store/SeasonFactors.h"

namespace fb {
namespace {

// 2011 with the NFL's 430 runs to 544 passes, so the era factor is exactly 1.
EraTables FactorEra() {
  EraTables era;
  era.rushAttempts.At(1, 2011) = 430;
  era.passAttempts.At(1, 2011) = 544;
  era.yardsPerCompletion.At(1, 2011) = 11.98;
  era.rushAttempts.At(1, 2008) = 860;  // twice the share of running
  era.passAttempts.At(1, 2008) = 544;
  era.yardsPerCompletion.At(1, 2008) = 10;
  return era;
}

// The season is kept as one byte counted from kSeasonYearByteBase, so a year before the base or
// more than 255 after it would wrap in the cast.
PlayerBlock Player(std::string position, int year = 2011) {
  PlayerBlock b;
  b.player.offensePosition = std::move(position);
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(year - kSeasonYearByteBase);
  return b;
}

PlayerBlock Runner(std::string position, int games, int carries) {
  PlayerBlock b = Player(std::move(position));
  b.realSeason.games = static_cast<std::uint8_t>(games);
  b.realSeason.rushingAttempts = static_cast<std::int16_t>(carries);
  return b;
}

PlayerBlock Receiver(std::string position, int receptions, int yards, int longest, int touchdowns, int rating = 8) {
  PlayerBlock b = Player(std::move(position));
  b.realSeason.games = 16;
  b.realSeason.receptions = static_cast<std::uint8_t>(receptions);
  b.realSeason.receivingYards = static_cast<std::int16_t>(yards);
  b.realSeason.longestReception = static_cast<std::int16_t>(longest);
  b.realSeason.receivingTouchdowns = static_cast<std::uint8_t>(touchdowns);
  b.ratings.receivingRating = static_cast<std::uint8_t>(rating);
  return b;
}

// Both figures follow from carries a game. The expected workloads lie on one line, 0.025 for each
// carry above 6: 10 a game gives 0.1, 20 gives 0.35 and 40 gives 0.85, while 5 or fewer give 0.
// The keyed loss starts from carries / 30 - 2 and is then held to a band for the position: a
// quarterback with 4 a game starts at 4 / 30 - 2 = -1.87 and ends at -2.5.
TEST(SeasonFactors, RunFactors) {
  const struct {
    const char* what;
    PlayerBlock player;
    double workload;
    double keyedLoss;
  } cases[] = {
      {"busy back", Runner("RB", 10, 200), 0.35, 20.0 / 30 - 2},
      {"light back lowered by the usage limits", Runner("RB", 10, 50), 0, -2.5},
      {"guard in the band of the other positions", Runner("G", 10, 0), 0, -5},
      {"blank position", Runner("", 0, 0), 0, -5},
      {"quarterback band", Runner("QB", 10, 40), 0, -2.5},           // -1.87 to the band; 4 a game is no low usage
      {"quarterback who seldom runs", Runner("QB", 10, 30), 0, -3},  // -2.5, then -3 below 4 a game
      {"receiver-back band", Runner("RB-WR", 10, 100), 0.1, -2},     // 10 a game: just a workload
      {"the busiest back stays at the band top", Runner("QB-RB", 10, 400), 0.85, -0.6666666666666667},
  };
  for (const auto& c : cases) {
    const PlayerSeasonFactors f = ComputePlayerSeasonFactors(c.player, FactorEra());
    EXPECT_NEAR(f.runWorkload, c.workload, 1e-9) << c.what;
    EXPECT_NEAR(f.keyedRunLoss, c.keyedLoss, 1e-9) << c.what;
  }
}

// Yards a catch are taken over one catch more than the player had, which also avoids a division by
// zero: 120 / (9 + 1) = 12 and 100 / (19 + 1) = 5. The tie at -14.5 goes to -14, where std::round
// would give -15.
TEST(SeasonFactors, DoubleCoverageLoss) {
  const struct {
    const char* what;
    PlayerBlock player;
    int loss;
  } cases[] = {
      {"no receiving rating, whatever the yards", Receiver("WR", 50, 1500, 80, 10, 0), -25},
      // round(-14.5) = -14, round(-14 + 4.8) = -9, then at most -15.
      {"rating 13, 12 yards a catch", Receiver("WR", 9, 120, 30, 1, 13), -15},
      // round(-22) then round(-22 + 0.4 x 5) = -20.
      {"rating 8, 5 yards a catch", Receiver("RB", 19, 100, 15, 0, 8), -20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputePlayerSeasonFactors(c.player, FactorEra()).doubleCoverageLoss, c.loss) << c.what;
  }
}

// In the first case j is the yards less half the longest catch, over one catch more than were
// made: (900 - 45 / 2) / (60 + 1) = 14.39. Dividing by n = 11.48, which is 0.5 below the era's
// 11.98, gives r = 1.25, and t is 4 touchdowns / 60 catches.
TEST(SeasonFactors, RunAfterCatchAndRouteDepth) {
  const struct {
    const char* what;
    PlayerBlock player;
    int runAfterCatch;
    int routeDepth;
  } cases[] = {
      // j = 877.5 / 61 = 14.39, n = 11.48, r = 1.25, t = 0.067: "SMLB".
      {"2011 wide receiver", Receiver("WR", 60, 900, 45, 4), 6, 4},
      {"quarterback with one catch", Receiver("QB", 1, 5, 5, 0), 1, 1},
      {"no catches", Receiver("WR", 0, 0, 0, 0), 0, 2},                        // 3 by position, 2 by the longest
      {"tight end with short catches", Receiver("TE", 20, 150, 15, 1), 2, 2},  // 3 by position, 2 by the longest
      {"back with few catches", Receiver("RB", 4, 80, 40, 0), 10, 1},
      {"deep threat", Receiver("WR", 50, 1000, 80, 8), 10, 5},
      {"low rating caps a high run-after-catch", Receiver("WR", 20, 600, 60, 2, 3), 9, 5},
  };
  for (const auto& c : cases) {
    const PlayerSeasonFactors f = ComputePlayerSeasonFactors(c.player, FactorEra());
    EXPECT_EQ(f.runAfterCatchRating, c.runAfterCatch) << c.what;
    EXPECT_EQ(f.routeDepthClass, c.routeDepth) << c.what;
  }
}

TEST(SeasonFactors, SeasonOutsideTheRangeReadsDifferentFallbacks) {
  // 1915 reads 2011 for the run factors and 2008 for the receiving factors.
  PlayerBlock old = Receiver("WR", 60, 900, 45, 4);
  old.realSeason.seasonYearByte = 1915 - kSeasonYearByteBase;
  // Twenty carries a game keep the workload above zero, so the two fallback years can give
  // different values.
  old.realSeason.games = 10;
  old.realSeason.rushingAttempts = 200;
  PlayerBlock as2011 = old;
  as2011.realSeason.seasonYearByte = 2011 - kSeasonYearByteBase;
  PlayerBlock as2008 = old;
  as2008.realSeason.seasonYearByte = 2008 - kSeasonYearByteBase;

  const EraTables era = FactorEra();
  const PlayerSeasonFactors f = ComputePlayerSeasonFactors(old, era);
  EXPECT_EQ(f.runWorkload, ComputePlayerSeasonFactors(as2011, era).runWorkload);
  // The two inequalities give the equalities their force: if both years gave the same figure, the
  // wrong fallback year would pass unnoticed.
  EXPECT_NE(f.runWorkload, ComputePlayerSeasonFactors(as2008, era).runWorkload);
  EXPECT_EQ(f.runAfterCatchRating, ComputePlayerSeasonFactors(as2008, era).runAfterCatchRating);
  EXPECT_NE(f.runAfterCatchRating, ComputePlayerSeasonFactors(as2011, era).runAfterCatchRating);
}

TEST(SeasonFactors, EmptyEraTableGivesFiniteFactors) {
  // With no runs and no passes in the table, a plain share would be 0 / 0, and the NaN would
  // spread into both figures.
  const PlayerSeasonFactors f = ComputePlayerSeasonFactors(Runner("RB", 10, 200), EraTables{});
  EXPECT_TRUE(std::isfinite(f.keyedRunLoss));
  EXPECT_TRUE(std::isfinite(f.runWorkload));
  EXPECT_NEAR(f.keyedRunLoss, 20.0 / 30 - 2, 1e-9);  // counted as a 2011 share of running
}

// Classes run from 1 to 5, and the deeper codes extend the shorter ones; a class on either side of
// that range gives an empty text.
TEST(SeasonFactors, RouteDepthCodes) {
  EXPECT_EQ(RouteDepthCode(1), "S");
  EXPECT_EQ(RouteDepthCode(3), "SML");
  EXPECT_EQ(RouteDepthCode(5), "SMLB+");
  EXPECT_EQ(RouteDepthCode(0), "");
  EXPECT_EQ(RouteDepthCode(6), "");
}

TEST(SeasonFactors, SideTablesCoverEverySlot) {
  PlaySide side;
  side.players[7] = Runner("RB", 10, 200);
  side.players[75] = Receiver("WR", 60, 900, 45, 4);
  ComputePlayerLossFactors(side, FactorEra());
  const PlayerLossFactors& t = side.lossFactors;
  EXPECT_NEAR(t.RunWorkload[7], 0.35, 1e-9);
  EXPECT_EQ(t.RouteDepthClass[75], 4);
  EXPECT_EQ(t.RunAfterCatchRating[75], 6);
  // Slot 1 was left as constructed, so it gets the same -5 as the blank position and the same -25
  // as a player without a receiving rating.
  EXPECT_EQ(t.KeyedRunLoss[1], -5);  // an empty slot still gets figures
  EXPECT_EQ(t.DoubleCoverageLoss[1], -25);
}

TEST(SeasonFactors, SideTablesFollowEachSlotsOwnSeason) {
  // The side works a season's share of running out once for a run of slots
  // of that season: slots that change season, back and forth, and one outside
  // the range that reads as 2011 must each get their own season's figures.
  const struct {
    int slot;
    int year;
  } seasons[] = {{1, 2008}, {2, 2008}, {3, 2011}, {4, 2008}, {5, 1915}, {6, 2011}, {7, 2008}};
  PlaySide side;
  for (const auto& s : seasons) {
    side.players[s.slot] = Runner("RB", 10, 150);
    // Runner builds a 2011 season, so the year is replaced here. Carries and games are equal in
    // these slots, which leaves the season as the one cause of any difference.
    side.players[s.slot].realSeason.seasonYearByte = static_cast<std::uint8_t>(s.year - kSeasonYearByteBase);
  }
  const EraTables era = FactorEra();
  ComputePlayerLossFactors(side, era);
  for (const auto& s : seasons) {
    const PlayerSeasonFactors f = ComputePlayerSeasonFactors(side.players[s.slot], era);
    EXPECT_EQ(side.lossFactors.RunWorkload[s.slot], f.runWorkload) << s.slot;
    EXPECT_EQ(side.lossFactors.KeyedRunLoss[s.slot], f.keyedRunLoss) << s.slot;
  }
  // Slots 2 and 3 are neighbours from different seasons; a share carried over from slot 2 would
  // make them equal.
  EXPECT_NE(side.lossFactors.RunWorkload[2], side.lossFactors.RunWorkload[3]);
  EXPECT_EQ(side.lossFactors.RunWorkload[5], side.lossFactors.RunWorkload[3]);
}

}  // namespace
}  // namespace fb

// The yards of a punt return, with scripted draws.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameEnvironment.h"
#include "engine/kicks/PuntReturnYards.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::kHigh;
using test::RollOf;

// Side 1 punts deep from its 30 (`BallSpot` 70) and the ball is caught 45
// yards downfield, 75 yards from the goal line the return heads for. Hale,
// side 2's returner, ran back 30 punts for 270 yards in 1985, none longer
// than 35 and none for a score. Both eras average 9 yards a return, so his
// average after the rules' cut and the "RETURN" choice is 9 x 0.95 x 1.05.
struct ReturnYardsFixture {
  test::TestEnvironment environment;
  EraTables era;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  int hale = test::FixtureSlot("Hale");
  int umber = test::FixtureSlot("Umber");

  ReturnYardsFixture() {
    environment.era = &era;
    era.puntReturnAvg.At(1, test::kFixtureSeason) = 9;
    game->matchups.EraNormPuntReturnAvg = 9;
    game->Side(1).roles.punter = static_cast<std::uint8_t>(umber);
    game->Side(1).players[umber].realSeason.punts = 80;
    PlayerStatLine& real = Returner().realSeason;
    real.puntReturns = 30;
    real.puntReturnYards = 270;
    real.longestPuntReturn = 35;
    GameSituation& s = game->situation;
    s.BallSpot = 70;
    s.PlayIndex = 11;
    game->offense.OffensivePlayCall = "PUNTDEEP";
    game->kick.KickDistance = 45;
    game->kick.PuntReturner = hale;
    game->kick.PuntReturnChoice = "RETURN";
  }

  PlayerBlock& Returner() { return game->Side(2).players[hale]; }
  double RecordedAverage() const { return game->log.PlayReturnAverage[12]; }
};

struct Return {
  int yards = 0;
  double average = 0;
  int returns = 0;
  int touchdowns = 0;
  double longest = 0;
  std::size_t draws = 0;
};

Return RunReturn(ReturnYardsFixture& f, const std::vector<double>& script, std::optional<double> rest = std::nullopt,
                 double average = 9) {
  test::CountedDraws draws(script, rest);
  Return r;
  r.average = average;
  r.returns = 30;
  r.longest = 35;
  r.yards = static_cast<int>(
      ComputePuntReturnYards(*f.game, f.environment.Env(), draws, r.average, r.returns, r.touchdowns, r.longest));
  r.draws = draws.Taken();
  return r;
}

std::vector<double> ReturnYardsJoin(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Up to the draw: the long-figure roll, the long figure's wobble, the replay
// check, and the roll that takes the touchdown weight away (he has already
// matched his real season's none), so every return is an ordinary one.
const std::vector<double> kOrdinaryLead{kHigh, 0.5, 0.5, kHigh, RollOf(1, 10), kHigh};
// The breakaway's draws with nothing happening, and the two late rolls.
const std::vector<double> kNoBreakaway{kHigh, kHigh, kHigh, kHigh, kHigh, kHigh};
const std::vector<double> kNoLateRolls{kHigh, kHigh};

// The ordinary return is drawn around the mean 9 x 0.95 x 1.05 = 8.9775 by
// the row of a RollNumber(100), then now and then pushed further.
TEST(PuntReturnYardsTest, OrdinaryReturnRows) {
  struct Case {
    const char* what;
    std::vector<double> row;
    int want;
  };
  const std::vector<Case> cases{
      {"common row", {RollOf(50, 100), 0.5, 0.5, kHigh, kHigh}, 9},
      {"long row, X = 1.2 x 35 + 10", {RollOf(1, 100), 0.5, kHigh, kHigh}, 35},
      {"short row", {RollOf(10, 100), 0.5, kHigh, kHigh}, 6},
      {"wide row", {RollOf(70, 100), 0.9, 0.1, kHigh, kHigh}, 17},
      {"rare push forward", {RollOf(50, 100), 0.5, 0.5, kHigh, RollOf(1, 50), RollOf(1, 2), 0.5}, 19},
      {"rare push back", {RollOf(50, 100), 0.5, 0.5, kHigh, RollOf(1, 50), RollOf(2, 2), 0.5}, 8},
  };
  for (const Case& c : cases) {
    ReturnYardsFixture f;
    const std::vector<double> script =
        ReturnYardsJoin(ReturnYardsJoin(ReturnYardsJoin(kOrdinaryLead, c.row), kNoBreakaway), kNoLateRolls);
    const Return r = RunReturn(f, script);
    EXPECT_EQ(r.yards, c.want) << c.what;
    EXPECT_EQ(r.draws, script.size()) << c.what;
    EXPECT_NEAR(r.average, 8.9775, 1e-9) << c.what;
    EXPECT_NEAR(f.RecordedAverage(), 8.9775, 1e-9) << c.what;
    EXPECT_EQ(f.game->log.PlayKindTrace[12], kPlayKindPunt) << c.what;
    EXPECT_EQ(f.game->offense.BallCarrier, f.hale) << c.what;
    EXPECT_FALSE(f.game->situation.TouchdownFlag) << c.what;
  }
}

// A long return reaches the goal line: the yards are the distance from the
// catch, the touchdown is marked and, nine times in ten, so is the long play.
// A punt shorter than 20 yards returns nothing, though the touchdown stands.
TEST(PuntReturnYardsTest, TouchdownReturns) {
  struct Case {
    const char* what;
    int kickDistance;
    double lastRoll;
    int want;
    int longPlay;
  };
  const std::vector<Case> cases{
      {"scores", 45, RollOf(1, 10), 75, 1},
      {"scores, not marked long", 45, RollOf(10, 10), 75, 0},
      {"short punt", 15, RollOf(1, 10), 0, 1},
  };
  for (const Case& c : cases) {
    ReturnYardsFixture f;
    PlayerStatLine& real = f.Returner().realSeason;
    real.puntReturnTouchdowns = 2;
    real.longestPuntReturn = 60;
    f.game->kick.KickDistance = c.kickDistance;
    // The touchdown weight stays; RollNumber(N) = 1 makes it a long return of
    // 99 yards, held to the goal line.
    const std::vector<double> script{kHigh, 0.5, 0.5, kHigh, kHigh, RollOf(1, 300), kHigh, kHigh, kHigh, c.lastRoll};
    const Return r = RunReturn(f, script);
    EXPECT_EQ(r.yards, c.want) << c.what;
    EXPECT_EQ(r.draws, script.size()) << c.what;
    EXPECT_TRUE(f.game->situation.TouchdownFlag) << c.what;
    EXPECT_EQ(f.game->kick.LongPlayMark, c.longPlay) << c.what;
    EXPECT_DOUBLE_EQ(r.longest, c.kickDistance - 70 + 100) << c.what;
  }
}

// A returner without a touchdown of record can still break one: here his 30
// returns and the deep punt give him two chances in 750.
TEST(PuntReturnYardsTest, BreakawayScores) {
  ReturnYardsFixture f;
  const std::vector<double> breakaway{kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(2, 750), RollOf(1, 3)};
  const std::vector<double> script = ReturnYardsJoin(
      ReturnYardsJoin(ReturnYardsJoin(kOrdinaryLead, {RollOf(50, 100), 0.5, 0.5, kHigh, kHigh}), breakaway),
      {kHigh, kHigh, RollOf(4, 10)});
  const Return r = RunReturn(f, script);
  EXPECT_EQ(r.yards, 75);
  EXPECT_EQ(r.draws, script.size());
  EXPECT_TRUE(f.game->situation.TouchdownFlag);
  EXPECT_EQ(f.game->kick.LongPlayMark, 1);
}

// Safe returns: the average is cut, nine returns in ten longer than 5 yards
// are held to RollNumber(8), and no breakaway is possible.
TEST(PuntReturnYardsTest, SafeReturn) {
  struct Case {
    double cutRoll;
    int want;
  };
  for (const Case& c : {Case{RollOf(1, 10), 4}, Case{RollOf(10, 10), 33}}) {
    ReturnYardsFixture f;
    f.game->kick.ReturnSafe = 1;
    // 0.75 x 8.9775 = 6.733; the long row adds half of 52.
    std::vector<double> script = ReturnYardsJoin(kOrdinaryLead, {RollOf(1, 100), 0.5, kHigh, kHigh, c.cutRoll});
    if (c.want == 4) script.push_back(RollOf(4, 8));
    script =
        ReturnYardsJoin(ReturnYardsJoin(script, {kHigh, kHigh, kHigh, kHigh, kHigh, RollOf(1, 750)}), kNoLateRolls);
    const Return r = RunReturn(f, script);
    EXPECT_EQ(r.yards, c.want);
    EXPECT_EQ(r.draws, script.size());
    EXPECT_NEAR(f.RecordedAverage(), 0.75 * 8.9775, 1e-9);
    EXPECT_FALSE(f.game->situation.TouchdownFlag);
  }
}

// A returner without returns of record gets an average of 3; one of a season
// up to 1943 gets 8 and a coin flip for a long figure of 99 or 30.
TEST(PuntReturnYardsTest, ReturnersWithoutReturns) {
  struct Case {
    int season;
    double rest;
    double wantAverage;
    int wantTouchdowns;
    double wantLongest;
  };
  const std::vector<Case> cases{
      {1985, 0.5, 3 * 1.05, 0, 0},
      {1940, 0.5, 8, 1, 99},
      {1940, 0.2, 8, 0, 30},
  };
  for (const Case& c : cases) {
    ReturnYardsFixture f;
    PlayerStatLine& real = f.Returner().realSeason;
    real.puntReturns = 0;
    real.puntReturnYards = 0;
    real.longestPuntReturn = 0;
    real.seasonYearByte = static_cast<std::uint8_t>(c.season - kSeasonYearByteBase);
    const Return r = RunReturn(f, {}, c.rest);
    EXPECT_NEAR(f.RecordedAverage(), 3 * 1.05, 1e-9) << c.season;
    EXPECT_NEAR(r.average, c.wantAverage, 1e-9) << c.season;
    if (c.season <= 1943) {
      EXPECT_EQ(r.returns, 30) << c.season;
      EXPECT_EQ(r.touchdowns, c.wantTouchdowns) << c.season;
      EXPECT_DOUBLE_EQ(r.longest, c.wantLongest) << c.season;
    }
  }
}

// Watching for fakes turns a "RETURN" into "WATCHFAKES" at 30 per cent of
// the average.
TEST(PuntReturnYardsTest, WatchingForFakes) {
  ReturnYardsFixture f;
  f.game->kick.WatchFakes = true;
  RunReturn(f, {}, 0.5);
  EXPECT_EQ(f.game->kick.PuntReturnChoice, "WATCHFAKES");
  EXPECT_NEAR(f.RecordedAverage(), 9 * 0.95 * 0.3, 1e-9);
}

// On a quick kick the kicker adjustment reads the player who kicks (the one
// in the quarterback's place), not the team's punter.
TEST(PuntReturnYardsTest, QuickKickReadsThePlayerWhoKicks) {
  struct Case {
    const char* what;
    bool punterInSlot;
    const char* special;
    int punts;
    double want;
  };
  const std::vector<Case> cases{
      {"passer who never punts: the returner gets at least 5", false, "", 0, 5},
      {"punter by trade: 4 more, at least 6", true, "P", 80, 8.9775 - 6 + 4},
      {"passer who punts", false, "P", 40, 8.9775 - 6},
  };
  for (const Case& c : cases) {
    ReturnYardsFixture f;
    f.game->offense.OffensivePlayCall = "PUNTQUICK";
    PlaySide& kicking = f.game->Side(1);
    if (c.punterInSlot) kicking.offenseLineups[1][6] = static_cast<std::uint8_t>(f.umber);
    PlayerBlock& kicker = kicking.players[kicking.offenseLineups[1][6]];
    kicker.player.specialTeamsPosition = c.special;
    kicker.realSeason.punts = static_cast<std::uint8_t>(c.punts);
    RunReturn(f, {}, 0.5);
    EXPECT_NEAR(f.RecordedAverage(), c.want, 1e-9) << c.what;
  }
}

// A returner used far past his real season loses average: by the level his
// replay-season returns reach against his real 30, each level with its cap
// unless his real returns beat a RollNumber(50).
TEST(PuntReturnYardsTest, UsagePenalty) {
  struct Case {
    int replayReturns;
    std::vector<double> draws;  // the long-figure roll, then the roll of 50 of a level
    double want;
  };
  // Ratios to 31 returns: 100 is past level 3's 1.6, 45 past level 2's 1.3,
  // 35 past level 1's 1.0.
  const std::vector<Case> cases{
      {100, {kHigh, RollOf(40, 50)}, 11.4 * 0.4},
      {45, {kHigh, RollOf(40, 50)}, 6},
      {45, {kHigh, RollOf(20, 50)}, 11.4 * 0.6},
      {35, {kHigh, RollOf(40, 50)}, 7},
      {20, {kHigh}, 11.4},
  };
  for (const Case& c : cases) {
    ReturnYardsFixture f;
    f.environment.rules.SpecialTeamsUsagePenalties = 1;
    f.environment.rules.UsagePenaltyPercent = {0, 0, 10, 20};
    f.game->kick.PuntReturnChoice = "FAIRCATCH";
    f.Returner().replaySeason.puntReturns = static_cast<std::int16_t>(c.replayReturns);
    RunReturn(f, c.draws, 0.5, 12);
    EXPECT_NEAR(f.RecordedAverage(), c.want, 1e-9) << c.replayReturns;
  }
}

}  // namespace
}  // namespace fb

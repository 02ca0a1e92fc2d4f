// The kicked try with scripted draws: the rate's floor and the snap risk,
// blocks, the sure kicker, and the try from the longer line.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kicks/ExtraPointKick.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::FixtureSlot;
using test::kHigh;
using test::RollOf;

std::uint8_t SeasonByte(int year) { return static_cast<std::uint8_t>(year - kSeasonYearByteBase); }

// Side 1 kicks the try with Tully (1985, 16 of 20 field goals, longest 52);
// Umber, a punter, holds and Ward, a centre, snaps: the least risk.
struct TryFixture {
  TryFixture() {
    PlaySide& off = game->Side(1);
    off.roles.kicker = static_cast<std::uint8_t>(FixtureSlot("Tully"));
    off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Umber"));
    off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Ward"));
    Real().fieldGoalsAttempted = 20;
    Real().fieldGoalsMade = 16;
    Real().longestFieldGoal = 52;
    game->situation.PlayIndex = 70;
  }

  PlayerStatLine& Line(StatsKindCode set) { return PlayerStats(game->Side(1), set, game->Side(1).roles.kicker); }
  PlayerStatLine& Real() { return Line(StatsKindCode::RealSeason); }

  void UntrainedPairAfter2001() {
    PlaySide& off = game->Side(1);
    off.team.seasonYear = 2005;
    off.roles.holder = static_cast<std::uint8_t>(FixtureSlot("Kirk"));
    off.roles.longSnapper = static_cast<std::uint8_t>(FixtureSlot("Pike"));
    off.players[FixtureSlot("Pike")].player.baseBlockingRatings = {1, 1};
  }

  // Runs the try on the game's own generator with `script`.
  std::string Try(const std::vector<double>& script, double& rate) {
    ScopedRandomScript scripted(script);
    const std::string result = ResolveExtraPointKick(*game, env.Env(), rate);
    EXPECT_EQ(scripted.Remaining(), 0u);
    return result;
  }

  test::TestEnvironment env;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
};

// Draws: Roll(1000), Roll(10), on a miss Roll(3) and Roll(2), then Roll(100).
TEST(ExtraPointKickTest, ResultFollowsTheRollsInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(TryFixture&)> change;
    double rate;
    std::vector<double> script;
    const char* result;
    double chance;
  };
  const std::vector<Case> cases{
      // Even a kicker without a try to his name starts from 0.75.
      {"good at the floor", [](TryFixture&) {}, 0, {RollOf(750, 1000), kHigh, kHigh}, "G", 0.75},
      {"missed at the floor", [](TryFixture&) {}, 0, {RollOf(751, 1000), kHigh, kHigh, kHigh, kHigh}, "M", 0.75},
      {"blocked one in three", [](TryFixture&) {}, 0.9, {kHigh, kHigh, RollOf(1, 3), kHigh, kHigh}, "BK", 0.9},
      // Two blockers reach every roll of two.
      {"blocked by the rush",
       [](TryFixture& f) { f.game->Side(2).load.KickBlockerCount = 2; },
       0.9,
       {kHigh, kHigh, kHigh, kHigh, kHigh},
       "BK",
       0.89},
      {"one blocker, high roll",
       [](TryFixture& f) { f.game->Side(2).load.KickBlockerCount = 1; },
       0.9,
       {kHigh, kHigh, kHigh, kHigh, kHigh},
       "M",
       0.895},
      // At the ceiling of 0.999 eight in ten misses are good all the same.
      {"sure kick, roll of 8", [](TryFixture&) {}, 1, {kHigh, RollOf(8, 10), kHigh}, "G", 0.999},
      {"sure kick, roll of 9", [](TryFixture&) {}, 1, {kHigh, RollOf(9, 10), kHigh, kHigh, kHigh}, "M", 0.999},
      // Risk 5 after 2001: 0.04 off the rate, and a fumble under 5 in 100.
      {"untrained pair, roll of 4",
       [](TryFixture& f) { f.UntrainedPairAfter2001(); },
       0.95,
       {RollOf(1, 1000), kHigh, RollOf(4, 100)},
       "F",
       0.91},
      {"untrained pair, roll of 5",
       [](TryFixture& f) { f.UntrainedPairAfter2001(); },
       0.95,
       {RollOf(1, 1000), kHigh, RollOf(5, 100)},
       "G",
       0.91},
      // Trained specialists after 2001 never fumble: no roll is below 1.
      {"trained pair, roll of 1",
       [](TryFixture& f) {
         f.game->Side(1).team.seasonYear = 2005;
         f.game->Side(1).players[FixtureSlot("Umber")].player.canHold = 1;
         f.game->Side(1).players[FixtureSlot("Ward")].player.canLongSnap = 1;
       },
       0.95,
       {RollOf(1, 1000), kHigh, RollOf(1, 100)},
       "G",
       0.95},
      // A near-perfect kicker who has missed a try this season makes this
      // one, whatever the rolls.
      {"sure kicker after a miss",
       [](TryFixture& f) {
         f.UntrainedPairAfter2001();
         f.Line(StatsKindCode::ReplaySeason).extraPointsAttempted = 10;
         f.Line(StatsKindCode::ReplaySeason).extraPointsMade = 9;
       },
       0.995,
       {kHigh, kHigh, kHigh, kHigh, RollOf(1, 100)},
       "G",
       0.955},
      {"sure kicker without a miss",
       [](TryFixture& f) {
         f.UntrainedPairAfter2001();
         f.Line(StatsKindCode::CurrentGame).extraPointsAttempted = 2;
         f.Line(StatsKindCode::CurrentGame).extraPointsMade = 2;
       },
       0.995,
       {kHigh, kHigh, kHigh, kHigh, RollOf(1, 100)},
       "F",
       0.955},
  };
  for (const Case& c : cases) {
    TryFixture f;
    c.change(f);
    double rate = c.rate;
    EXPECT_EQ(f.Try(c.script, rate), c.result) << c.what;
    EXPECT_NEAR(rate, c.chance, 1e-9) << c.what;
    EXPECT_NEAR(f.game->log.PlayExtraPointChance[71], c.chance, 1e-9) << c.what;
    EXPECT_EQ(f.game->penalty.PenaltyDecision, c.result) << c.what;
  }
}

// From the longer line the try is judged as a 32-yard field goal (22 with the
// posts on the goal line): Tully's 0.8, and a typical 1985 kick of 37 yards,
// five beyond it, gives 0.08.
TEST(ExtraPointKickTest, LongerLineJudgesTheTryAsAFieldGoal) {
  struct Case {
    const char* what;
    std::function<void(TryFixture&)> change;
    double chance;
    int distance;
  };
  const std::vector<Case> cases{
      {"ordinary line", [](TryFixture& f) { f.env.rules.ExtraPointKickLine = 0; }, 0.9, 0},
      {"longer line", [](TryFixture&) {}, 0.88, 32},
      {"posts on the goal line", [](TryFixture& f) { f.env.rules.GoalPostPosition = "GOALLINE"; }, 0.995, 22},
      {"7 mph against",
       [](TryFixture& f) {
         f.game->weather.WindSpeed = 7;
         f.game->weather.WindDirection = '-';
       },
       0.68, 32},
      // One attempt is too few to judge: 0.2.
      {"one attempt",
       [](TryFixture& f) {
         f.Real().fieldGoalsAttempted = 1;
         f.Real().fieldGoalsMade = 1;
       },
       0.28, 32},
      // A long of 25: seven yards short of 32 at 0.02 a yard.
      {"short long", [](TryFixture& f) { f.Real().longestFieldGoal = 25; }, 0.88 - 0.14, 32},
      {"risk 5 and a blocker",
       [](TryFixture& f) {
         f.UntrainedPairAfter2001();
         f.game->Side(2).load.KickBlockerCount = 1;
       },
       0.88 - 0.04 - 0.005, 32},
      // From 2015 on the try's figures come from the longer line already.
      {"2015 kicker", [](TryFixture& f) { f.Real().seasonYearByte = SeasonByte(2015); }, 0.9, 0},
      {"2015 kicker in a college league",
       [](TryFixture& f) {
         f.Real().seasonYearByte = SeasonByte(2015);
         f.env.rules.LeagueLevel = "C";
       },
       0.8 + 0.016 * 7, 32},
  };
  for (const Case& c : cases) {
    TryFixture f;
    f.env.rules.ExtraPointKickLine = 1;
    c.change(f);
    double rate = 0.9;
    f.Try({kHigh, kHigh, kHigh, kHigh, kHigh}, rate);
    EXPECT_NEAR(rate, c.chance, 1e-9) << c.what;
    EXPECT_EQ(f.game->flow.FieldGoalDistance, c.distance) << c.what;
  }
}

}  // namespace
}  // namespace fb

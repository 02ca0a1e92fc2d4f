// How far a kickoff is run back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Game.h"
#include "engine/kicks/KickoffReturnYards.h"
#include "support/CountedDraws.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

constexpr int kReturner = 20;

// A 2017 returner with 20 real-season returns and no other figures, on an
// era table of zeros, so that his expected return is the base alone.
struct ReturnFixture {
  ReturnFixture() {
    environment.era = &era;
    Game& g = *game;
    g.situation.OffenseSide = 1;
    g.situation.DefenseSide = 2;
    g.situation.Quarter = 1;
    g.Side(1).team.seasonYear = 2017;
    g.Side(2).team.seasonYear = 2017;
    g.offense.BallCarrier = kReturner;
    g.offense.OffensivePlayCall = "KICKDEEP";
    PlayerStatLine& real = Real();
    real.seasonYearByte = 2017 - 1850;
    real.kickReturns = 20;
    real.kickReturnYards = 400;
    real.longestKickReturn = 30;
    g.kickoff.KickSpot = 35;
  }

  PlayerStatLine& Real() { return game->Side(1).players[kReturner].realSeason; }

  double Return(std::vector<double> script, int touchdowns = 0, double rest = 0.95) {
    test::CountedDraws draws(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    Real().kickReturnTouchdowns = static_cast<std::uint8_t>(touchdowns);
    return ComputeKickoffReturnYards(*game, env, 5, 20, touchdowns, 30);
  }

  EraTables era;
  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// A deep kick with a drawn return of 3: the expected return is held at 10,
// the deep kick adds 1, and the draw f - 10u with u = 0.8 leaves 3. The rest
// of the draws, all high, change nothing.
const std::vector<double> kReturnOfThree = {RollOf(20, 20), RollOf(11, 100), 0.8};

TEST(KickoffReturnYards, ReturnIsHeldBetweenTheOneYardLineAndTheGoal) {
  struct Case {
    const char* what;
    int kickoffDistance;
    double credited;
  };
  const Case cases[] = {
      {"fielded at the 20", 45, 3},
      // s = 105: s - 3 >= 100, so he is credited to the 1-yard line.
      {"fielded 5 yards deep", 70, 6},
      {"fielded at the goal line", 65, 3},
      {"fielded 9 yards deep", 74, 10},
  };
  for (const Case& c : cases) {
    ReturnFixture f;
    f.game->kickoff.KickoffDistance = c.kickoffDistance;
    EXPECT_DOUBLE_EQ(f.Return(kReturnOfThree), c.credited) << c.what;
    EXPECT_FALSE(f.game->situation.TouchdownFlag) << c.what;
  }
}

TEST(KickoffReturnYards, TouchdownsAreCappedAtATenthOfTheReturnsAndGoTheWholeWay) {
  // Ten touchdowns in 20 returns count as 2: the draw of 20 scores on 1 or 2.
  struct Case {
    int touchdownDraw;
    bool scores;
  };
  const Case cases[] = {{1, true}, {2, true}, {3, false}, {20, false}};
  for (const Case& c : cases) {
    ReturnFixture f;
    f.game->kickoff.KickoffDistance = 30;
    const double yards = f.Return({RollOf(c.touchdownDraw, 20)}, 10);
    // A touchdown runs exactly the 65 yards to the goal line.
    if (c.scores) {
      EXPECT_DOUBLE_EQ(yards, 65) << c.touchdownDraw;
    } else {
      EXPECT_LT(yards, 65) << c.touchdownDraw;
    }
  }
}

TEST(KickoffReturnYards, SquibKickAlmostNeverScores) {
  // The same touchdown-rich returner on a squib: t is 0 unless the draw of
  // 100 is the 100th, so even the lowest touchdown draw does not score.
  ReturnFixture f;
  f.game->offense.OffensivePlayCall = "KICKSQUIB";
  f.game->kickoff.KickoffDistance = 30;
  // Squib draws of 5 and 100 (high), then the lowest touchdown draw.
  EXPECT_LT(f.Return({test::kHigh, RollOf(99, 100), RollOf(1, 20)}, 10), 65);
}

}  // namespace
}  // namespace fb

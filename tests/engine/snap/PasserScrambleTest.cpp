// The passer's scramble before the throw.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/snap/PasserScramble.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

using test::RollOf;

// The eleven real draws that weigh the passer's running, each at one half.
constexpr int kOddsDraws = 11;

struct ScrambleFixture {
  ScrambleFixture() : game(test::MakeFixtureGame()) {
    Game& g = *game;
    g.offense.OffenseFormation = 1;
    g.offense.OffensivePlayCall = "SHORT";
    g.result.PlayKind = kPlayKindPass;
    g.situation.BallSpot = 35;
    g.drive.PasserScrambleYards = 99;
    // A busy runner who seldom throws touchdowns: the odds reach their top.
    PlayerStatLine& line = Passer();
    line.rushingAttempts = 100;
    line.rushingYards = 600;
    line.passAttempts = 300;
    line.passingTouchdowns = 10;
  }

  PlayerStatLine& Passer() { return game->Side(1).players[game->Side(1).offenseLineups[1][6]].realSeason; }

  // Draws from `script` first, then `rest`; returns the draws taken.
  std::size_t Draw(std::vector<double> script, double rest = 0.5) {
    test::CountedDraws draws(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    DrawPasserScrambleYards(*game, env);
    return draws.Taken();
  }

  static std::vector<double> After(std::vector<double> tail) {
    std::vector<double> script(kOddsDraws, 0.5);
    script.insert(script.end(), tail.begin(), tail.end());
    return script;
  }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game;
};

TEST(PasserScramble, RunningPasserBreaksOutForAGain) {
  ScrambleFixture f;
  // A gain of 10 + 5; at the 35 the swing is drawn but not applied; then 4 more.
  const auto taken = f.Draw(ScrambleFixture::After(
      {RollOf(50, 1000), RollOf(10, 35), RollOf(5, 15), RollOf(1, 5), RollOf(1, 5), RollOf(1, 10), RollOf(4, 18)}));
  EXPECT_EQ(f.game->drive.PasserScrambleYards, 19);
  EXPECT_EQ(taken, static_cast<std::size_t>(kOddsDraws + 7));
}

TEST(PasserScramble, BeyondThe39TheGainSwingsAndCanBeCutShort) {
  ScrambleFixture f;
  f.game->situation.BallSpot = 60;
  f.Draw(ScrambleFixture::After({RollOf(100, 1000), RollOf(20, 35), RollOf(10, 15), RollOf(1, 5), RollOf(3, 20),
                                 RollOf(9, 20), RollOf(1, 5), RollOf(2, 10)}));
  EXPECT_EQ(f.game->drive.PasserScrambleYards, 30 + 3 - 9 - 2);
}

TEST(PasserScramble, ThePasserMayDriftBackOrStay) {
  ScrambleFixture f;
  f.Draw(ScrambleFixture::After({RollOf(500, 1000), RollOf(2, 3)}));
  EXPECT_EQ(f.game->drive.PasserScrambleYards, -2);

  ScrambleFixture stay;
  stay.Passer().rushingAttempts = 0;
  stay.Passer().rushingYards = 0;
  // With the lowest draws everywhere a passer who never runs still stays put.
  stay.Draw({}, 0.0);
  EXPECT_EQ(stay.game->drive.PasserScrambleYards, 0);
}

TEST(PasserScramble, NoScrambleInsideThe20OrOnTrickThrows) {
  for (const auto& [spot, call] :
       std::vector<std::pair<int, std::string>>{{20, "SHORT"}, {50, "HAILMARY"}, {50, "DEFLECTQB"}, {50, "RBPASS"}}) {
    ScrambleFixture f;
    f.game->situation.BallSpot = spot;
    f.game->offense.OffensivePlayCall = call;
    EXPECT_EQ(f.Draw({}), 0u) << call;
    EXPECT_EQ(f.game->drive.PasserScrambleYards, 0) << call;
  }
}

}  // namespace
}  // namespace fb

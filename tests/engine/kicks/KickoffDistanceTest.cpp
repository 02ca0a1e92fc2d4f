// How far a kickoff flies.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Game.h"
#include "engine/kicks/KickoffDistance.h"
#include "support/CountedDraws.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

constexpr int kKicker = 5;

struct KickoffFixture {
  KickoffFixture() {
    Game& g = *game;
    // Side 1 receives, side 2 kicks.
    g.situation.OffenseSide = 1;
    g.situation.DefenseSide = 2;
    g.Side(1).team.seasonYear = 2017;
    g.Side(2).team.seasonYear = 2017;
    g.Side(2).roles.kickoffKicker = kKicker;
    SetKickerYear(2000);
    g.kickoff.KickSpot = 35;
    g.weather.Temperature = 60;
    g.weather.WindSpeed = 0;
  }

  void SetKickerYear(int year) {
    game->Side(2).players[kKicker].realSeason.seasonYearByte = static_cast<std::uint8_t>(year - 1850);
  }

  // Every draw at the same value, so two kicks differ only by what the test
  // changed between them.
  double Kick(double base) {
    test::CountedDraws draws({}, 0.5);
    const GameEnvironment& e = environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    return ComputeKickoffDistance(*game, env, base);
  }

  test::TestEnvironment environment;
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

TEST(KickoffDistance, SpotWindAndFloorMoveTheKickByTheirYards) {
  struct Case {
    const char* what;
    double base;
    int kickSpot;
    int kickerYear;
    char windDirection;
    double windSpeed;
    double change;
  };
  const Case cases[] = {
      {"a 15-mph wind at the kicker's back", 60, 35, 2000, '-', 15, 10},
      {"a 15-mph wind in his face", 60, 35, 2000, '+', 15, -10},
      {"from the 40", 60, 40, 2000, '+', 0, -4},
      {"from the 40 before 1966", 60, 40, 1960, '+', 0, -7},
      // Both raised to 50 before the later steps.
      {"a short base", 40, 35, 2000, '+', 0, -10},
      {"a short base from the 40 before 1966", 40, 40, 1960, '+', 0, -10},
  };
  KickoffFixture reference;
  const double calm = reference.Kick(60);
  for (const Case& c : cases) {
    KickoffFixture f;
    f.game->kickoff.KickSpot = c.kickSpot;
    f.SetKickerYear(c.kickerYear);
    f.game->weather.WindDirection = c.windDirection;
    f.game->weather.WindSpeed = c.windSpeed;
    EXPECT_DOUBLE_EQ(f.Kick(c.base) - calm, c.change) << c.what;
  }
}

TEST(KickoffDistance, SpreadIsDrawnLastAroundTheAdjustedBase) {
  // A 2000 kicker at the 35 on a mild day: the receiving team's season takes
  // off a yard, the half-yard of the real draw adds, then one draw of 100
  // picks the spread.
  struct Case {
    double spread;  // the draw of 100
    double change;
  };
  const Case cases[] = {
      {test::RollOf(1, 100), 0},   // 15s drawn at one half: 8 - 8
      {test::RollOf(4, 100), 5},   // + Roll(8) at one half
      {test::RollOf(9, 100), -5},  // - Roll(8)
      {test::RollOf(50, 100), 0},  // Roll(6) - Roll(6)
  };
  for (const Case& c : cases) {
    KickoffFixture f;
    // Three cold draws, the real, two early-season draws, then the spread
    // and its own draws.
    test::CountedDraws draws({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, c.spread}, 0.5);
    const GameEnvironment& e = f.environment.Env();
    GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                        e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
    EXPECT_DOUBLE_EQ(ComputeKickoffDistance(*f.game, env, 60), 60 - 1 + 0.5 + c.change) << c.spread;
  }
}

}  // namespace
}  // namespace fb

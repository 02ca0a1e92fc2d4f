// Sack losses by call and by the era of the quarterback-slot player, with
// scripted draws.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/formulas/SackYardage.h"
#include "store/FormationLineups.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

using test::FixtureSlot;

using test::CountedDraws;
using test::kHigh;
using test::RollOf;

// Archer stands in the quarterback's place of formation 1.
std::unique_ptr<Game> SackGame(int quarterbackYear, int ballSpot) {
  auto game = test::MakeFixtureGame();
  game->offense.OffenseFormation = 1;
  game->situation.BallSpot = ballSpot;
  PlayerStats(game->Offense(), StatsKindCode::RealSeason, FixtureSlot("Archer")).seasonYearByte =
      static_cast<std::uint8_t>(quarterbackYear - kSeasonYearByteBase);
  return game;
}

struct Outcome {
  int yards;
  std::size_t draws;
};

Outcome Sack(Game& game, std::string_view call, const std::vector<double>& script) {
  ScopedRandomScript scripted(script);
  CountedDraws draws;
  const int yards = ComputeSackYards(game, call, draws);
  EXPECT_EQ(scripted.Remaining(), 0U) << call;
  return {yards, draws.Taken()};
}

// At midfield with every roll at its top and a passer of 1990, neither era
// step applies: the loss is the call's greatest, and the long calls take
// their one-in-a-hundred roll.
TEST(SackLossTest, CallsChooseTheirLossRow) {
  struct Case {
    std::string_view call;
    int want;
    std::size_t wantDraws;
  };
  const std::vector<Case> cases{
      {"SHORT", -8, 5},   {"LONG", -14, 6},     {"BOMB", -14, 6},      {"SCREEN", -14, 6},
      {"MEDIUM", -12, 5}, {"HAILMARY", -12, 5}, {"SECONDARY", -12, 5}, {"FLEAFLKR", -12, 5},
  };
  for (const Case& c : cases) {
    auto game = SackGame(1990, 50);
    const Outcome o = Sack(*game, c.call, std::vector<double>(c.wantDraws, kHigh));
    EXPECT_EQ(o.yards, c.want) << c.call;
    EXPECT_EQ(o.draws, c.wantDraws) << c.call;
    EXPECT_FALSE(game->snap.SafetyFlag) << c.call;
  }
}

// The two era tests, each on its own roll of 20: one yard more when the
// season reaches 1980 + the first roll, one yard less when 1960 + the second
// roll reaches the season. At least one yard is always lost.
TEST(SackLossTest, EraOfTheQuarterbackSlotPlayer) {
  struct Case {
    int year;
    int base;  // each of the two rolls of 6
    int first, second;
    int want;
  };
  const std::vector<Case> cases{
      {2000, 6, 20, 1, -13},  // from 2000 always one more
      {1999, 6, 20, 1, -12}, {1999, 6, 19, 1, -13},  {1981, 6, 1, 20, -13},
      {1980, 6, 1, 20, -11}, {1961, 6, 1, 1, -11},    // up to 1961 always one less
      {1962, 6, 20, 1, -12}, {1981, 6, 20, 20, -12},  // never from 1981 on
      {1955, 1, 20, 1, -1},                           // 2 - 1, and never less than 1
      {2010, 1, 20, 20, -3},                          // 2 + 1
  };
  for (const Case& c : cases) {
    auto game = SackGame(c.year, 50);
    const Outcome o =
        Sack(*game, "MEDIUM", {RollOf(c.base, 6), RollOf(c.base, 6), RollOf(c.first, 20), RollOf(c.second, 20), kHigh});
    EXPECT_EQ(o.yards, c.want) << c.year << " " << c.first << " " << c.second;
  }
}

// The goal line: the rescue at the 1 needs the ball at the 4 or farther
// out and seven in ten; a loss that reaches the goal line exactly is a
// safety. The flag is never cleared by a sack in the field.
TEST(SackLossTest, GoalLineAndTheSafetyFlag) {
  struct Case {
    int ballSpot;
    int loss;  // the two rolls of 6 together
    int rescue;
    int want;
    bool safety;
  };
  const std::vector<Case> cases{
      {96, 12, 7, -3, false},   {96, 12, 8, -4, true},
      {97, 12, 1, -3, true},    {88, 12, 10, -12, true},  // 88 + 12 = 100: on the goal line
      {87, 12, 10, -12, false},
  };
  for (const Case& c : cases) {
    auto game = SackGame(1990, c.ballSpot);
    const Outcome o = Sack(*game, "MEDIUM",
                           {RollOf(c.loss / 2, 6), RollOf(c.loss / 2, 6), kHigh, RollOf(1, 20), RollOf(c.rescue, 10)});
    EXPECT_EQ(o.yards, c.want) << c.ballSpot << " " << c.rescue;
    EXPECT_EQ(game->snap.SafetyFlag, c.safety) << c.ballSpot << " " << c.rescue;
  }
  auto game = SackGame(1990, 50);
  game->snap.SafetyFlag = true;
  Sack(*game, "SHORT", std::vector<double>(5, kHigh));
  EXPECT_TRUE(game->snap.SafetyFlag);
}

// A formation without a quarterback-slot player, or none at all, still
// gives a loss of at least one yard.
TEST(SackLossTest, NoQuarterbackSlotPlayer) {
  for (const int formation : {0, 1}) {
    auto game = SackGame(1990, 50);
    game->offense.OffenseFormation = formation;
    game->Offense().offenseLineups[1][kQuarterbackSlot] = 0;
    SeedRandom(11);
    GameDraws draws;
    const int yards = ComputeSackYards(*game, "MEDIUM", draws);
    EXPECT_LE(yards, -1) << formation;
    EXPECT_GE(yards, -13) << formation;
  }
}

}  // namespace
}  // namespace fb

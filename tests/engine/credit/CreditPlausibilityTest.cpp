// The tackle credit on the teams of a generated 2017 league: short runs
// end in the arms of the front seven.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/TackleSample.h"

namespace fb {
namespace {

TEST(CreditPlausibility, LinemenAndLinebackersMakeMostTacklesOnShortRuns) {
  test::PreparedLeague league;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  GameEnvironment& env = league.Env();
  SeedRandom(2017);
  const test::TackleShares shares = test::SampleShortRunTackles(*game, env, 10000);
  EXPECT_EQ(shares.nobody, 0);
  EXPECT_GE(shares.byFront, 7000);
}

}  // namespace
}  // namespace fb

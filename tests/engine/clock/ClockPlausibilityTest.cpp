// The clock on the teams of a generated 2017 league: over many ordinary
// plays the seconds a play takes plus the seconds that run off before the
// next snap have to look like a game of that era.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedClockPlays.h"

namespace fb {
namespace {

TEST(ClockPlausibility, AnOrdinaryPlayAndItsRunoffTakeAboutHalfAMinute) {
  test::PreparedLeague league;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(league.LoadFirstSnap(*game));
  GameEnvironment& env = league.Env();
  SeedRandom(2017);
  test::ScriptedClockPlays plays(2017);
  constexpr int kPlays = 1000;
  long total = 0;
  for (int i = 0; i < kPlays; ++i) total += plays.Play(*game, env);
  const double mean = static_cast<double>(total) / kPlays;
  EXPECT_GE(mean, 22);
  EXPECT_LE(mean, 38);
}

}  // namespace
}  // namespace fb

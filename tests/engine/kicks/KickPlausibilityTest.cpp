// A thousand kicks of each kind on the demo league through the real drivers
// and the engine's phases, against the era they are played in.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedKicks.h"

namespace fb {
namespace {

constexpr std::uint8_t kNormalPenaltyFrequency = 10;
// A league of a whole season: the players of a shorter one keep the totals
// of a whole season, so they would return and kick more a game than any
// player of the era.
constexpr int kFullSeasonTeams = 10;
constexpr long kKicks = 1000;

// The demo league's teams 1 and 2, both coached by the computer, nobody
// watching; flags at the league's own frequency and any snap handed over by
// a kick played with the engine's phases.
struct RealKicks {
  RealKicks() : league(kFullSeasonTeams) {
    league.rules.PenaltyFrequency = kNormalPenaltyFrequency;
    league.environment.snap = &league.environment.engineSnap;
    loaded = league.LoadFirstSnap(*game);
    game->modes.InstantMode = true;
    prepared = std::make_unique<Game>(*game);
  }
  GameEnvironment& Env() { return league.environment.Env(); }

  test::PreparedLeague league;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  // The game as loaded: each kind of kick is kicked in a fresh game, so no
  // kicker carries the tally of another thousand kicks into it.
  std::unique_ptr<Game> prepared;
  bool loaded = false;
};

// The league is built once for the suite: building it takes far longer
// than the kicks.
class KickPlausibility : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kicks_ = std::make_unique<RealKicks>(); }
  static void TearDownTestSuite() { kicks_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(kicks_->loaded);
    *kicks_->game = *kicks_->prepared;
    SeedRandom(2017);
  }

  static test::KickFigures Kick(test::KickFigures (*run)(Game&, GameEnvironment&, long)) {
    return run(*kicks_->game, kicks_->Env(), kKicks);
  }

  static inline std::unique_ptr<RealKicks> kicks_;
};

// The 2017 row: 21.6 yards a kickoff return, 45.6 a punt, 8.2 a punt
// return.
TEST_F(KickPlausibility, AThousandDeepKickoffsAreReturnedAsInTheEra) {
  const test::KickFigures f = Kick(test::RunScriptedKickoffs);
  // Most deep kicks come down in the end zone and are downed there; the
  // mean is of the ones run back, as a season's is.
  EXPECT_GE(f.returns, 30) << "too few returns to measure";
  EXPECT_GE(f.MeanReturn(), 15.0);
  EXPECT_LE(f.MeanReturn(), 30.0);
}

TEST_F(KickPlausibility, AThousandPuntsFromTheOwnThirtyTravelAndAreReturnedAsInTheEra) {
  const test::KickFigures f = Kick(test::RunScriptedPunts);
  EXPECT_GT(f.punts, 900) << "many punts never left the punter's foot";
  EXPECT_GT(f.returns, 300) << "few punts were returned";
  EXPECT_GE(f.MeanGrossPunt(), 38.0);
  EXPECT_LE(f.MeanGrossPunt(), 52.0);
  EXPECT_GE(f.MeanReturn(), 4.0);
  EXPECT_LE(f.MeanReturn(), 13.0);
}

TEST_F(KickPlausibility, MostOfAThousandThirtyTwoYardFieldGoalsAreGood) {
  const test::KickFigures f = Kick(test::RunScriptedFieldGoals);
  EXPECT_GT(f.attempts, 900) << "many kicks were never tried";
  EXPECT_GE(f.PercentGood(), 70.0);
  EXPECT_LE(f.PercentGood(), 98.0);
}

TEST_F(KickPlausibility, AtLeastFourInFiveOfAThousandKickedTriesAreGood) {
  const test::KickFigures f = Kick(test::RunScriptedTries);
  EXPECT_GT(f.attempts, 900) << "many tries were never kicked";
  EXPECT_GE(f.PercentGood(), 80.0);
}

}  // namespace
}  // namespace fb

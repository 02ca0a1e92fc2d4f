/*
 * Checks which play box follows a play and where the ball is spotted for it. A fixture holds one
 * game in a known state after an ordinary run; a case alters the few fields it is about and then
 * calls SetNextPlayBox or, for overtime placement on its own, PlaceOvertimePossession. Both change
 * the game in place, so the results are read back from its situation, modes and period. The
 * environment supplies the league rules that decide how overtime is played.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/snap/NextPlayBox.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {
namespace {

// A run of 4 yards from the visitors' 40, second and 6, midway through the
// first quarter of a pro league with 15-minute quarters.
struct BoxFixture {
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();

  BoxFixture() {
    environment.rules.RulesYear = 2017;
    environment.rules.LeagueLevel = "P";
    environment.rules.QuarterMinutes = 15;
    // These fields hold the state after the run: the spot goes from 40 to 36, second down becomes
    // third and 6 yards to go become 2. A clock of 450 is half of the 15 * 60 = 900 seconds in a
    // quarter.
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 450;
    s.BallSpot = 36;
    s.Down = 3;
    s.YardsToGo = 2;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    // No case in the first table expects Defense, so a call that left the box alone would fail
    // there.
    s.PlayBoxState = PlayBoxCode::Defense;
    game->modes.InstantMode = true;
    game->offense.OffensivePlayCall = "DIVE";
  }

  bool Set() { return SetNextPlayBox(*game, environment.Env()); }
  void Place() { PlaceOvertimePossession(*game, environment.Env()); }
};

TEST(NextPlayBox, TheCallAndTheScoreSetTheBox) {
  struct Case {
    const char* name;
    std::function<void(Game&)> setUp;
    PlayBoxCode box;
    int ballSpot;
  };
  const std::vector<Case> cases = {
      {"plain run", [](Game&) {}, PlayBoxCode::Offense, 36},
      {"safety in the first quarter", [](Game& g) { g.snap.SafetyFlag = true; }, PlayBoxCode::Punt, 80},
      {"safety on a fake punt run",
       [](Game& g) {
         // The safety outranks the fake punt call: box and spot come out as for the plain safety.
         g.snap.SafetyFlag = true;
         g.offense.OffensivePlayCall = "FAKERUN";
       },
       PlayBoxCode::Punt, 80},
      {"start of a half", [](Game& g) { g.offense.OffensivePlayCall = "STARTHALF"; }, PlayBoxCode::Kickoff, 36},
      {"kickoff", [](Game& g) { g.offense.OffensivePlayCall = "KICKOFF"; }, PlayBoxCode::KickReturn, 36},
      {"fake field goal", [](Game& g) { g.offense.OffensivePlayCall = "FAKEPASS-HOLDER"; }, PlayBoxCode::Offense, 36},
      {"touchdown on a fake",
       [](Game& g) {
         g.offense.OffensivePlayCall = "FAKERUN-KICKER";
         g.situation.TouchdownFlag = true;
       },
       PlayBoxCode::ExtraPoint, 36},
      {"touchdown as the clock runs out",
       [](Game& g) {
         g.situation.TouchdownFlag = true;
         // A clock at zero would otherwise move the game to quarter 2, but the try comes first, so
         // the quarter is still 1 afterwards.
         g.situation.ClockSeconds = 0;
       },
       PlayBoxCode::ExtraPoint, 36},
  };
  for (const Case& c : cases) {
    BoxFixture f;
    c.setUp(*f.game);
    EXPECT_FALSE(f.Set()) << c.name;
    EXPECT_EQ(f.game->situation.PlayBoxState, c.box) << c.name;
    EXPECT_EQ(f.game->situation.BallSpot, c.ballSpot) << c.name;
    EXPECT_EQ(f.game->situation.Quarter, 1) << c.name;
    EXPECT_FALSE(f.game->modes.GameOver) << c.name;
  }
}

TEST(NextPlayBox, ASafetyInOvertimeEndsTheGameAtOnce) {
  BoxFixture f;
  f.game->situation.Quarter = 5;
  f.game->snap.SafetyFlag = true;
  EXPECT_TRUE(f.Set());
  EXPECT_TRUE(f.game->modes.GameOver);
  // Box and spot keep the fixture's values, where the same flag in the first quarter gives Punt
  // and 80: no free kick follows once the game is over.
  EXPECT_EQ(f.game->situation.PlayBoxState, PlayBoxCode::Defense);
  EXPECT_EQ(f.game->situation.BallSpot, 36);
}

TEST(NextPlayBox, APlayThatRunsOutTheQuarterEndsIt) {
  BoxFixture f;
  f.game->situation.ClockSeconds = 0;
  EXPECT_FALSE(f.Set());
  EXPECT_EQ(f.game->situation.Quarter, 2);
}

TEST(NextPlayBox, AnOvertimePeriodStartingWithAFullClockOpensWithAKickoffOutsideCollege) {
  for (const bool college : {false, true}) {
    BoxFixture f;
    f.environment.rules.LeagueLevel = college ? "C" : "P";
    f.game->situation.Quarter = 5;
    f.game->situation.ClockSeconds = 900;
    // The flag must be clear after the call in both leagues, even for college, where no kickoff
    // follows.
    f.game->period.HalfStarting = true;
    EXPECT_FALSE(f.Set());
    EXPECT_EQ(f.game->situation.PlayBoxState, college ? PlayBoxCode::Offense : PlayBoxCode::Kickoff) << college;
    EXPECT_FALSE(f.game->period.HalfStarting);
  }
}

TEST(NextPlayBox, AKickoffDueInSeriesOvertimeBecomesAScrimmageStart) {
  struct Case {
    const char* name;
    const char* level;
    int highSchool;
    int quarter;
    PlayBoxCode before;
    PlayBoxCode box;
    int ballSpot;
  };
  // The play box's placement rule: the high-school spot wins when both hold.
  const std::vector<Case> cases = {
      {"college overtime", "C", 0, 5, PlayBoxCode::Kickoff, PlayBoxCode::Offense, 25},
      {"high-school overtime", "P", 1, 6, PlayBoxCode::Kickoff, PlayBoxCode::Offense, 10},
      {"both", "C", 1, 5, PlayBoxCode::Kickoff, PlayBoxCode::Offense, 10},
      {"pro overtime", "P", 0, 5, PlayBoxCode::Kickoff, PlayBoxCode::Kickoff, 36},
      {"college fourth quarter", "C", 0, 4, PlayBoxCode::Kickoff, PlayBoxCode::Kickoff, 36},
      {"college try", "C", 0, 5, PlayBoxCode::ExtraPoint, PlayBoxCode::ExtraPoint, 36},
  };
  for (const Case& c : cases) {
    BoxFixture f;
    f.environment.rules.LeagueLevel = c.level;
    f.environment.rules.HighSchoolRules = static_cast<std::uint8_t>(c.highSchool);
    f.game->situation.Quarter = c.quarter;
    f.game->situation.PlayBoxState = c.before;
    f.Place();
    EXPECT_EQ(f.game->situation.PlayBoxState, c.box) << c.name;
    EXPECT_EQ(f.game->situation.BallSpot, c.ballSpot) << c.name;
    // Where the box stays as it was, a spot of 36 shows that the ball has not moved. Where it
    // changes, the fixture's third and 2 must have given way to a first and 10.
    if (c.box != c.before) {
      EXPECT_EQ(f.game->situation.Down, 1) << c.name;
      EXPECT_EQ(f.game->situation.YardsToGo, 10) << c.name;
    }
  }
}

}  // namespace
}  // namespace fb::test

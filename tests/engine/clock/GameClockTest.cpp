/*
 * Exercises RunOffGameClock, which takes a play's seconds off the clock, decides whether the clock
 * stops, and works out how many more seconds run off before the next snap at each tempo. A test
 * shapes the play in a ClockGame and then passes through the Clock helper, which starts the clock
 * and makes the call. Results are read from the situation, from the runoff figures in the game's
 * clock state and from the calls the host received. The random draws are shared global state, so
 * tests that compare runoffs seed or script them just before the call.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/clock/ClockFixture.h"
#include "engine/clock/GameClock.h"
#include "engine/stats/GameRecords.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// The clock running into the play, which takes `seconds` off `clockBefore`.
void Clock(test::ClockGame& c, int clockBefore, int seconds) {
  // The fixture starts with its clock stopped, so it is set running here; a stopped clock
  // afterwards is then the work of RunOffGameClock. These lines overwrite whatever clock the
  // play's set-up left behind.
  c.game->situation.ClockStopped = false;
  c.game->situation.ClockSeconds = clockBefore;
  c.game->drive.PlaySeconds = seconds;
  RunOffGameClock(*c.game, c.Env());
}

TEST(GameClock, WhatStopsTheClock) {
  struct Case {
    const char* name;
    std::function<void(test::ClockGame&)> play;
    bool stops;
  };
  // The limits are judged on the clock after the play, which takes 5 seconds: 130 leaves 125, or
  // 2:05, and 124 leaves 119, or 1:59. The inner lambda captures by copy because it outlives this
  // call's parameters.
  auto outOfBounds = [](int quarter, int clockBefore) {
    return [=](test::ClockGame& c) {
      c.Completion(8, 6);
      c.game->result.OutOfBounds = true;
      c.game->situation.Quarter = quarter;
      c.game->situation.ClockSeconds = clockBefore;
    };
  };
  const std::vector<Case> cases = {
      {"incomplete pass", [](test::ClockGame& c) { c.Incompletion(12); }, true},
      {"completion in bounds", [](test::ClockGame& c) { c.Completion(8, 6); }, false},
      {"run in bounds", [](test::ClockGame& c) { c.Run(4); }, false},
      {"out of bounds, 2:05 left in the half", outOfBounds(2, 130), false},
      {"out of bounds, 1:59 left in the half", outOfBounds(2, 124), true},
      {"out of bounds, 5:01 left in the game", outOfBounds(4, 306), false},
      {"out of bounds, 4:59 left in the game", outOfBounds(4, 304), true},
      {"out of bounds in overtime", outOfBounds(5, 304), true},
      {"out of bounds early in the game", outOfBounds(1, 600), false},
      {"out of bounds in a college league",
       [&](test::ClockGame& c) {
         // This is the early play from the row above, which leaves the clock running in the
         // fixture's pro league of 2017. The league level alone turns the answer round.
         outOfBounds(1, 600)(c);
         c.environment.rules.LeagueLevel = "C";
       },
       true},
      {"out of bounds under the rules of 1985",
       [&](test::ClockGame& c) {
         outOfBounds(1, 600)(c);
         c.environment.rules.RulesYear = 1985;
       },
       true},
      {"a foul", [](test::ClockGame& c) { c.game->penalty.FoulCategory = "DEF"; }, true},
      {"a punt", [](test::ClockGame& c) { c.game->result.PlayKind = kPlayKindPunt; }, true},
      {"a touchdown", [](test::ClockGame& c) { c.game->situation.TouchdownFlag = true; }, true},
      {"the defence took a fumble", [](test::ClockGame& c) { c.game->result.FumbleState = "D"; }, true},
      {"the offence kept its fumble", [](test::ClockGame& c) { c.game->result.FumbleState = "O"; }, false},
      {"a player has his bell rung",
       [](test::ClockGame& c) {
         c.game->injury.InjuryOnPlay = true;
         c.game->injury.InjurySeverity = "BELL-RUNG";
       },
       false},
      {"a player is hurt",
       [](test::ClockGame& c) {
         c.game->injury.InjuryOnPlay = true;
         c.game->injury.InjurySeverity = "SERIOUS";
       },
       true},
      {"an injury timeout charged after the play",
       [](test::ClockGame& c) { c.game->statMarks.InjuryTimeoutCharged = 1; }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ClockGame c;
    // Set before the play, so that the out-of-bounds rows can replace it with their own clock,
    // which the call to Clock then reads back.
    c.game->situation.ClockSeconds = 600;
    k.play(c);
    Clock(c, c.game->situation.ClockSeconds, 5);
    EXPECT_EQ(c.game->situation.ClockStopped, k.stops);
    const GameClockState& clock = c.game->clock;
    if (k.stops) {
      // A stopped clock must clear the figures for all tempos, or seconds from an earlier play
      // could run off before the next snap.
      EXPECT_EQ(clock.RunoffSeconds, (std::array<int, kTempoCount>{}));
      EXPECT_EQ(clock.RunoffHighBound, (std::array<double, kTempoCount>{}));
    } else {
      EXPECT_GT(clock.RunoffSeconds[0], 0);
    }
  }
}

// The play uses up the last 4 seconds. Positive penalty yards are against the defence, and in the
// second, fourth and fifth quarters they put one second back, so another snap is possible. An
// offensive foul, or a defensive one in the third quarter, leaves the clock at 0.
TEST(GameClock, AHalfCannotEndOnADefensiveFoul) {
  struct Case {
    const char* name;
    int quarter;
    int penaltyYards;
    int clockAfter;
  };
  const Case cases[] = {
      {"defensive foul, second quarter", 2, 5, 1},        {"defensive foul, fourth quarter", 4, 15, 1},
      {"defensive foul, first overtime period", 5, 5, 1}, {"offensive foul, second quarter", 2, -10, 0},
      {"defensive foul, third quarter", 3, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::ClockGame c;
    c.game->situation.Quarter = k.quarter;
    c.game->situation.Score = {0, 3, 10, 0, 0};
    c.Run(6);
    c.game->penalty.FoulCategory = k.penaltyYards > 0 ? "DEF" : "OFF";
    c.game->penalty.FlagOnPlay = true;
    c.game->penalty.PenaltyYards = k.penaltyYards;
    Clock(c, 4, 4);
    EXPECT_EQ(c.game->situation.ClockSeconds, k.clockAfter);
    EXPECT_TRUE(c.game->situation.ClockStopped);
  }
}

TEST(GameClock, ATimeoutStopsTheClockAndTakesNoTime) {
  test::ClockGame c;
  c.game->offense.OffensivePlayCall = "TIME-OFFENSE";
  // The 6 seconds handed in must be discarded: the clock stays at 300 and PlaySeconds itself is
  // reset to 0.
  Clock(c, 300, 6);
  EXPECT_TRUE(c.game->situation.ClockStopped);
  EXPECT_EQ(c.game->situation.ClockSeconds, 300);
  EXPECT_EQ(c.game->drive.PlaySeconds, 0);
}

// Pro league, play clock 40: the normal tempo's X lies in 15..37 and the
// drawn runoff within three seconds of it; late in the game X is 11 to 13
// seconds lower for the same draws. The slow tempo lets the play clock run
// to its last second.
TEST(GameClock, RunoffUntilTheNextSnap) {
  int unclamped = 0;
  test::ClockGame c;
  c.game->situation.Quarter = 4;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    c.Run(5);
    SeedRandom(seed);
    // With 5 seconds gone, 186 leaves 181 and 184 leaves 179, one on either side of three minutes.
    // The same seed before both calls gives them the same draws, so the difference between them
    // comes from the lateness alone.
    Clock(c, 186, 5);
    // A copy, because the second call overwrites the game's clock state; the later result can be a
    // reference.
    const GameClockState early = c.game->clock;
    SeedRandom(seed);
    Clock(c, 184, 5);
    const GameClockState& late = c.game->clock;

    // X itself is not stored, but the bounds lie three seconds either side of it, so it is their
    // midpoint. With X from 15 to 37, the runoff can span 12 to 40.
    const double x = (early.RunoffLowBound[0] + early.RunoffHighBound[0]) / 2;
    EXPECT_NEAR(early.RunoffHighBound[0] - early.RunoffLowBound[0], 6, 1e-9);
    EXPECT_GE(x, 15);
    EXPECT_LE(x, 37);
    EXPECT_GE(early.RunoffSeconds[0], x - 3);
    EXPECT_LE(early.RunoffSeconds[0], x + 3);
    EXPECT_GE(early.RunoffSeconds[0], 12);
    EXPECT_LE(early.RunoffSeconds[0], 40);
    // Where neither X met its limit.
    const double lateX = (late.RunoffLowBound[0] + late.RunoffHighBound[0]) / 2;
    // An early X held at 37 or a late one held at 15 has been cut off, and the gap between the two
    // would no longer show the full reduction.
    if (x < 37 && lateX > 15) {
      ++unclamped;
      EXPECT_GE(x - lateX, 11);
      EXPECT_LT(x - lateX, 13.5);
    }
    EXPECT_EQ(early.RunoffSeconds[2], 39);
    EXPECT_EQ(early.PlayClockSeconds, 40);
  }
  // Without this the comparison above could be skipped for nearly all seeds and the test would
  // still pass.
  EXPECT_GT(unclamped, 20);
  test::ClockGame college;
  college.environment.rules.LeagueLevel = "C";
  college.environment.rules.RulesYear = 2005;
  college.Run(2);
  Clock(college, 600, 5);
  EXPECT_EQ(college.game->clock.RunoffSeconds[2], 24);
  EXPECT_EQ(college.game->clock.PlayClockSeconds, 25);
}

// The runoff reads its draws in place from the batch when the batch holds
// enough of them, and draws them one by one otherwise (a script, a batch near
// its end): both take the same draws and come to the same runoff.
TEST(GameClock, RunoffDrawsReadInPlaceAreTheDrawsTakenOneByOne) {
  struct Case {
    const char* name;
    int quarter;
    int clockBefore;
    std::function<void(test::ClockGame&)> play;
  };
  const std::vector<Case> cases = {
      {"run early in the game", 1, 600, [](test::ClockGame& c) { c.Run(4); }},
      {"completion late in the half", 2, 150, [](test::ClockGame& c) { c.Completion(12, 9); }},
      {"out of bounds early", 1, 600,
       [](test::ClockGame& c) {
         c.Run(7);
         c.game->result.OutOfBounds = true;
       }},
      {"out of bounds late, with a substitution", 4, 400,
       [](test::ClockGame& c) {
         // Quarter four with 400 - 6 = 394 seconds left is still above the five-minute limit, so
         // out of bounds does not stop the clock and a runoff is drawn.
         c.Completion(6, 5);
         c.game->result.OutOfBounds = true;
         c.game->injury.InjurySubstitution = 1;
       }},
      {"college first down", 3, 500,
       [](test::ClockGame& c) {
         c.environment.rules.LeagueLevel = "C";
         c.Run(15);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      auto runoff = [&k](test::ClockGame& c) {
        c.game->situation.Quarter = k.quarter;
        k.play(c);
        Clock(c, k.clockBefore, 6);
        return c.game->clock;
      };
      // The first 60 draws of the seed are recorded and played back as a script, which forces the
      // one-by-one path. What the script has left tells how many draws the runoff took.
      SeedRandom(seed);
      std::vector<double> reals(60);
      for (double& r : reals) r = RandomReal();
      test::ClockGame scripted;
      std::size_t taken = 0;
      GameClockState oneByOne;
      {
        // The inner block ends the script before the second run, which has to draw from the seeded
        // generator again.
        ScopedRandomScript script(reals);
        oneByOne = runoff(scripted);
        taken = reals.size() - script.Remaining();
      }
      ASSERT_NE(oneByOne.RunoffSeconds[0], 0) << "the clock runs";
      test::ClockGame inPlace;
      // Seeding again rewinds the generator past the 60 recorded draws. It comes after the game is
      // built, so draws taken in building it could not shift the runoff's.
      SeedRandom(seed);
      const GameClockState read = runoff(inPlace);
      EXPECT_EQ(read.RunoffSeconds, oneByOne.RunoffSeconds) << "seed " << seed;
      EXPECT_EQ(read.RunoffLowBound, oneByOne.RunoffLowBound) << "seed " << seed;
      EXPECT_EQ(read.RunoffHighBound, oneByOne.RunoffHighBound) << "seed " << seed;
      // The next draw must be the first one the script left unused. This catches an in-place read
      // that gets the right runoff but moves the generator on by too many or too few draws.
      EXPECT_EQ(RandomReal(), reals[taken]) << "seed " << seed;
    }
  }
}

// A stopped clock runs nothing off, and passes over the draws its runoff
// figures would have taken: as many as a running clock takes in the same
// part of the game, with or without a stoppage for a change.
TEST(GameClock, AStoppedClockTakesTheDrawsOfARunningOne) {
  struct Case {
    const char* name;
    int quarter;
    int clockBefore;
    bool substitution;
  };
  const std::vector<Case> cases = {
      {"early in the game", 1, 600, false},
      {"late in the game", 4, 400, false},
      {"late in the half, with a substitution", 2, 150, true},
      {"early, with a substitution", 3, 500, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto drawsTaken = [&k](const std::function<void(test::ClockGame&)>& play, bool& stopped) {
      test::ClockGame c;
      c.game->situation.Quarter = k.quarter;
      play(c);
      c.game->injury.InjurySubstitution = k.substitution ? 1 : 0;
      const std::vector<double> reals(60, 0.5);
      ScopedRandomScript script(reals);
      Clock(c, k.clockBefore, 6);
      stopped = c.game->situation.ClockStopped;
      if (stopped) {
        EXPECT_EQ(c.game->clock.RunoffSeconds, (std::array<int, 3>{}));
        EXPECT_EQ(c.game->clock.RunoffLowBound, (std::array<double, 3>{}));
      }
      return reals.size() - script.Remaining();
    };
    // Both flags start at the opposite of what is expected, so the assertions hold only if the
    // lambda has really set them.
    bool runningStopped = true;
    bool incompletionStopped = false;
    const std::size_t running = drawsTaken([](test::ClockGame& c) { c.Run(4); }, runningStopped);
    const std::size_t stopped = drawsTaken([](test::ClockGame& c) { c.Incompletion(9); }, incompletionStopped);
    ASSERT_FALSE(runningStopped);
    ASSERT_TRUE(incompletionStopped);
    // Equal counts keep later draws in step, so whether a play stops the clock does not shift the
    // random numbers of the plays after it.
    EXPECT_EQ(stopped, running);
  }
}

TEST(GameClock, AZoomEndsAtItsTarget) {
  test::ClockGame c;
  Game& g = *c.game;
  g.situation.Quarter = 4;
  g.flow.ZoomTarget = "45";
  g.flow.SavedCoachControl = {' ', 'H', 'C', ' ', ' '};
  c.Run(3);
  // The clock goes from 52 to 46, one second above the target of 45, so the zoom goes on. The next
  // call takes that second and reaches it.
  Clock(c, 52, 6);
  EXPECT_EQ(g.flow.SecondsLeftInGame, 46);
  EXPECT_EQ(c.host.zoomEnds, 0);
  EXPECT_EQ(g.flow.ZoomTarget, "45");

  Clock(c, 46, 1);
  EXPECT_EQ(c.host.zoomEnds, 1);
  // The host must find instant mode already switched off when it is told. Its flag starts as true,
  // so a call that never came would fail here too.
  EXPECT_FALSE(c.host.instantAtZoomEnd);
  EXPECT_EQ(g.flow.ZoomTarget, "N");
  EXPECT_EQ(g.situation.CoachControl[1], 'H');
  EXPECT_EQ(g.situation.CoachControl[2], 'C');
  EXPECT_TRUE(g.modes.GameStarted);
  EXPECT_EQ(c.host.scoreboards, 1) << "the scoreboard shows once the game is watched again";
}

// In regulation the clock still finishes the last scoring line of a game
// that ended on a touchdown, once its try box is up.
TEST(GameClock, AGameOverOnItsTryHasItsScoringLineFinished) {
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over);
    test::ClockGame c;
    Game& g = *c.game;
    g.situation.Quarter = 4;
    g.situation.PlayBoxState = PlayBoxCode::ExtraPoint;
    g.situation.Score = {0, 17, 17, 0, 0};
    // The touchdown makes it 23-17, but its line does not carry the score until it is finished,
    // which here happens just when the game is over.
    AddScore(g, 1, 6, "Visitors        TD Runner 91 pass to Catcher");
    g.modes.GameOver = over;
    c.Run(4);
    Clock(c, 300, 5);
    const std::string& line = g.tables.ScoringSummaryLines.back();
    EXPECT_EQ(line.ends_with(" 23-17"), over) << line;
  }
}

TEST(GameClock, BookkeepingAfterThePlay) {
  test::ClockGame c;
  Game& g = *c.game;
  g.Side(1).team.abbreviation = "ABC";
  g.Side(2).team.abbreviation = "XYZ";
  g.situation.Score = {0, 10, 3, 0, 0};
  g.result.PlayKind = kPlayKindKickoff;
  g.kick.KickResult = "G";
  Clock(c, 125, 5);
  EXPECT_EQ(g.drive.DriveResultText, "Field Goal, ABC 10 XYZ 3");
  EXPECT_EQ(g.log.Row(1).Column(DriveGridColumn::Time), "2:00  ");
  EXPECT_EQ(g.log.Film(1).clockSeconds, 120);
  EXPECT_EQ(g.drive.ClockBeforePlay, 120);
  // It is the first quarter, so three quarters of 900 seconds are still to come on top of the 120
  // left in this one.
  EXPECT_EQ(g.flow.SecondsLeftInGame, 3 * 900 + 120);
  // The grid's clock: the minutes without a leading blank, the seconds
  // always in two digits; a third minute digit fills the column.
  for (const auto& [left, shown] : {std::pair<int, std::string_view>{610, "10:09 "}, {70, "1:09  "}, {10, "0:09  "},
                                    {1, "0:00  "}, {6000, "99:59 "}, {6001, "100:00"}}) {
    g.result.PlayKind = kPlayKindRun;
    Clock(c, left, 1);
    EXPECT_EQ(g.log.Row(1).Column(DriveGridColumn::Time), shown) << left;
  }

  // An interception on a long pass called at the snap from the own half
  // counts in both sets; from the opponent's half only in the second.
  for (int spot : {70, 40}) {
    // The helper comes first because it sets a medium call and an "X" result, which the next lines
    // replace with a long call and an interception.
    c.Incompletion(25);
    g.offense.OffensivePlayCall = "LONG";
    g.drive.PlayCallAtSnap = "LONG";
    g.result.PassResult = "I";
    g.situation.BallSpot = spot;
    Clock(c, 600, 6);
  }
  const PassDepthCounters& own = c.Env().tallies.passDepth.atSnapOwnHalf[4];
  const PassDepthCounters& all = c.Env().tallies.passDepth.asCalled[4];
  EXPECT_EQ(own.plays, 1);
  EXPECT_EQ(own.attempts, 1);
  EXPECT_EQ(own.interceptions, 1);
  EXPECT_EQ(all.plays, 2);
  EXPECT_EQ(all.interceptions, 2);
  EXPECT_EQ(all.completions, 0);
}

}  // namespace
}  // namespace fb

/*
 * Checks how the clock moves between two plays: time running off before the snap, an offence that
 * lets the clock run, and a side forced to call a timeout. Each test builds a StoppageGame, sets
 * the situation, calls one function with the game and its environment, then reads back the clock,
 * drive totals, told lines and drive grid. Side 1 has the ball, side 2 is the home team, and
 * per-side arrays are indexed by those numbers. Where chance decides, ScopedRandomScript supplies
 * the reals in order, so the order of the draws is tested as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/snap/PreSnapClock.h"
#include "engine/snap/StoppageFixture.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"

namespace fb {
namespace {

using test::RollOf;
using Lines = std::vector<std::string>;

// The run-off comes straight off the clock unless it would reach or cross 2:00 in a period that
// has a warning. Then the clock stops at 120 and the function returns true. From 2:30 a run-off of
// 40 would leave 1:50, so with a warning just 30 seconds are played, and without one the clock
// goes to 110.
TEST(PreSnapClock, TimeBetweenPlaysStopsAtTheTwoMinuteWarning) {
  struct Case {
    const char* name;
    int quarter;
    int clock;
    int runoff;
    const char* level;
    int highSchool;
    int clockAfter;
    int playSeconds;
    bool warning;
  };
  // The rows around 120 fix the boundary. One second from 121 lands exactly on 120 and counts as
  // the warning, while a clock already at 120 has passed it and runs on to 90. Period 5 has a
  // warning and period 8 has none; level C and high-school rules turn it off too.
  const Case cases[] = {
      {"2:30 in the second quarter", 2, 150, 40, "P", 0, 120, 30, true},
      {"2:30 in the first quarter", 1, 150, 40, "P", 0, 110, 40, false},
      {"2:30 in the fourth quarter", 4, 150, 40, "P", 0, 120, 30, true},
      {"2:30 in the first overtime period", 5, 150, 40, "P", 0, 120, 30, true},
      {"2:30 in the fourth overtime period", 8, 150, 40, "P", 0, 110, 40, false},
      {"2:30 in a college league", 2, 150, 40, "C", 0, 110, 40, false},
      {"2:30 under high-school rules", 2, 150, 40, "P", 1, 110, 40, false},
      {"2:01 left", 2, 121, 1, "P", 0, 120, 1, true},
      {"already at 2:00", 2, 120, 30, "P", 0, 90, 30, false},
      {"a run-off table of 0 still runs a second", 3, 300, 0, "P", 0, 299, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.Quarter = k.quarter;
    s.ClockSeconds = k.clock;
    c.environment.rules.LeagueLevel = k.level;
    c.environment.rules.HighSchoolRules = static_cast<std::uint8_t>(k.highSchool);
    // The table is indexed by tempo, and this game runs at tempo 0. An entry of 0 still costs one
    // second, so 300 becomes 299.
    c.game->clock.RunoffSeconds[0] = k.runoff;
    // A start other than zero shows that the seconds are added to the drive and do not replace its
    // total: the first row ends at 50 + 30 = 80.
    c.game->flow.DriveSeconds = 50;

    EXPECT_EQ(RunOffTimeBeforeSnap(*c.game, c.Env()), k.warning);
    EXPECT_EQ(s.ClockSeconds, k.clockAfter);
    EXPECT_EQ(c.game->drive.PlaySeconds, k.playSeconds);
    // ClockAtSnap is read after the run-off and ClockBeforePlay ahead of it, so the two differ by
    // PlaySeconds.
    EXPECT_EQ(c.game->drive.ClockAtSnap, k.clockAfter);
    EXPECT_EQ(c.game->drive.ClockBeforePlay, k.clock);
    EXPECT_EQ(c.game->drive.TwoMinuteWarningBeforeSnap, k.warning ? 1 : 0);
    EXPECT_EQ(c.game->flow.DriveSeconds, 50 + k.playSeconds);
    EXPECT_DOUBLE_EQ(c.game->tables.TimeOfPossession[1], k.playSeconds);
    EXPECT_EQ(s.ClockStopped, k.warning);
    // The warning uses up a row of the drive grid, which moves the count from 1 to 2. A plain
    // run-off leaves the current row for the play still to come.
    EXPECT_EQ(s.DriveGridRowCount, k.warning ? 2 : 1);
  }
}

// Follows one warning through everything it touches: 150 less 40 crosses 2:00, so the snap is
// replaced, and the text, the grid, the tempo and the traces must all agree that no play was run.
TEST(PreSnapClock, TheWarningIsToldAndLoggedInPlaceOfTheSnap) {
  test::StoppageGame c;
  GameSituation& s = c.game->situation;
  s.Quarter = 4;
  s.ClockSeconds = 150;
  s.Tempo = 1;
  // Tempo 1 reads entry 1, so the 40 has to stand there; a value in entry 0 would not be used for
  // this snap.
  c.game->clock.RunoffSeconds[1] = 40;

  ASSERT_TRUE(RunOffTimeBeforeSnap(*c.game, c.Env()));
  EXPECT_EQ(c.Lines(), (Lines{"Fixture City won't get a play off", "Two Minute Warning"}));
  // Lines are counted from 1. The last line told has a pause of 99 and the one before it 101, the
  // same pair as when a period runs out.
  EXPECT_EQ(c.PauseOf(1), 101);
  EXPECT_EQ(c.PauseOf(2), 99);
  EXPECT_EQ(c.game->marks.PeriodEndText, " , two minute warning");
  EXPECT_EQ(c.Column(DriveGridColumn::ResultText), "FXC Two Minute Warning");
  // No formation was lined up for a play, so both codes stay blank in the row that holds the
  // warning.
  EXPECT_EQ(c.Column(DriveGridColumn::OffenseFormationCode), "");
  EXPECT_EQ(c.Column(DriveGridColumn::DefenseFormationCode), "");
  EXPECT_EQ(c.game->result.SnapReplaced, 1);
  // This is set for the warning as well as for a real period end, although the clock still stands
  // at 120. Code that reads it cannot take it to mean that the clock is at zero.
  EXPECT_EQ(c.game->drive.PeriodEndedBeforeSnap, 1);
  EXPECT_EQ(s.Tempo, 0);
  // The run-off entries and their high bounds are zeroed in full, so the 40 set above cannot be
  // charged again to the next play.
  EXPECT_EQ(c.game->clock.RunoffSeconds, (std::array<int, kTempoCount>{}));
  EXPECT_EQ(c.game->clock.RunoffHighBound, (std::array<double, kTempoCount>{}));
  EXPECT_EQ(c.game->log.PlayOffenseSideTrace[1], 1);
  EXPECT_EQ(c.game->log.PlayKindTrace[1], kPlayKindRun);
}

// With 20 seconds left and a run-off of 35 the clock stops at 0 and the play is charged 20, not
// 35. The warning flag stays 0 because the clock started below 2:00.
TEST(PreSnapClock, TheTimeBetweenPlaysRunsThePeriodOut) {
  struct Case {
    const char* name;
    int quarter;
    int tempo;
    int homeScore;
    Lines lines;
    const char* result;
    const char* periodEndText;
  };
  // Tempo changes the wording, and tempo 1 also tells a line of its own first, which makes three
  // lines. The fourth quarter is "Game Over" at 7 to 0 but ends like an ordinary quarter when the
  // score is level. Among these rows the half alone leaves a PeriodEndText.
  const Case cases[] = {
      {"first quarter", 1, 0, 0, {"Fixture City won't get a play off", "end of the quarter"}, "FXC End Quarter", ""},
      {"a hurry-up offence",
       3,
       1,
       0,
       {"hurrying up", "Fixture City can't get a play off", "end of the quarter"},
       "FXC End Quarter",
       ""},
      {"a slow offence", 3, 2, 0, {"Fixture City won't run a play", "end of the quarter"}, "FXC End Quarter", ""},
      {"the half",
       2,
       0,
       0,
       {"Fixture City won't get a play off", "end of the half"},
       "FXC End Quarter",
       " , end of the first half"},
      {"the game with a winner", 4, 0, 7, {"Fixture City won't get a play off", "Game Over"}, "FXC Game Over", ""},
      {"the fourth quarter level",
       4,
       0,
       0,
       {"Fixture City won't get a play off", "end of the quarter"},
       "FXC End Quarter",
       ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.Quarter = k.quarter;
    s.ClockSeconds = 20;
    s.Tempo = k.tempo;
    s.Score[2] = k.homeScore;
    // The same 35 at each tempo makes the clock result equal in all rows, so tempo can affect
    // nothing but the wording.
    c.game->clock.RunoffSeconds = {35, 35, 35};

    ASSERT_TRUE(RunOffTimeBeforeSnap(*c.game, c.Env()));
    EXPECT_EQ(s.ClockSeconds, 0);
    EXPECT_EQ(c.game->drive.PlaySeconds, 20);
    EXPECT_EQ(c.game->drive.TwoMinuteWarningBeforeSnap, 0);
    EXPECT_EQ(c.Lines(), k.lines);
    // The position is worked out from the number of lines, since the hurry-up row tells three and
    // the others two.
    EXPECT_EQ(c.PauseOf(static_cast<int>(k.lines.size())), 99);
    EXPECT_EQ(c.PauseOf(static_cast<int>(k.lines.size()) - 1), 101);
    EXPECT_EQ(c.Column(DriveGridColumn::ResultText), k.result);
    EXPECT_EQ(c.game->marks.PeriodEndText, k.periodEndText);
    EXPECT_EQ(c.game->drive.PeriodEndedBeforeSnap, 1);
  }
}

// LetClockRun picks its target from the clock: above 120 it runs down to 120, at 120 or below it
// runs to 0. The first-quarter row goes from 600 to 120 and is charged 480 seconds; the row at
// exactly 2:00 runs all the way out.
TEST(PreSnapClock, NoPlayRunsTheClockToTheWarningOrOut) {
  struct Case {
    const char* name;
    int quarter;
    int clock;
    double draw;
    int clockAfter;
    int playSeconds;
    Lines lines;
    const char* result;
  };
  // One draw of 10 chooses the wording. Above 2:00 a 3 has the offence wait, told in one line,
  // while a 4 says that no play is run and tells the warning as a second line.
  const Case cases[] = {
      {"2:05, waiting",
       2,
       125,
       RollOf(3, 10),
       120,
       5,
       {"they'll wait for the two minute warning"},
       "FXC Two Minute Warning"},
      {"2:05, no play",
       4,
       125,
       RollOf(4, 10),
       120,
       5,
       {"Fixture City won't run a play", "two minute warning"},
       "FXC Two Minute Warning"},
      {"10:00 in the first quarter",
       1,
       600,
       RollOf(1, 10),
       120,
       480,
       {"they'll wait for the two minute warning"},
       "FXC Two Minute Warning"},
      {"1:59 in the third quarter",
       3,
       119,
       RollOf(3, 10),
       0,
       119,
       {"Fixture City will let the clock run out"},
       "FXC End Quarter"},
      {"1:59 in the fourth quarter",
       4,
       119,
       RollOf(10, 10),
       0,
       119,
       {"Fixture City won't run a play"},
       "FXC End Quarter"},
      {"2:00 in the second quarter",
       2,
       120,
       RollOf(10, 10),
       0,
       120,
       {"Fixture City will let the half end"},
       "FXC End Quarter"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.Quarter = k.quarter;
    s.ClockSeconds = k.clock;
    s.Tempo = 1;
    c.game->offense.OffensivePlayCall = "NO-PLAY";
    // Two blitzers and a crashing line are set so that the checks below can see both undone; no
    // rush may be left over from a play that was never run.
    c.game->defense.BlitzerCount = 2;
    c.game->defense.LinePlay = "CRASH";
    const double draws[] = {k.draw};
    ScopedRandomScript script(draws);

    LetClockRun(*c.game, c.Env());
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(s.ClockSeconds, k.clockAfter);
    EXPECT_EQ(c.game->drive.PlaySeconds, k.playSeconds);
    EXPECT_EQ(c.game->drive.ClockAtSnap, k.clockAfter);
    EXPECT_TRUE(s.ClockStopped);
    EXPECT_EQ(s.Tempo, 0);
    EXPECT_EQ(c.game->defense.BlitzerCount, 0);
    EXPECT_EQ(c.game->defense.LinePlay, "NORMAL");
    EXPECT_EQ(c.Lines(), k.lines);
    // Two lines mean the warning was told separately, and then PeriodEndText carries it too. In
    // the one-line rows it stays empty, even where the clock stops at 120.
    EXPECT_EQ(c.game->marks.PeriodEndText, k.lines.size() == 2 ? " , two minute warning" : "");
    EXPECT_EQ(c.Column(DriveGridColumn::ResultText), k.result);
    EXPECT_EQ(c.Column(DriveGridColumn::OffenseCode), "No Play");
    // Stopping at the warning clears the run-off table, while running the clock out leaves the
    // game's starting 35 in entry 0.
    EXPECT_EQ(c.game->clock.RunoffSeconds[0], k.clockAfter > 0 ? 0 : 35);
  }
}

// The draws of a forced timeout: the chance, the late-game draw, then for a
// timeout taken the rest.
std::vector<double> ForcedDraws(int chance, int odds, int late, std::vector<double> rest = {}) {
  // The late-game draw has to be in the script even early in a game, because it is taken there as
  // well and would otherwise use up the next real.
  std::vector<double> draws = {RollOf(chance, odds), RollOf(late, 4)};
  draws.insert(draws.end(), rest.begin(), rest.end());
  return draws;
}

TEST(PreSnapClock, AConfusedOffenceIsForcedToCallTime) {
  test::StoppageGame c;
  GameSituation& s = c.game->situation;
  s.Quarter = 3;
  s.ClockSeconds = 400;
  c.game->flow.DriveSeconds = 10;
  // Here 1 of 100 hits, 4 of 4 passes the late-game test that applies in the third quarter, 5 of
  // 10 picks "time called by", and 1 of 3 adds the remark about what he saw.
  const auto draws = ForcedDraws(1, 100, 4, {RollOf(5, 10), RollOf(1, 3)});
  ScopedRandomScript script(draws);

  ASSERT_TRUE(ForceOffenseTimeout(*c.game, c.Env()));
  EXPECT_EQ(script.Remaining(), 0u);
  // A forced timeout keeps the clock from before the seconds ran, 400, whereas
  // RunOffTimeBeforeSnap stores the value after them. The 35 seconds then leave 365.
  EXPECT_EQ(c.game->drive.ClockAtSnap, 400);
  EXPECT_EQ(c.game->drive.PlaySeconds, 35);
  EXPECT_EQ(s.ClockSeconds, 365);
  EXPECT_EQ(c.game->flow.DriveSeconds, 45);
  EXPECT_EQ(s.TimeoutsLeft[1], 2);
  EXPECT_EQ(s.TimeoutCalled[1], 1);
  EXPECT_EQ(s.TimeoutsLeft[2], 3);
  EXPECT_EQ(c.game->offense.OffensivePlayCall, "TIME-OFFENSE");
  EXPECT_TRUE(s.ClockStopped);
  EXPECT_EQ(c.game->result.SnapReplaced, 1);
  EXPECT_EQ(c.Lines(), (Lines{"1st and 10 at the 30", "time called by Archer", "Archer saw something he didn't like"}));
  // The first code is the side with the ball and the second the side that called time; a defence
  // timeout gives "FXC HOM Timeout".
  EXPECT_EQ(c.Column(DriveGridColumn::ResultText), "FXC FXC Timeout");
  EXPECT_EQ(s.DriveGridRowCount, 2);
}

TEST(PreSnapClock, TheForcedOffenceLineFollowsTheDrawAndTheAlignment) {
  struct Case {
    int pick;
    int alignment;
    int tempo;
    Lines lines;
  };
  // With alignment 0 the draw of 10 picks the verb: 3 is forced, 7 calls, 8 takes. With alignment
  // 5 the team is named in place of the player, and the same 8 gives the forced wording.
  const Case cases[] = {
      {3, 0, 0, {"1st and 10 at the 30", "Archer is forced to call time"}},
      {7, 0, 0, {"1st and 10 at the 30", "Archer calls a timeout"}},
      {8, 0, 1, {"1st and 10 at the 30", "hurrying up", "Archer takes a timeout"}},
      {8, 5, 0, {"1st and 10 at the 30", "Fixture City is forced to call time"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pick * 10 + k.alignment);
    test::StoppageGame c;
    c.game->situation.Tempo = k.tempo;
    c.game->offense.OffenseAlignment = k.alignment;
    // The extra remark is drawn for, but not told, when the team is confused.
    const auto draws = ForcedDraws(1, 100, 4, {RollOf(k.pick, 10), k.alignment > 3 ? RollOf(1, 3) : RollOf(2, 3)});
    ScopedRandomScript script(draws);
    ASSERT_TRUE(ForceOffenseTimeout(*c.game, c.Env()));
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(c.Lines(), k.lines);
    // The seconds charged follow the tempo: 12 when hurrying up, 35 otherwise.
    EXPECT_EQ(c.game->drive.PlaySeconds, k.tempo == 1 ? 12 : 35);
  }
}

TEST(PreSnapClock, ForcedTimeoutsAreVetoedWhereTheyWouldCost) {
  struct Case {
    const char* name;
    std::function<void(test::StoppageGame&)> set;
    bool taken;
  };
  // The first row is granted, and the others depart from it. In the second and fourth quarters 179
  // seconds is refused, and 181 in the fourth is allowed. In the first quarter both 601 and 59 are
  // refused.
  const std::vector<Case> cases = {
      {"a plain snap", [](test::StoppageGame&) {}, true},
      {"no timeout left", [](test::StoppageGame& c) { c.game->situation.TimeoutsLeft[1] = 0; }, false},
      {"fourth down", [](test::StoppageGame& c) { c.game->situation.Down = 4; }, false},
      {"2:59 in the fourth quarter",
       [](test::StoppageGame& c) {
         c.game->situation.Quarter = 4;
         c.game->situation.ClockSeconds = 179;
       },
       false},
      {"3:01 in the fourth quarter",
       [](test::StoppageGame& c) {
         c.game->situation.Quarter = 4;
         c.game->situation.ClockSeconds = 181;
       },
       true},
      {"2:59 in the second quarter",
       [](test::StoppageGame& c) {
         c.game->situation.Quarter = 2;
         c.game->situation.ClockSeconds = 179;
       },
       false},
      {"more than 10 minutes in the first quarter", [](test::StoppageGame& c) { c.game->situation.ClockSeconds = 601; },
       false},
      {"0:59 in the first quarter", [](test::StoppageGame& c) { c.game->situation.ClockSeconds = 59; }, false},
      {"a timeout already called", [](test::StoppageGame& c) { c.game->situation.TimeoutCalled[1] = 1; }, false},
      {"the clock stopped", [](test::StoppageGame& c) { c.game->situation.ClockStopped = true; }, false},
      {"a kneel-down", [](test::StoppageGame& c) { c.game->offense.OffensivePlayCall = "QBKNEEL"; }, false},
      {"a fake", [](test::StoppageGame& c) { c.game->offense.OffensivePlayCall = "FAKERUN"; }, false},
      {"a slow offence", [](test::StoppageGame& c) { c.game->situation.Tempo = 2; }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    k.set(c);
    // Read after the row's change, because several rows move the clock themselves.
    const int clock = c.game->situation.ClockSeconds;
    // The chance and the late-game draw both succeed here, so a refusal can come from nothing but
    // the veto under test.
    const auto draws = ForcedDraws(1, 100, 4, {RollOf(1, 10), RollOf(3, 3)});
    ScopedRandomScript script(draws);
    EXPECT_EQ(ForceOffenseTimeout(*c.game, c.Env()), k.taken);
    // The chance and the late-game draw are taken whatever the vetoes say.
    EXPECT_EQ(script.Remaining(), k.taken ? 0u : 2u);
    if (!k.taken) {
      EXPECT_EQ(c.game->situation.ClockSeconds, clock);
      // Side 2 is checked because one row sets side 1's flag itself.
      EXPECT_EQ(c.game->situation.TimeoutCalled[2], 0);
      EXPECT_EQ(c.game->situation.DriveGridRowCount, 1);
    }
  }
}

TEST(PreSnapClock, TheForcedTimeoutsChances) {
  struct Case {
    const char* name;
    int audibleOffered;
    int quarter;
    double chance;
    int late;
    bool taken;
  };
  // An offered audible doubles the chance from 1 in 100 to 1 in 50. In the first quarter a
  // late-game draw of 1 does no harm, but in the third a 3 refuses the timeout although the chance
  // came up.
  const Case cases[] = {
      {"1 in 100", 0, 1, RollOf(1, 100), 1, true},
      {"2 in 100", 0, 1, RollOf(2, 100), 4, false},
      {"1 in 50 after an audible was offered", 1, 1, RollOf(1, 50), 1, true},
      {"late in the game the draw of 4 must give 4", 0, 3, RollOf(1, 100), 3, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    c.game->situation.Quarter = k.quarter;
    c.game->offense.AudibleOffered = k.audibleOffered;
    const std::vector<double> draws = {k.chance, RollOf(k.late, 4), RollOf(1, 10), RollOf(3, 3)};
    ScopedRandomScript script(draws);
    EXPECT_EQ(ForceOffenseTimeout(*c.game, c.Env()), k.taken);
  }
}

TEST(PreSnapClock, AConfusedDefenceIsForcedToCallTime) {
  test::StoppageGame c;
  GameSituation& s = c.game->situation;
  s.ClockSeconds = 500;
  s.PlayBoxState = PlayBoxCode::Defense;
  // The defence takes three draws, not four: the last, of 35, is the number of seconds run before
  // time is called, so 9 takes the clock from 500 to 491. No draw is spent on wording.
  const auto draws = ForcedDraws(1, 100, 4, {RollOf(9, 35)});
  ScopedRandomScript script(draws);

  ASSERT_TRUE(ForceDefenseTimeout(*c.game, c.Env()));
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(c.game->defense.DefensivePlayCall, "TIME-DEFENSE");
  EXPECT_EQ(c.game->drive.ClockAtSnap, 500);
  EXPECT_EQ(c.game->drive.PlaySeconds, 9);
  EXPECT_EQ(s.ClockSeconds, 491);
  EXPECT_TRUE(s.ClockStopped);
  EXPECT_EQ(s.TimeoutsLeft[2], 2);
  EXPECT_EQ(s.TimeoutCalled[2], 1);
  EXPECT_EQ(s.TimeoutsLeft[1], 3);
  // The play box was on the defence and must be back on the offence, which chooses again after the
  // timeout.
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_EQ(c.Lines(), (Lines{"1st and 10 at the 30", "Home Town calls time (2 remaining)"}));
  EXPECT_EQ(c.PauseOf(2), 1);
  EXPECT_EQ(c.Column(DriveGridColumn::ResultText), "FXC HOM Timeout");
}

// A timeout already called by side 2 refuses a second one, yet both opening draws are still used
// up. The timeouts and the clock keep their starting values, 3 and 600.
TEST(PreSnapClock, AForcedDefenceTimeoutHasItsOwnVetoes) {
  test::StoppageGame c;
  c.game->situation.TimeoutCalled[2] = 1;
  const auto draws = ForcedDraws(1, 100, 4);
  ScopedRandomScript script(draws);
  EXPECT_FALSE(ForceDefenseTimeout(*c.game, c.Env()));
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(c.game->situation.TimeoutsLeft[2], 3);
  EXPECT_EQ(c.game->situation.ClockSeconds, 600);
}

}  // namespace
}  // namespace fb

/*
 * Checks what a timeout between plays does to the clock, the timeouts left, the narration and the
 * drive grid, and when the defence is offered one. A case starts from a new StoppageGame with side
 * 1 on offence and side 2 on defence, changes a few fields, calls one function and reads the state
 * back. Where seconds may be drawn, a ScopedRandomScript supplies the draw, and its Remaining
 * count shows whether it was used. The host in the fixture answers for a computer coach and
 * records which sides were asked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/snap/SnapTimeouts.h"
#include "engine/snap/StoppageFixture.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"

namespace fb {
namespace {

using test::RollOf;
using Lines = std::vector<std::string>;

TEST(SnapTimeouts, TheDefenceTimeoutRunsAFewSecondsFirst) {
  struct Case {
    const char* name;
    int clock;
    int draw;
    int clockAfter;
  };
  // The drawn seconds come off the clock, but the runoff has limits. From 125 a draw of 8 would
  // reach 117 and is held at 121, and a clock already at 121 stays there. At 6 seconds a draw of 9
  // leaves 1, while a draw of exactly 6 leaves 0.
  const Case cases[] = {
      {"10:00", 600, 10, 590},
      {"2:05 with a draw of 8 stops at 2:01", 125, 8, 121},
      {"2:01 runs nothing", 121, 3, 121},
      {"0:06 with a draw of 9", 6, 9, 1},
      {"0:06 with a draw of 6", 6, 6, 0},
      {"an untimed down at 0:00", 0, 4, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.ClockSeconds = k.clock;
    // Tempo, the play box and the cancelled play start at values the timeout must change, so the
    // checks below cannot pass on defaults.
    s.Tempo = 1;
    s.PlayBoxState = PlayBoxCode::Defense;
    c.game->defense.DefensivePlayCall = "TIME-DEFENSE";
    c.game->snap.CanceledPlay = 1;
    const double draws[] = {RollOf(k.draw, 10)};
    ScopedRandomScript script(draws);

    TakeDefenseTimeoutAfterRunoff(*c.game, c.Env());
    // The draw is taken even when no time can run, as at 2:01 and 0:00.
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(s.ClockSeconds, k.clockAfter);
    EXPECT_EQ(c.game->drive.PlaySeconds, k.clock - k.clockAfter);
    // The clock at the snap is the one before the runoff, and the seconds run count as the
    // offence's possession.
    EXPECT_EQ(c.game->drive.ClockAtSnap, k.clock);
    EXPECT_DOUBLE_EQ(c.game->tables.TimeOfPossession[1], k.clock - k.clockAfter);
    EXPECT_TRUE(s.ClockStopped);
    EXPECT_EQ(s.Tempo, 0);
    EXPECT_EQ(s.TimeoutsLeft[2], 2);
    EXPECT_EQ(s.TimeoutCalled[2], 1);
    EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Offense);
    EXPECT_EQ(c.game->snap.CanceledPlay, 0);
    EXPECT_EQ(c.Lines(), (Lines{"Home Town calls time (2 remaining)"}));
    EXPECT_EQ(c.Column(DriveGridColumn::ResultText), "FXC HOM Timeout");
    EXPECT_EQ(c.Column(DriveGridColumn::OffenseFormationCode), "");
    EXPECT_EQ(c.Column(DriveGridColumn::DefenseFormationCode), "");
  }
}

TEST(SnapTimeouts, TheLastTimeoutReadsNoneRemaining) {
  test::StoppageGame c;
  c.game->situation.TimeoutsLeft[2] = 1;
  const double draws[] = {RollOf(2, 10)};
  ScopedRandomScript script(draws);
  TakeDefenseTimeoutAfterRunoff(*c.game, c.Env());
  // The number told is what is left after the charge, so the last timeout reads 0 and not 1.
  EXPECT_EQ(c.Lines(), (Lines{"Home Town calls time (0 remaining)"}));
}

// Whoever asks, a side without a timeout, or that has just called one, is
// charged nothing and no time runs.
TEST(SnapTimeouts, ARefusedTimeoutChargesNothingAndRunsNoTime) {
  struct Case {
    const char* name;
    int side;
    int left;
    int called;
    std::function<void(test::StoppageGame&)> take;
  };
  const auto defenseAfterRunoff = [](test::StoppageGame& c) { TakeDefenseTimeoutAfterRunoff(*c.game, c.Env()); };
  const auto offense = [](test::StoppageGame& c) { TakeOffenseTimeout(*c.game, c.Env()); };
  const auto defense = [](test::StoppageGame& c) { TakeDefenseTimeout(*c.game, c.Env()); };
  const std::vector<Case> cases = {
      {"TIME-DEFENSE without a timeout", 2, 0, 0, defenseAfterRunoff},
      {"TIME-DEFENSE after a timeout", 2, 2, 1, defenseAfterRunoff},
      {"TIME-OFFENSE without a timeout", 1, 0, 0, offense},
      {"TIME-OFFENSE after a timeout", 1, 2, 1, offense},
      {"the time option without a timeout", 2, 0, 0, defense},
      {"the time option after a timeout", 2, 2, 1, defense},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.TimeoutsLeft[k.side] = k.left;
    s.TimeoutCalled[k.side] = k.called;
    // A choice of 20 seconds is left waiting, so a refused timeout that still ran time would show
    // as a clock below 600.
    c.game->marks.TimeoutRunoffChoice = 20;
    const double draws[] = {RollOf(5, 10)};
    ScopedRandomScript script(draws);

    k.take(c);
    // The scripted draw is untouched, so the refusal comes before any seconds are drawn.
    EXPECT_EQ(script.Remaining(), 1u);
    EXPECT_EQ(s.TimeoutsLeft[k.side], k.left);
    EXPECT_EQ(s.ClockSeconds, 600);
    EXPECT_EQ(c.game->drive.PlaySeconds, 0);
    EXPECT_FALSE(s.ClockStopped);
    EXPECT_EQ(s.DriveGridRowCount, 1);
    EXPECT_EQ(c.game->marks.TimeoutTakenThisStop, 0);
  }
}

TEST(SnapTimeouts, TheOffenceLetsItsChosenSecondsRunFirst) {
  struct Case {
    const char* name;
    char coach;
    int clock;
    int choice;
    int clockAfter;
    const char* line;
  };
  const Case cases[] = {
      {"Call Time Now at 0:08", 'H', 8, 0, 8, "Fixture City calls time (2 remaining)"},
      {"a human letting 20 seconds run", 'H', 300, 20, 280, "Fixture City calls time (2 remaining)"},
      {"a computer running the clock down to 0:03", 'C', 30, 27, 3, "FXC calls time with 3 seconds remaining"},
      {"a computer calling at once", 'C', 30, 0, 30, "Fixture City calls time (2 remaining)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.CoachControl[1] = k.coach;
    s.ClockSeconds = k.clock;
    c.game->offense.OffensivePlayCall = "TIME-OFFENSE";
    // The seconds are chosen beforehand, not drawn: 300 with a choice of 20 gives 280, and 30 with
    // a choice of 27 gives 3.
    c.game->marks.TimeoutRunoffChoice = k.choice;
    // What the last play told.
    AppendNarrationLine(*c.game, "Dunmore runs for 4", 0);
    AppendNarrationLine(*c.game, "tackled by Abbot", 0);

    TakeOffenseTimeout(*c.game, c.Env());
    EXPECT_EQ(s.ClockSeconds, k.clockAfter);
    EXPECT_EQ(c.game->drive.PlaySeconds, k.choice);
    EXPECT_EQ(c.game->drive.ClockAtSnap, k.clock);
    EXPECT_EQ(s.TimeoutsLeft[1], 2);
    EXPECT_EQ(s.TimeoutCalled[1], 1);
    EXPECT_TRUE(s.ClockStopped);
    EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Offense);
    // A human's timeout starts a new script and a new grid row. A computer's stays on the last
    // play's row and takes the place of that play's last line, so "tackled by Abbot" gives way to
    // the timeout.
    if (k.coach == 'H') {
      EXPECT_EQ(c.Lines(), (Lines{k.line}));
      EXPECT_EQ(s.DriveGridRowCount, 2);
      EXPECT_EQ(c.Column(DriveGridColumn::OffenseFormationCode), "");
    } else {
      EXPECT_EQ(c.Lines(), (Lines{"Dunmore runs for 4", k.line}));
      EXPECT_EQ(s.DriveGridRowCount, 1);
    }
  }
}

struct TimeOptionCase {
  const char* name;
  char coach;
  int quarter;
  int clock;
  bool clockStopped;
  // The defence's wish before the call, which can open the option outside the last three minutes
  // of a half.
  bool stopWanted;
  // The answer the host gives if it is asked. It has no effect for a human coach or when the
  // option is not open.
  bool hostWants;
  PlayBoxCode box;
  bool asked;
  int timeoutsAfter;
};

TEST(SnapTimeouts, TheDefenceTimeOption) {
  // With the clock running, the option opens below 3:00 in the second and fourth quarters, so 179
  // qualifies and 180 does not. In the third it opens only if the defence already wants the clock
  // stopped. A human gets the play box for the choice, while for a computer the host is asked at
  // once.
  const TimeOptionCase cases[] = {
      {"2:59 in the fourth, a human defence", 'H', 4, 179, false, false, true, PlayBoxCode::DefenseTimeOption, false,
       3},
      {"2:59 in the fourth, the computer calls time", 'C', 4, 179, false, false, true, PlayBoxCode::Offense, true, 2},
      {"2:59 in the fourth, the computer lets it run", 'C', 4, 179, false, false, false, PlayBoxCode::Offense, true, 3},
      {"2:59 in the second", 'C', 2, 179, false, false, true, PlayBoxCode::Offense, true, 2},
      {"3:00 in the fourth", 'C', 4, 180, false, false, true, PlayBoxCode::Offense, false, 3},
      {"2:59 in the third", 'C', 3, 179, false, false, true, PlayBoxCode::Offense, false, 3},
      {"the third with the defence wanting the clock stopped", 'C', 3, 600, false, true, true, PlayBoxCode::Offense,
       true, 2},
      {"the clock already stopped", 'H', 4, 100, true, false, true, PlayBoxCode::Offense, false, 3},
  };
  for (const TimeOptionCase& k : cases) {
    SCOPED_TRACE(k.name);
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.CoachControl[2] = k.coach;
    s.Quarter = k.quarter;
    s.ClockSeconds = k.clock;
    s.ClockStopped = k.clockStopped;
    // Third and four is set so that the film's first and ten below cannot be the real situation
    // carried over.
    s.Down = 3;
    s.YardsToGo = 4;
    c.game->defense.ClockStopWanted[2] = k.stopWanted;
    c.host.wantsTimeout = k.hostWants;

    DefenseTimeOption(*c.game, c.Env());
    EXPECT_EQ(s.PlayBoxState, k.box);
    EXPECT_EQ(c.host.askedSides, k.asked ? std::vector<int>{2} : std::vector<int>{});
    // The computer's answer becomes the defence's wish; unasked, the wish stands.
    EXPECT_EQ(c.game->defense.ClockStopWanted[2], k.asked ? k.hostWants : k.stopWanted);
    EXPECT_EQ(s.TimeoutsLeft[2], k.timeoutsAfter);
    EXPECT_EQ(s.ClockSeconds, k.clock);
    // Two timeouts left means that one was taken, as the side starts with three.
    if (k.timeoutsAfter == 2) {
      EXPECT_TRUE(s.ClockStopped);
      EXPECT_EQ(s.TimeoutCalled[2], 1);
      EXPECT_EQ(c.game->marks.TimeoutTakenThisStop, 1);
      EXPECT_EQ(c.game->flow.PlayClock, 999);
      EXPECT_EQ(c.Column(DriveGridColumn::ResultText), "FXC HOM Timeout");
      // The film shows the timeout alone, as if on first and ten.
      const FilmPlay& film = c.game->log.Film(s.FilmPlayCount);
      EXPECT_EQ(film.down, 1);
      EXPECT_EQ(film.yardsToGo, 10);
      EXPECT_EQ(film.lineCount, 1);
      EXPECT_EQ(film.lines.Line(0), "Home Town calls time (2 remaining)");
      EXPECT_EQ(film.clockSeconds, k.clock);
    } else {
      EXPECT_EQ(s.DriveGridRowCount, 1);
    }
  }
}

TEST(SnapTimeouts, NoTimeOptionWithoutATimeoutOrAfterTheGame) {
  for (const bool gameOver : {false, true}) {
    test::StoppageGame c;
    GameSituation& s = c.game->situation;
    s.CoachControl[2] = 'C';
    s.Quarter = 4;
    s.ClockSeconds = 100;
    // Only one thing blocks the option in each pass: no timeouts left, or the game being over with
    // all three in hand. The quarter, clock and host's answer would otherwise lead to a timeout.
    s.TimeoutsLeft[2] = gameOver ? 3 : 0;
    c.game->modes.GameOver = gameOver;
    c.host.wantsTimeout = true;
    DefenseTimeOption(*c.game, c.Env());
    EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Offense);
    EXPECT_TRUE(c.host.askedSides.empty());
  }
}

TEST(SnapTimeouts, AWatchedDefenceTimeoutRefreshesTheScreen) {
  for (const bool instant : {true, false}) {
    test::StoppageGame c;
    // The timeout is taken in both modes. Instant mode differs only in leaving the screen alone,
    // and a watched game refreshes it exactly once.
    c.game->modes.InstantMode = instant;
    TakeDefenseTimeout(*c.game, c.Env());
    EXPECT_EQ(c.host.refreshes, instant ? 0 : 1);
  }
}

}  // namespace
}  // namespace fb

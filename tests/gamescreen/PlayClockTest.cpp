/*
 * Drives the play clock by hand, one TickPlayClock call per second, and checks the text, the
 * action and the changes each tick leaves in the game. Running and Open together give a clock that
 * is free to count, and tests then alter single conditions to see it stop. When time runs out the
 * tick itself writes the late side's call into the game, and the first test carries that call on
 * through CheckPlayCall and ApplyPlayCall. The last test covers the separate blinking of the game
 * clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CalledPlay.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/PlayClock.h"

namespace fb {
namespace {

// A clock of `seconds` running in the box.
void Running(Game& g, PlayBoxCode box, int seconds) {
  g.situation.PlayBoxState = box;
  // This switches the clock on whatever it was before, so a test that wants it off has to say so
  // after calling Running.
  g.flow.PlayClockOn = true;
  g.flow.PlayClockShown = true;
  g.flow.PlayClock = seconds;
}

PlayClockView Open() {
  PlayClockView view;
  view.boxOpen = true;
  return view;
}

TEST(PlayClockTest, RunningOutOnTheOffenceRunsADelayWithNoDefensiveCall) {
  test::PanelFixture f;
  std::vector<std::string> ran;
  // Stands in for the scrimmage play and records both sides' calls at the moment the play would
  // run.
  f.environment.phases.RunScrimmagePlay = [&](GameFlow& flow) {
    ran.push_back(flow.game.offense.OffensivePlayCall + "/" + flow.game.defense.DefensivePlayCall);
    return PlayBoxCode::Offense;
  };
  Game& g = f.G();
  Running(g, PlayBoxCode::Offense, 2);
  // An old line is left in the narration so that the count of 0 below proves that running out
  // clears it.
  AppendNarrationLine(g, "left over from the last play", 1);

  // From 2 seconds the first tick shows :01 and asks for the game windows to close, a second
  // before the second tick reaches :00 and the offence is out of time.
  PlayClockTick tick = TickPlayClock(g, Open());
  EXPECT_EQ(tick.text, " :01 ");
  EXPECT_EQ(tick.action, PlayClockTick::Action::CloseGameWindows);
  tick = TickPlayClock(g, Open());
  EXPECT_EQ(tick.text, " :00 ");
  ASSERT_EQ(tick.action, PlayClockTick::Action::OffenseOutOfTime);
  EXPECT_EQ(NarrationLineCount(g), 0);

  PlayCall call;
  call.side = 1;
  call.box = PlayBoxCode::Offense;
  // The call is read back from the game, where the tick has put it, and passes the same check as a
  // coach's own call before it is applied.
  call.call = g.offense.OffensivePlayCall;
  auto flow = f.Flow();
  ASSERT_FALSE(CheckPlayCall(flow, call).has_value());
  ApplyPlayCall(flow, call);
  EXPECT_EQ(ran, std::vector<std::string>{"DELAY/DELAY"});
  EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::Offense);
}

TEST(PlayClockTest, QuickSubClosesUnderFiveSecondsTheRunOutSecondIncluded) {
  test::PanelFixture f;
  Game& g = f.G();
  Running(g, PlayBoxCode::Defense, 7);
  std::vector<bool> closes;
  // Seven ticks from 7 end at :00. The flag is still false at :05 and turns true at :04, then
  // holds to the end.
  for (int second = 0; second < 7; ++second) closes.push_back(TickPlayClock(g, Open()).closeQuickSub);
  // :06 :05 :04 :03 :02 :01 :00
  EXPECT_EQ(closes, (std::vector<bool>{false, false, true, true, true, true, true}));
}

TEST(PlayClockTest, RunningOutOnTheDefenceCallsBasic) {
  test::PanelFixture f;
  Game& g = f.G();
  Running(g, PlayBoxCode::Defense, 1);
  // A call already standing does not survive: running out replaces PASS with BASIC and sets the
  // list choice to 1 to match.
  g.defense.DefensivePlayCall = "PASS";
  EXPECT_EQ(TickPlayClock(g, Open()).action, PlayClockTick::Action::DefenseOutOfTime);
  EXPECT_EQ(g.defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(g.flow.PlayListChoice, 1);
}

TEST(PlayClockTest, TheClockStandsWhereItMustNotCount) {
  struct Case {
    const char* name;
    PlayBoxCode box;
    bool on;
    PlayClockView view;
    bool touchdown = false;
    int timeoutSide = 0;
  };
  PlayClockView paused = Open();
  paused.paused = true;
  PlayClockView penalty = Open();
  penalty.penaltyDialogOpen = true;
  PlayClockView showing = Open();
  showing.playShowing = true;
  for (const Case& c :
       {Case{"punt box", PlayBoxCode::Punt, true, Open()}, Case{"kickoff box", PlayBoxCode::Kickoff, true, Open()},
        Case{"clock off", PlayBoxCode::Offense, false, Open()}, Case{"paused", PlayBoxCode::Offense, true, paused},
        Case{"penalty question", PlayBoxCode::Offense, true, penalty},
        Case{"play showing", PlayBoxCode::Defense, true, showing},
        Case{"try after a touchdown", PlayBoxCode::Offense, true, Open(), true},
        Case{"timeout called", PlayBoxCode::Offense, true, Open(), false, 2}}) {
    test::PanelFixture f;
    Game& g = f.G();
    // With one second left, a tick that wrongly counted would run the clock out at once, and the
    // action, the clock value or the offence's call would give it away.
    Running(g, c.box, 1);
    g.flow.PlayClockOn = c.on;
    g.situation.TouchdownFlag = c.touchdown;
    if (c.timeoutSide != 0) g.situation.TimeoutCalled[c.timeoutSide] = 1;
    const std::string call = g.offense.OffensivePlayCall;
    EXPECT_EQ(TickPlayClock(g, c.view).action, PlayClockTick::Action::None) << c.name;
    EXPECT_EQ(g.flow.PlayClock, 1) << c.name;
    EXPECT_EQ(g.offense.OffensivePlayCall, call) << c.name;
  }
}

TEST(PlayClockTest, TheRunningClockBlinksOnlyLateInTheSecondAndLastQuarters) {
  struct Case {
    int quarter, seconds;
    bool blinks;
  };
  // The limit includes 150 seconds and leaves out 151. Quarter 5 blinks like the fourth, while the
  // first and third do not blink even at 100 seconds.
  for (const Case c : {Case{2, 150, true}, Case{2, 151, false}, Case{4, 30, true}, Case{5, 100, true},
                       Case{1, 100, false}, Case{3, 100, false}}) {
    test::PanelFixture f;
    f.G().situation.Quarter = c.quarter;
    f.G().situation.ClockSeconds = c.seconds;
    const auto blink = TickClockRunningBlink(f.G(), false, true, true);
    EXPECT_EQ(blink.has_value(), c.blinks) << c.quarter << " " << c.seconds;
  }
  test::PanelFixture f;
  f.G().situation.Quarter = 4;
  f.G().situation.ClockSeconds = 60;
  // The last argument is whether the clock is visible now, and the answer is the opposite. It
  // stays hidden for 200 ms and shown for 600 ms, so it can be read for most of each 800 ms cycle.
  const auto hide = TickClockRunningBlink(f.G(), false, true, true);
  ASSERT_TRUE(hide.has_value());
  EXPECT_FALSE(hide->visible);
  EXPECT_EQ(hide->nextIntervalMs, 200);
  const auto show = TickClockRunningBlink(f.G(), false, true, false);
  ASSERT_TRUE(show.has_value());
  EXPECT_TRUE(show->visible);
  EXPECT_EQ(show->nextIntervalMs, 600);
  // From here on one condition at a time is changed, and each is enough to give no blink at all.
  EXPECT_FALSE(TickClockRunningBlink(f.G(), false, false, true).has_value());
  EXPECT_FALSE(TickClockRunningBlink(f.G(), true, true, true).has_value());
  f.G().situation.ClockStopped = true;
  EXPECT_FALSE(TickClockRunningBlink(f.G(), false, true, true).has_value());
}

}  // namespace
}  // namespace fb

/*
 * Checks how the computer picks an offensive play, first step by step, then as whole calls, then
 * at the level of the random draws beneath them. CallFixture holds a game with side 1 in
 * possession, and its Figures method replays scripted draws through the first step. Later steps
 * get the same game and the same OffenseCallValues, so what one step writes the next one reads,
 * and the order of the calls matters. Tests often set Tempo by hand between steps because it picks
 * how much clock runs off. Many also assert how many scripted draws remain, since a step taking
 * one more or fewer would shift the draws that follow. The closing tests compare draws read
 * straight from the generator's batch with draws taken singly.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GamePhases.h"
#include "engine/calls/ComputerCoach.h"
#include "engine/calls/KickDecision.h"
#include "engine/calls/OffenseCall.h"
#include "engine/calls/OffenseCallSteps.h"
#include "engine/calls/RunDraws.h"
#include "engine/formulas/FormulaDraws.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// The situation judgement takes eleven draws for its word and one for the
// old era (the fixture's 1985 season never softens); the range two more.
constexpr std::size_t kFigureDraws = 14;
constexpr double kRollLow = 0.0;  // Roll(n) = 1
constexpr double kMid = 0.5;     // Roll(2) = 2, Roll(3) = 2, Roll(7) = 4
constexpr double kRollHigh = 0.999;  // Roll(n) = n
constexpr int kKicker = 44;

// A computer offence of the fixture game, side 1 with the ball, a running
// clock and the preview's chance fixed by the test.
struct CallFixture {
  test::TestEnvironment te;
  std::unique_ptr<Game> game = test::MakeFixtureGame();
  // Each preview question lands here, so a test can check both what was asked and whether anything
  // was asked at all.
  std::vector<FieldGoalQuestion> asked;
  // The preview reads this when it is called, not when the fixture is built, so a test may change
  // it any time before Figures.
  double chance = 0.6;
  // Carries results from step to step: Figures fills it, and the later steps get it with whatever
  // the earlier ones left there.
  OffenseCallValues call;

  CallFixture() {
    // The lambda holds this fixture's address, so a fixture has to stay where it was built; moving
    // one would leave the preview writing to the old object.
    te.phases.PreviewFieldGoalChance = [this](const GameFlow&, const FieldGoalQuestion& q) {
      asked.push_back(q);
      return chance;
    };
    // A plain first-quarter situation that tests override field by field before calling Figures.
    // Per-side arrays are indexed by side number, with the offence at 1 and the defence at 2; slot
    // 0 is padding here.
    GameSituation& s = game->situation;
    s.PlayBoxState = PlayBoxCode::Offense;
    s.Quarter = 1;
    s.ClockSeconds = 600;
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = 60;
    s.TimeoutsLeft = {0, 3, 3, 0, 0};
    s.Score = {0, 10, 10, 0, 0};
    s.DrivePlays = 3;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    // Seconds taken off a running clock, indexed by Tempo: 0 is normal, 1 hurry, 2 slow. From 100
    // seconds these leave 75, 89.5 (used as 89) and 100. Many clock values in the tables below sit
    // right at a limit once one of these is subtracted, so changing them moves those cases.
    game->clock.RunoffLowBound = {25, 10.5, 0};
    game->Side(1).roles.kicker = kKicker;
    te.rules.GoalPostPosition = "ENDLINE";
    te.rules.AllowQBSpikes = 1;
    te.rules.AllowQBKneels = 1;
  }

  GameEnvironment& Env() { return te.Env(); }
  GameSituation& S() { return game->situation; }
  // Sets the offence's lead; a negative margin means it trails. Margin(-20) gives 10 to 30. The
  // base of 30 keeps scores from going negative for margins down to -30.
  void Margin(int margin) { S().Score = {0, 30 + margin, 30, 0, 0}; }
  PlayerStatLine& KickerLine() { return game->Side(1).players[kKicker].realSeason; }

  // The figure draws at their middle, then `then` for the draws under test.
  void Figures(std::vector<double> then = {}) {
    // Exactly as many draws as the first step takes, so whatever DrawsLeft reports afterwards
    // belongs to the step under test. If that step's use of draws changes, kFigureDraws has to
    // change too, or the draws in `then` reach the wrong step.
    script_ = std::vector<double>(kFigureDraws, kMid);
    script_.insert(script_.end(), then.begin(), then.end());
    scripted_ = std::make_unique<ScopedRandomScript>(script_);
    offense_steps::SetOffenseKickingFigures(*game, Env(), call);
  }
  // Valid only after Figures, which creates the script object; before that the pointer is null.
  std::size_t DrawsLeft() const { return scripted_->Remaining(); }

 private:
  // Declared before scripted_, so it is destroyed after it and the list of draws outlives the
  // object that replays it.
  std::vector<double> script_;
  std::unique_ptr<ScopedRandomScript> scripted_;
};

// The ball lies 30 out in each row. Posts on the goal line add 7 for a distance of 37, or 38 for
// the 2008 kicker, while posts on the end line add 17 for 47. With both range draws at the middle
// the two rolls are 2 and 2, so a longest kick of 45 gives 45 + 2 - 2 + 1 = 46.
TEST(OffenseCall, KickingFiguresTakeTheGoalPostsTheKickersEraAndRangeFloors) {
  struct Case {
    const char* posts;
    int season;
    int longest, made, attempted;
    double chance, plus, minus;
    int distance, range;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {"GOALLINE  ", 2007, 45, 10, 12, 0.7, kMid, kMid, 37, 46, "posts on the goal line, ball 30 out"},
           {"GOALLINE", 2008, 45, 10, 12, 0.7, kMid, kMid, 38, 46, "a kicker after 2007 kicks from a yard back"},
           {"ENDLINE", 1985, 45, 10, 12, 0.7, kRollHigh, kRollLow, 47, 48, "range: longest + 3 - 1 + 1"},
           {"ENDLINE", 1985, 18, 0, 1, 0.6, kMid, kMid, 47, 20, "never below 20"},
           {"ENDLINE", 1985, 18, 1, 1, 0.6, kMid, kMid, 47, 35, "a made kick and a chance: at least 35"},
           {"ENDLINE", 1985, 50, 20, 25, 0.0, kMid, kMid, 47, 11, "no chance from here: exactly 11"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.te.rules.GoalPostPosition = c.posts;
    f.S().BallSpot = 30;
    // Fourth down makes sure the chance is previewed in each row, whatever the clock; the preview
    // test below covers the situations where it is passed over.
    f.S().Down = 4;
    f.chance = c.chance;
    PlayerStatLine& line = f.KickerLine();
    // The season is stored as one byte counted from a base year, so the difference has to fit 0 to
    // 255 or the cast would wrap to another year.
    line.seasonYearByte = static_cast<std::uint8_t>(c.season - kSeasonYearByteBase);
    line.longestFieldGoal = static_cast<std::uint8_t>(c.longest);
    line.fieldGoalsMade = static_cast<std::uint8_t>(c.made);
    line.fieldGoalsAttempted = static_cast<std::uint8_t>(c.attempted);
    // Built by hand rather than through Figures because the last two of the first step's own draws
    // are under test here. Their order matters: the draw that lengthens the range comes before the
    // one that shortens it.
    std::vector<double> draws(kFigureDraws - 2, kMid);
    draws.push_back(c.plus);
    draws.push_back(c.minus);
    ScopedRandomScript script(draws);
    offense_steps::SetOffenseKickingFigures(*f.game, f.Env(), f.call);

    EXPECT_EQ(f.call.FieldGoalDistance, c.distance);
    EXPECT_EQ(f.game->flow.FieldGoalDistance, c.distance);
    EXPECT_EQ(f.call.KickingRange, c.range);
    EXPECT_DOUBLE_EQ(f.call.KickChance, c.chance);
    // Stops the test here if nothing was asked, since the lines below index the first question.
    ASSERT_EQ(f.asked.size(), 1U);
    EXPECT_EQ(f.asked[0].kicker, kKicker);
    EXPECT_EQ(f.asked[0].distance, c.distance);
    // One attempt or none says too little about a kicker, so the ratio is then a flat 0.2, even
    // for a kicker who made his only try. With 10 of 12 it is the true share, about 0.833.
    EXPECT_DOUBLE_EQ(f.asked[0].ratio, c.attempted > 1 ? static_cast<double>(c.made) / c.attempted : 0.2);
    EXPECT_EQ(script.Remaining(), 0U) << "the chance is a preview and takes no draw";
  }
}

// The fixture's runoffs leave at least the clock less 25 seconds whatever
// the tempo, the half's last-second kicks read the chance under 30 seconds
// and the game's under 35.
TEST(OffenseCall, TheFieldGoalPreviewIsAskedOnlyWhereTheCallCanReadIt) {
  struct Case {
    int quarter, down, clock;
    bool stopped, asked;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {1, 3, 10, false, false, "the first quarter off fourth down"},
           {3, 1, 2, true, false, "the third quarter off fourth down"},
           {1, 4, 600, false, true, "fourth down"},
           {5, 1, 600, false, true, "overtime"},
           {2, 1, 55, false, false, "30 seconds of the half left after any runoff"},
           {2, 1, 54, false, true, "29 seconds of the half after the normal runoff"},
           {2, 1, 54, true, true, "a stopped clock may still run before the call's reckoning"},
           {4, 2, 60, false, false, "35 seconds of the game left after any runoff"},
           {4, 2, 59, false, true, "34 seconds of the game after the normal runoff"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().Down = c.down;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.Figures();
    EXPECT_EQ(f.asked.size(), c.asked ? 1U : 0U);
    EXPECT_EQ(f.DrawsLeft(), 0U) << "the range's draws are taken either way";
    if (!c.asked) {
      // The fixture's preview would answer 0.6, so a zero here shows that no chance was filled in
      // from elsewhere.
      EXPECT_EQ(f.call.KickChance, 0.0);
    }
  }
}

// Where the preview is passed over the kick decision must come out the same
// whatever the chance and range; a second short of it they must count.
TEST(OffenseCall, TheKickDecisionIgnoresTheChanceWhereThePreviewIsPassedOver) {
  struct Case {
    int quarter, clock;
    bool chanceCounts;
  };
  for (const Case& c : std::vector<Case>{{2, 55, false}, {2, 54, true}, {4, 60, false}, {4, 59, true}, {3, 20, false}}) {
    SCOPED_TRACE("quarter " + std::to_string(c.quarter) + ", clock " + std::to_string(c.clock));
    // Plays the same situation up to the kick decision, then replaces only the chance and the
    // range, so any difference between two results comes from those two values. The returned text
    // joins whether the call ended, the play chosen and the draws left, so a change in draw use
    // counts as a difference even when the play is the same.
    const auto decide = [&](double chance, int range) {
      CallFixture f;
      f.S().Quarter = c.quarter;
      f.S().ClockSeconds = c.clock;
      f.S().BallSpot = 30;
      f.S().TimeoutsLeft = {0, 0, 3, 0, 0};
      f.Figures();
      EXPECT_EQ(f.asked.size(), c.chanceCounts ? 1U : 0U);
      f.S().Tempo = 0;
      // Takes the normal 25 seconds off before the decision: 55 becomes 30 and 54 becomes 29 in
      // the half, 60 becomes 35 and 59 becomes 34 in the game. The decision is thus made on the
      // two sides of the 30 and 35 second limits.
      offense_steps::ResetSnapAndLetClockRun(*f.game, f.Env(), f.call);
      f.call.KickChance = chance;
      f.call.KickingRange = range;
      const std::vector<double> high(200, kRollHigh);
      // A second script on top of the fixture's. It is declared after the fixture, so it ends
      // first and the two scopes unwind in reverse order.
      ScopedRandomScript script(high);
      const bool ended = DecideKick(*f.game, f.Env(), f.call);
      return std::to_string(ended) + " " + std::string(f.game->offense.OffensivePlayCall) + " " +
             std::to_string(script.Remaining());
    };
    // The kick is 47 long from this spot, so the two calls lie at opposite ends: no chance with a
    // range far short of it, and near certainty with a range well past it.
    const std::string none = decide(0.0, 11);
    const std::string sure = decide(0.99, 60);
    if (c.chanceCounts) {
      EXPECT_NE(none, sure);
    } else {
      EXPECT_EQ(none, sure);
    }
  }
}

// The clock is reckoned twice. Before the tempo is known the hurry runoff is assumed, so 600 gives
// 589.5, rounded down to 589; afterwards the real tempo counts, and normal gives 575. Seconds that
// do not apply to the quarter read 999 in the first reckoning and 900 in the second. Overtime
// counts as game time only in the second.
TEST(OffenseCall, RemainingTimeAndPeriodSecondsBeforeAndAfterTheTempo) {
  struct Case {
    int quarter, clock;
    bool stopped;
    int tempo;
    int w2, game2, half2, w5, game5, half5;
  };
  for (const Case& c : std::vector<Case>{
           {1, 600, false, 0, 589, 999, 999, 575, 900, 900},
           {2, 100, false, 2, 89, 999, 89, 100, 900, 100},
           {2, 100, true, 0, 100, 999, 100, 100, 900, 100},
           {4, 100, false, 1, 89, 89, 999, 89, 89, 900},
           {5, 300, false, 0, 289, 999, 999, 275, 275, 900},
           // Below the runoff the seconds round down, past zero too.
           {4, 10, false, 1, -1, -1, 999, -1, -1, 900},
       }) {
    SCOPED_TRACE("quarter " + std::to_string(c.quarter) + ", clock " + std::to_string(c.clock));
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.Figures();
    // A reference, not a copy, so the same name shows the first reckoning here and the second one
    // after the reset step.
    const SnapSituation& judged = f.game->flow.CoachSituation;
    EXPECT_EQ(f.call.RemainingTime, c.w2);
    EXPECT_EQ(judged.SecondsLeftInGame, c.game2);
    EXPECT_EQ(judged.SecondsLeftInHalf, c.half2);
    f.S().Tempo = c.tempo;
    offense_steps::ResetSnapAndLetClockRun(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.call.RemainingTime, c.w5);
    EXPECT_EQ(judged.SecondsLeftInGame, c.game5);
    EXPECT_EQ(judged.SecondsLeftInHalf, c.half5);
  }
}

// The decision rests on the first reckoning, with 10.5 seconds already gone: a clock of 50 counts
// as 39, 130 as 119 and 141 as 130. That is why 130 falls under two minutes and 141 does not.
TEST(OffenseCall, TimeoutBeforeTheSnap) {
  struct Case {
    int quarter, clock;
    bool stopped;
    int down, toGo, spot, margin, timeouts;
    bool cpu, timeout;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {4, 100, false, 1, 10, 60, -20, 1, false, true, "trailing by 20 late: the late-game rule beats the margin"},
           {4, 100, false, 1, 10, 60, -20, 1, true, false, "a CPU request never calls time"},
           {4, 100, true, 1, 10, 60, -20, 1, false, false, "the clock already stopped"},
           {4, 100, false, 1, 10, 60, -20, 0, false, false, "no timeout left"},
           {4, 100, false, 1, 10, 60, 3, 3, false, false, "a leading team lets it run"},
           {2, 50, false, 1, 10, 60, 0, 2, false, true, "under a minute in the half"},
           {2, 50, false, 1, 10, 75, 0, 2, false, false, "under a minute, deep in their end"},
           {2, 50, false, 4, 2, 30, 0, 2, false, false, "fourth down with 39 seconds"},
           {2, 130, false, 1, 10, 60, 0, 1, false, true, "a minute or two, a short first down"},
           {2, 141, false, 1, 10, 60, 0, 3, false, true, "over two minutes with all three"},
           {2, 141, false, 1, 10, 60, 0, 2, false, false, "over two minutes with two"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.S().Down = c.down;
    f.S().YardsToGo = c.toGo;
    f.S().BallSpot = c.spot;
    f.S().TimeoutsLeft[1] = c.timeouts;
    f.Margin(c.margin);
    f.game->offense.ComputerCallRequested = c.cpu ? 1 : 0;
    // Both sides start with a leftover wish, so the step has to clear them. Afterwards side 1's
    // flag is true only if this call asked for time, and side 2's is false in each case.
    f.game->defense.ClockStopWanted = {false, true, true, false, false};
    // An arbitrary non-zero value, so that finding 0 later proves the step wrote it.
    f.game->marks.TimeoutRunoffChoice = 9;
    f.Figures();
    EXPECT_EQ(offense_steps::CallTimeoutBeforeSnap(*f.game, f.Env(), f.call), c.timeout);
    EXPECT_EQ(f.game->defense.ClockStopWanted[1], c.timeout);
    EXPECT_FALSE(f.game->defense.ClockStopWanted[2]) << "the last snap's wishes are cleared";
    if (c.timeout) {
      EXPECT_EQ(f.game->offense.OffensivePlayCall, "TIME-OFFENSE");
      EXPECT_EQ(f.game->marks.TimeoutRunoffChoice, 0) << "called at once";
    }
  }
}

// Four draws are scripted for each row and all four are used up, even where the quarter or the
// margin makes a draw irrelevant. The draw count therefore does not depend on the branch taken,
// and a shortcut that skipped an unneeded draw would shift the steps after it.
TEST(OffenseCall, TempoByQuarterMarginAndDrive) {
  struct Case {
    int quarter, clock, margin;
    bool firstPlay, stopped;
    const char* level;
    int hurryLevel;
    std::vector<double> draws;  // college, second quarter, third quarter, even
    int tempo;
    const char* why;
  };
  const std::vector<double> mid = {kMid, kMid, kMid, kMid};
  for (const Case& c : std::vector<Case>{
           {4, 250, 3, false, false, "P", 0, mid, 2, "ahead late: slow"},
           {4, 250, -3, false, false, "P", 0, mid, 1, "behind late: hurry"},
           {4, 250, -3, true, false, "P", 0, mid, 0, "a drive's first play"},
           {4, 250, -3, false, true, "P", 0, mid, 0, "the clock stopped"},
           {2, 170, 0, false, false, "P", 0, mid, 1, "level under three minutes of the half"},
           {3, 300, 16, false, false, "P", 0, {kMid, kMid, kRollLow, kMid}, 2, "16 beats 1 + 14"},
           {3, 300, 16, false, false, "P", 0, {kMid, kMid, kRollHigh, kMid}, 0, "16 does not beat 3 + 14"},
           {4, 450, 1, false, false, "P", 0, {kMid, kMid, kMid, kRollLow}, 2, "ahead, under 500 s, even draw"},
           {4, 450, 1, false, false, "P", 0, mid, 0, "ahead, under 500 s, the draw says no"},
           {1, 600, 0, false, false, "C", 5, {kRollLow, kMid, kMid, kMid}, 1, "a college hurry-up team"},
           {1, 600, 0, false, false, "C", 5, {kRollHigh, kMid, kMid, kMid}, 0, "the college draw says no"},
           {2, 600, 30, false, false, "P", 0, mid, 2, "a big second-quarter lead"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.S().DrivePlays = c.firstPlay ? 0 : 3;
    // Starts at hurry, so a result of 0 shows that the old tempo was replaced rather than kept.
    f.S().Tempo = 1;
    f.Margin(c.margin);
    f.game->Side(1).team.levelCode = c.level;
    f.game->prepared.CollegeHurryLevel[1] = c.hurryLevel;
    f.Figures(c.draws);
    offense_steps::ChooseTempo(*f.game, f.Env(), f.call);
    EXPECT_EQ(f.S().Tempo, c.tempo);
    EXPECT_EQ(f.DrawsLeft(), 0U) << "every tempo draw is taken";
  }

  // With a CPU request the step returns without touching the tempo or the draws. Behind by 3 at
  // 250 seconds would otherwise give 1, as in the table above, so the 2 that remains is the user's
  // own.
  CallFixture f;
  f.S().Quarter = 4;
  f.S().ClockSeconds = 250;
  f.Margin(-3);
  f.S().Tempo = 2;
  f.game->offense.ComputerCallRequested = 1;
  f.Figures(mid);
  offense_steps::ChooseTempo(*f.game, f.Env(), f.call);
  EXPECT_EQ(f.S().Tempo, 2) << "the user's tempo stands on a CPU request";
  EXPECT_EQ(f.DrawsLeft(), 4U);
}

// NO-PLAY means the clock runs down without a snap. At normal tempo 20 seconds less 25 is below
// zero, so the quarter runs out; 150 leaves 125, still above the two-minute mark, while 140 leaves
// 115 and crosses it. At slow tempo nothing runs off, so the play goes on.
TEST(OffenseCall, PerSnapResetsAndLettingTheClockRun) {
  struct Case {
    int quarter, clock;
    bool stopped;
    int tempo, spot, toGo;
    bool college;
    bool noPlay;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {1, 20, false, 0, 60, 10, false, true, "the quarter runs out"},
           {1, 20, true, 0, 60, 10, false, false, "the clock is stopped"},
           {3, 20, false, 2, 60, 10, false, false, "slow tempo has no runoff"},
           {2, 20, false, 0, 75, 10, false, true, "the half runs out in their end"},
           {2, 20, false, 0, 50, 10, false, false, "the half runs out near midfield"},
           {2, 20, false, 0, 65, 10, false, true, "long yardage past their 40"},
           {2, 150, false, 0, 50, 10, false, false, "more than two minutes after the runoff"},
           {2, 140, false, 0, 50, 10, false, true, "run down to the two-minute mark"},
           {2, 140, false, 0, 50, 10, true, false, "a college league plays on"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.S().BallSpot = c.spot;
    f.S().YardsToGo = c.toGo;
    // The two-minute case turns on the league level in the rules, whereas the tempo test sets the
    // team's own levelCode; the two are separate settings.
    if (c.college) f.te.rules.LeagueLevel = std::string(kCollegeLeague);
    OffensiveCall& o = f.game->offense;
    // Fills the fields with leftovers from an earlier snap. The resets are checked in each row,
    // including those that end in NO-PLAY, so they must not depend on the play going ahead.
    f.game->result.PlayKind = kPlayKindPass;
    o.ComboPassCall = 1;
    o.RoutePlusOption = 1;
    o.RbWideFlags[2] = 1;
    o.RbWidePlayers[2] = 5;
    o.TeWideFlags[1] = 1;
    o.TeWidePlayers[1] = 13;
    f.Figures();
    f.S().Tempo = c.tempo;
    EXPECT_EQ(offense_steps::ResetSnapAndLetClockRun(*f.game, f.Env(), f.call), c.noPlay);
    if (c.noPlay) {
      EXPECT_EQ(o.OffensivePlayCall, "NO-PLAY");
    }
    EXPECT_EQ(f.game->result.PlayKind, kPlayKindNone);
    EXPECT_EQ(o.ComboPassCall, 0);
    EXPECT_EQ(o.RoutePlusOption, 0);
    EXPECT_EQ(o.RbWideFlags[2] + o.RbWidePlayers[2] + o.TeWideFlags[1] + o.TeWidePlayers[1], 0);
  }
}

// The timeouts left decide how the draw is read: with none a low draw spikes and a high one does
// not, with one the roll of 2 spikes, and with two no spike comes. The draw is used up even when
// the score, down or rules forbid a spike. It stays unused only on a CPU request or when 80
// seconds leave 69, not under a minute.
TEST(OffenseCall, SpikeOnlyWithFewTimeoutsAndWhenItHelps) {
  struct Case {
    int quarter, margin, down, timeouts, clock, spot;
    bool cpu, allowed;
    double draw;
    bool spike;
    std::size_t drawsLeft;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {4, -4, 1, 0, 50, 60, false, true, kRollLow, true, 0, "behind, no timeout, the even draw"},
           {4, -4, 1, 0, 50, 60, false, true, kRollHigh, false, 0, "the even draw says no"},
           {4, -4, 1, 1, 50, 60, false, true, kRollHigh, true, 0, "one timeout: a draw of 2"},
           {4, -4, 1, 2, 50, 60, false, true, kRollHigh, false, 0, "never with two timeouts"},
           {4, 4, 1, 0, 50, 60, false, true, kRollLow, false, 0, "not when ahead"},
           {4, -17, 1, 0, 50, 60, false, true, kRollLow, false, 0, "not more than 14 apart"},
           {4, -4, 3, 0, 50, 60, false, true, kRollLow, false, 0, "not on third down"},
           {4, -4, 1, 0, 50, 60, false, false, kRollLow, false, 0, "the rules forbid spikes"},
           {2, 0, 1, 0, 50, 60, false, true, kRollLow, true, 0, "the second quarter needs no deficit"},
           {2, 0, 1, 0, 50, 75, false, true, kRollLow, false, 0, "the second quarter deep in their end"},
           {4, -4, 1, 0, 50, 60, true, true, kRollLow, false, 1, "a CPU request never spikes"},
           {4, -4, 1, 0, 80, 60, false, true, kRollLow, false, 1, "a minute or more left"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().Down = c.down;
    f.S().BallSpot = c.spot;
    f.S().TimeoutsLeft[1] = c.timeouts;
    f.Margin(c.margin);
    f.te.rules.AllowQBSpikes = c.allowed ? 1 : 0;
    f.game->offense.ComputerCallRequested = c.cpu ? 1 : 0;
    f.Figures({c.draw});
    // Hurry tempo for the runoff, so 50 seconds count as 39. It goes back to 0 before the spike
    // step, so that finding 1 afterwards shows the spike itself set it.
    f.S().Tempo = 1;
    offense_steps::ResetSnapAndLetClockRun(*f.game, f.Env(), f.call);
    f.S().Tempo = 0;
    EXPECT_EQ(offense_steps::CallSpike(*f.game, f.Env(), f.call), c.spike);
    EXPECT_EQ(f.DrawsLeft(), c.drawsLeft);
    if (c.spike) {
      EXPECT_EQ(f.game->offense.OffensivePlayCall, "SPIKE");
      EXPECT_EQ(f.S().Tempo, 1);
      // A spike is recorded as a pass, not as a kind of its own.
      EXPECT_EQ(f.game->result.PlayKind, kPlayKindPass);
    }
  }
}

// Seconds left after the runoff are weighed against the downs still to play and the timeouts that
// could stop the clock. At normal tempo 40 leaves 15 and 70 leaves 45, at slow tempo 85 stays 85,
// and at hurry 28 leaves 17. One timeout more, for either side, can turn the answer, as the paired
// rows show.
TEST(OffenseCall, KneelDownsToEndAHalfOrTheGame) {
  struct Case {
    int quarter, clock;
    bool stopped;
    int tempo, down, spot, margin, defenseTimeouts, offenseTimeouts;
    bool allowed, kneel;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {4, 40, false, 0, 2, 60, 9, 2, 3, true, true, "second down, 40 s, up 9, two timeouts against"},
           {4, 70, false, 0, 2, 60, 9, 3, 3, true, false, "three timeouts against leave too much time"},
           {4, 40, false, 0, 2, 60, 9, 2, 3, false, false, "the rules forbid kneels"},
           {4, 40, false, 0, 2, 60, -9, 2, 3, true, false, "a trailing team plays on"},
           {4, 2, true, 0, 4, 60, 9, 2, 3, true, true, "fourth down with two seconds"},
           {4, 85, false, 2, 1, 60, 3, 0, 0, true, true, "three snaps run it out with no own timeout"},
           {4, 85, false, 2, 1, 60, 3, 0, 1, true, false, "the offence's own timeout counts"},
           {2, 28, false, 1, 1, 80, -3, 0, 3, true, true, "end of the half deep in their own end"},
           {2, 28, false, 1, 1, 80, -3, 1, 3, true, false, "the defence could still stop the clock"},
       }) {
    SCOPED_TRACE(c.why);
    CallFixture f;
    f.S().Quarter = c.quarter;
    f.S().ClockSeconds = c.clock;
    f.S().ClockStopped = c.stopped;
    f.S().Down = c.down;
    f.S().BallSpot = c.spot;
    f.S().TimeoutsLeft = {0, c.offenseTimeouts, c.defenseTimeouts, 0, 0};
    f.Margin(c.margin);
    f.te.rules.AllowQBKneels = c.allowed ? 1 : 0;
    // Cleared first so that the 40 checked below must have been set by these steps; it is expected
    // whether or not a kneel is called.
    f.game->clock.PlayClockSeconds = 0;
    OffensiveCall& o = f.game->offense;
    // Formation and play options that do not go with a kneel, all switched on beforehand so the
    // check can tell that the kneel clears them.
    o.ShotgunOption = true;
    o.PistolOption = 1;
    o.MotionOption = true;
    o.HeadOutOfBoundsOption = true;
    o.StayInOption = 2;
    f.Figures();
    f.S().Tempo = c.tempo;
    offense_steps::ResetSnapAndLetClockRun(*f.game, f.Env(), f.call);
    EXPECT_EQ(offense_steps::CallKneel(*f.game, f.Env(), f.call), c.kneel);
    EXPECT_EQ(f.game->clock.PlayClockSeconds, 40);
    if (c.kneel) {
      EXPECT_EQ(o.OffensivePlayCall, "QBKNEEL");
      EXPECT_EQ(o.BallCarrier, test::FixtureSlot("Archer"));
      EXPECT_EQ(f.S().Tempo, 2);
      EXPECT_FALSE(o.ShotgunOption || o.MotionOption || o.HeadOutOfBoundsOption);
      EXPECT_EQ(o.PistolOption + o.StayInOption, 0);
    }
  }
}

// Tallies are held between 0 and 5000: 6000 and 7000 become 5000, -3 and -1 become 0. The limits
// are written back to the team's record, not just applied to a copy, so later readers see them as
// well. The count of 5031 and the rate of 5003 / 5031, about 0.994, both come from the limited
// values.
TEST(OffenseCall, DefenseTalliesAreCappedInTheRecordAndGiveTheBlitzRate) {
  CallFixture f;
  TeamMiscRecord& misc = f.game->Side(2).misc;
  misc.pair479 = {6000, -3};
  misc.pair483 = {10, 10};
  misc.pair495 = {0, 7};
  misc.pair503 = {7000, 2};
  misc.pair511 = {-1, 1};
  offense_steps::ReadDefenseTendencies(*f.game, f.Env(), f.call);
  EXPECT_EQ(misc.pair479, (std::array<std::int16_t, 2>{5000, 0}));
  EXPECT_EQ(misc.pair503, (std::array<std::int16_t, 2>{5000, 2}));
  EXPECT_EQ(misc.pair511, (std::array<std::int16_t, 2>{0, 1}));
  EXPECT_EQ(f.call.DefenseCallCount, 4 + 5000 + 20 + 7);
  EXPECT_DOUBLE_EQ(f.call.DefenseBlitzRate, 5003.0 / 5031.0);
}

// A try after a touchdown gets fixed bands for down, distance and time in place of a fresh
// judgement. The values set beforehand differ from the fixed ones, and 99 stands in for a distance
// no step here should replace. No draws are scripted, so the checks hold whatever the rest of the
// call draws.
TEST(OffenseCall, ConversionTrySkipsTheClockAndKickSteps) {
  CallFixture f;
  f.S().PlayBoxState = PlayBoxCode::ExtraPointOffense;
  f.S().Quarter = 4;
  f.S().ClockSeconds = 100;
  f.Margin(-20);
  SnapSituation& judged = f.game->flow.CoachSituation;
  judged.DownBand = 3;
  judged.ToGoBand = 5;
  judged.TimeBand = 6;
  judged.ScoreBand = 4;
  f.game->flow.FieldGoalDistance = 99;
  f.game->defense.ClockStopWanted = {false, true, true, false, false};
  ComputerCallOffense(*f.game, f.Env(), PlayBoxCode::ExtraPointOffense);
  EXPECT_EQ(judged.DownBand, 1);
  EXPECT_EQ(judged.ToGoBand, 1);
  EXPECT_EQ(judged.TimeBand, 2);
  EXPECT_EQ(judged.ScoreBand, 4) << "the other bands keep the last judgement";
  EXPECT_EQ(f.game->flow.FieldGoalDistance, 99);
  EXPECT_TRUE(f.asked.empty());
  // This check and the next one need each other: a timeout step that declined would clear the
  // flag, while one that called time would leave it true but set the play to TIME-OFFENSE.
  EXPECT_TRUE(f.game->defense.ClockStopWanted[1]) << "no timeout step on a try";
  EXPECT_NE(f.game->offense.OffensivePlayCall, "TIME-OFFENSE");
}

// The call's weights and shares read their draws where they lie in the
// batch; a test's script (like a batch near its end) gives them one by one.
// Both ways take the same draws in the same order and make the same call,
// also where the call starts near the batch's end, so that a step's bound
// on its draws that fell short would read past the batch.
TEST(OffenseCall, ACallReadInPlaceMatchesTheSameDrawsTakenOneByOne) {
  struct Situation {
    const char* name;
    int quarter;
    int clock;
    int down;
    int toGo;
    int spot;
    int margin;
  };
  const Situation situations[] = {
      {"first and ten", 1, 600, 1, 10, 60, 0},
      {"third and long", 3, 400, 3, 12, 45, -4},
      {"late and behind near the goal", 4, 200, 2, 6, 15, -6},
      {"late and ahead", 4, 250, 1, 10, 70, 10},
  };
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  // A fresh batch, then starts walking up to the batch's end.
  std::vector<std::size_t> starts{0};
  // Steps of 9 draws from 700 before the end down to 7 give 78 starts, 79 with the fresh batch, so
  // the refill falls at many different points of a call. The subtraction is unsigned and needs a
  // batch of at least 700.
  for (int before = 700; before > 0; before -= 9) starts.push_back(kBatch - static_cast<std::size_t>(before));
  int runs = 0;
  int passes = 0;
  for (const Situation& k : situations) {
    SCOPED_TRACE(k.name);
    std::uint64_t seed = 0;
    for (const std::size_t start : starts) {
      ++seed;
      auto moveTo = [start] {
        for (std::size_t i = 0; i < start; ++i) static_cast<void>(RandomReal());
      };
      auto call = [&k](CallFixture& f) {
        f.S().Quarter = k.quarter;
        f.S().ClockSeconds = k.clock;
        f.S().Down = k.down;
        f.S().YardsToGo = k.toGo;
        f.S().BallSpot = k.spot;
        f.Margin(k.margin);
        ComputerCallOffense(*f.game, f.Env(), PlayBoxCode::Offense);
      };
      // Records the 4000 reals that follow the start, to be replayed as a script. Seeding again
      // and moving to the same start later gives the second call those same reals straight from
      // the generator.
      SeedRandom(seed);
      moveTo();
      std::vector<double> reals(4000);
      for (double& r : reals) r = RandomReal();
      CallFixture scripted;
      std::size_t taken = 0;
      {
        // The inner scope ends the script before the second call, which must draw from the real
        // generator. The count of draws taken has to be read while the script still exists.
        ScopedRandomScript script(reals);
        call(scripted);
        taken = reals.size() - script.Remaining();
      }
      // Built before the seed is set, so nothing its setup might draw can move the generator off
      // the chosen start.
      CallFixture inPlace;
      SeedRandom(seed);
      moveTo();
      call(inPlace);
      const OffensiveCall& a = scripted.game->offense;
      const OffensiveCall& b = inPlace.game->offense;
      SCOPED_TRACE("seed " + std::to_string(seed) + " from " + std::to_string(start) + " " + a.OffensivePlayCall.str());
      EXPECT_EQ(b.OffensivePlayCall, a.OffensivePlayCall);
      EXPECT_EQ(b.PassRoute, a.PassRoute);
      EXPECT_EQ(b.PlayDirection, a.PlayDirection);
      EXPECT_EQ(b.BallCarrier, a.BallCarrier);
      EXPECT_EQ(b.OffenseFormation, a.OffenseFormation);
      EXPECT_EQ(b.OffenseAlignment, a.OffenseAlignment);
      EXPECT_EQ(b.ShotgunOption, a.ShotgunOption);
      EXPECT_EQ(b.PistolOption, a.PistolOption);
      EXPECT_EQ(b.HardCountOption, a.HardCountOption);
      EXPECT_EQ(b.RoutePlusOption, a.RoutePlusOption);
      EXPECT_EQ(inPlace.game->matchups.CarrierSlot, scripted.game->matchups.CarrierSlot);
      EXPECT_EQ(inPlace.game->result.PlayKind, scripted.game->result.PlayKind);
      ASSERT_LT(taken, reals.size());
      // Checks where the second call left the generator. If the scripted call took 120 draws, the
      // next real has to be reals[120]; one draw more or fewer would show here even when both
      // calls chose the same play.
      EXPECT_EQ(RandomReal(), reals[taken]) << "both took " << taken << " draws";
      runs += scripted.game->result.PlayKind == kPlayKindRun ? 1 : 0;
      passes += scripted.game->result.PlayKind == kPlayKindPass ? 1 : 0;
    }
  }
  // Guards against an empty comparison: if no situation led to a run or a pass, the carrier and
  // route checks above would match without testing anything.
  EXPECT_GT(runs, 0) << "some calls choose a ball carrier";
  EXPECT_GT(passes, 0) << "some calls choose a target";
}

// Uses the late 20-point deficit that opens the timeout table, where the expected answer needs no
// draw from the test, to show that the call reaches the real coach through the environment. A
// coach built on its own, with no environment, throws instead of making a call.
TEST(ComputerCoach, AnswersThePlayBoxThroughItsEnvironment) {
  CallFixture f;
  f.te.UseComputerCoach();
  GameEnvironment& env = f.Env();
  EXPECT_EQ(&env.computer, &f.te.realCoach);
  f.S().Quarter = 4;
  f.S().ClockSeconds = 100;
  f.S().TimeoutsLeft[1] = 1;
  f.Margin(-20);
  env.computer.CallOffense(*f.game, PlayBoxCode::Offense);
  EXPECT_EQ(f.game->offense.OffensivePlayCall, "TIME-OFFENSE");

  ComputerCoach loose;
  EXPECT_THROW(loose.CallOffense(*f.game, PlayBoxCode::Offense), std::logic_error);
}

// The calls' runs read in place hand out the reals the one-by-one draws
// would, in their order, and leave the game's draws where those leave them.
namespace call_runs {

// A routine as the calls write them: single reals, a roll, a run of reals
// handed out together and a stretch passed over.
constexpr std::size_t kRoutineDraws = 1 + 1 + 3 + 4 + 1;

// One body for both kinds of draws, so the two ways can differ only in how they fetch. The four
// skipped reals are not recorded, but a wrong skip would change the real taken after it.
template <class Draws>
void Routine(Draws& run, std::vector<double>& seen) {
  seen.push_back(run.Real());
  seen.push_back(run.Roll(6));
  const auto reals = calls::RealsOf<3>(run);
  for (std::size_t k = 0; k < 3; ++k) seen.push_back(reals[k]);
  calls::SkipOf(run, 4);
  seen.push_back(run.Real());
}

// What the routine saw, then the game's next draw: where the run left them.
template <bool kInPlace>
std::vector<double> Seen(std::uint64_t seed, std::size_t lead) {
  SeedRandom(seed);
  SkipReals(lead);
  GameDraws draws;
  std::vector<double> seen;
  if constexpr (kInPlace) {
    calls::RunReadingInPlace(draws, kRoutineDraws, [&](auto& run) { Routine(run, seen); });
  } else {
    clock_draws::OneByOne run(draws);
    Routine(run, seen);
  }
  seen.push_back(RandomReal());
  return seen;
}

}  // namespace call_runs

// At the batch's start, inside it, with the run's last draw the batch's
// last, and with too few left for the run, which then draws one by one
// across the refill.
TEST(CallRunsReadInPlace, TakeTheDrawsOneByOneDrawsWouldInTheirOrder) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  constexpr std::size_t kRun = call_runs::kRoutineDraws;
  // With 10 draws per run, a lead of kBatch - 10 ends exactly on the batch's last real, and the
  // extra draw in Seen then comes from the refill. One further on leaves nine reals for ten draws,
  // the nearest case that has to fall back to single draws.
  for (const std::size_t lead : {std::size_t{0}, std::size_t{1}, std::size_t{777}, kBatch - kRun, kBatch - kRun + 1,
                                 kBatch - 1}) {
    for (const std::uint64_t seed : {1ULL, 29ULL}) {
      EXPECT_EQ(call_runs::Seen<true>(seed, lead), call_runs::Seen<false>(seed, lead))
          << "lead " << lead << ", seed " << seed;
    }
  }
}

}  // namespace
}  // namespace fb

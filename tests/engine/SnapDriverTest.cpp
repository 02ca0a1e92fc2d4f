/*
 * Drives single scrimmage snaps through RunScrimmagePlay with the snap phases replaced by
 * recorders, and checks which phases are asked for, in what order, and what the driver itself
 * writes to the game. DriverFixture holds the game and the doubles; a test adjusts the game, the
 * recorder's answers or its effects, then calls Run. The recorder's answers route the flow, while
 * its effects change or observe the game in the middle of a snap. Values the driver clears or
 * rewrites before returning have to be captured in an effect; the rest is read from the trace and
 * the game afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/FixtureSide.h"
#include "engine/Game.h"
#include "engine/Matchups.h"
#include "engine/PassCoverage.h"
#include "engine/PlayBox.h"
#include "engine/SnapDriver.h"
#include "engine/SnapPhases.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// Records every phase the driver asks for, in order, and answers the
// questions that route the flow as the test says.
class RecordingPhases final : public SnapPhases {
 public:
  // Grows over every Run of the same recorder, since nothing here empties it; a test that runs
  // twice must clear it in between.
  std::vector<std::string> trace;
  bool forceOffenseTimeout = false;
  bool forceDefenseTimeout = false;
  // True stands for a period that ended while the clock ran before the snap. The driver puts the
  // question only when the clock is running.
  bool runoffReplacesSnap = false;
  bool preSnapFoul = false;
  // True makes the driver return straight after SetNextPlayBox, before the phases that normally
  // follow it.
  bool overtimeSafetyEnds = false;
  bool playCountedAtStatistics = false;
  // What a phase does to the game when the driver asks for it.
  std::map<std::string, std::function<void(Game&)>> effects;

// The phase name serves as both the trace entry and the key into effects, so a misspelled key
// fails silently: its effect just never runs. The name is recorded before the effect is called, so
// an effect that looks at the trace already finds its own phase there.
#define FB_RECORD(Name)                                                          \
  void Name(Game& game) override {                                               \
    trace.push_back(#Name);                                                      \
    if (const auto e = effects.find(#Name); e != effects.end()) e->second(game); \
  }
  FB_RECORD(ResetRefereeValues)
  FB_RECORD(DrawPasserScrambleYards)
  FB_RECORD(RecordStartingLineups)
  FB_RECORD(TakeDefenseTimeoutAfterRunoff)
  FB_RECORD(TakeOffenseTimeout)
  FB_RECORD(LetClockRun)
  FB_RECORD(ResetSnapNarrationScratch)
  FB_RECORD(CountDoubleCoverageDefenders)
  FB_RECORD(ComputerAudible)
  FB_RECORD(OptionPlayToRun)
  FB_RECORD(LadderRoute)
  FB_RECORD(SnapAccidents)
  FB_RECORD(BuildPlaySummaryTexts)
  FB_RECORD(WritePlayLogCodes)
  FB_RECORD(LogScoutingCalls)
  FB_RECORD(CountTendencies)
  FB_RECORD(CountRedZoneTrip)
  FB_RECORD(MarkEncroachment)
  FB_RECORD(BadSnap)
  FB_RECORD(ChooseSecondReceiver)
  FB_RECORD(FindTackler)
  FB_RECORD(FindBigHoleBlocker)
  FB_RECORD(FindBadRunBlocker)
  FB_RECORD(FindInterceptor)
  FB_RECORD(FindSacker)
  FB_RECORD(FindSackAllowedBlocker)
  FB_RECORD(FindLineDeflector)
  FB_RECORD(FindHurryDefender)
  FB_RECORD(FindPassDeflector)
  FB_RECORD(FoulChances)
  FB_RECORD(DecideFlag)
  FB_RECORD(DecideOutOfBounds)
  FB_RECORD(BuildPlayNarration)
  FB_RECORD(ResolveFumble)
  FB_RECORD(AddFirstDownComment)
  FB_RECORD(AddTrickAndMilestoneComments)
  FB_RECORD(CountParticipation)
  FB_RECORD(WriteCoverageMatchupLines)
  FB_RECORD(UpdateFatigueAndInjuries)
  FB_RECORD(NarrateCanceledPlay)
  FB_RECORD(UpdateInjuryRecovery)
  FB_RECORD(ForceFoulsAfterPlay)
  FB_RECORD(SetFoulCategory)
  FB_RECORD(PlaceFlagInNarration)
  FB_RECORD(CheckFight)
  FB_RECORD(TimePlay)
  FB_RECORD(RunOutQuarter)
  FB_RECORD(AppendEndOfPeriodPhrase)
  FB_RECORD(AppendScoreLine)
  FB_RECORD(NarrateMissedFacemask)
  FB_RECORD(AnnounceInjury)
  FB_RECORD(AddFlagPickedUpPhrase)
  FB_RECORD(ShowPlayResult)
  FB_RECORD(RunOffGameClock)
  FB_RECORD(CheckForPenalty)
  FB_RECORD(ScoreSafetyByPenalty)
  FB_RECORD(WritePenaltyAndOutOfBoundsLog)
  FB_RECORD(SendStatsUpdate)
  FB_RECORD(DefenseTimeOption)
  FB_RECORD(SaveResumePoint)
  FB_RECORD(PlaceOvertimePossession)
#undef FB_RECORD

  bool ForceOffenseTimeout(Game&) override { return Ask("ForceOffenseTimeout", forceOffenseTimeout); }
  bool ForceDefenseTimeout(Game&) override { return Ask("ForceDefenseTimeout", forceDefenseTimeout); }
  bool RunOffTimeBeforeSnap(Game&) override { return Ask("RunOffTimeBeforeSnap", runoffReplacesSnap); }
  bool PreSnapFoul(Game&) override { return Ask("PreSnapFoul", preSnapFoul); }
  bool SetNextPlayBox(Game& game) override {
    game.situation.PlayBoxState = PlayBoxCode::Offense;
    return Ask("SetNextPlayBox", overtimeSafetyEnds);
  }
  // Written out by hand to copy PlayCounts at the moment the statistics step would read it,
  // whatever happens to the penalty state later. It does not look into effects, so an effect
  // registered under this name would not run.
  void ChallengesStatisticsAndDowns(Game& game) override {
    trace.push_back("ChallengesStatisticsAndDowns");
    playCountedAtStatistics = game.penalty.PlayCounts;
  }

  bool Ran(const std::string& name) const { return std::find(trace.begin(), trace.end(), name) != trace.end(); }
  // The recorded trace without the phases the test is not about.
  std::vector<std::string> Only(const std::vector<std::string>& names) const {
    std::vector<std::string> kept;
    // Keeps the order and the repeats of the trace, not the order of the names given, so comparing
    // the result checks both the sequence and how often each phase ran.
    for (const auto& step : trace)
      if (std::find(names.begin(), names.end(), step) != names.end()) kept.push_back(step);
    return kept;
  }

 private:
  // Records the question even when the answer is false, so a trace entry shows that the driver
  // asked, not that the event took place. Effects are not consulted for these phases.
  bool Ask(const char* name, bool answer) {
    trace.push_back(name);
    return answer;
  }
};

// Writes down what the driver asked the screen to show.
class RecordingHost final : public test::IdleHost {
 public:
  std::vector<ScreenUpdate> updates;
  void UpdateScreen(const Game&, ScreenUpdate what) override { updates.push_back(what); }
};

// A plain snap that tests bend one field at a time: side 1 has the ball, first and 10 in the
// second quarter with 600 seconds left, computer coaches on both sides and a run called.
struct DriverFixture {
  DriverFixture() {
    game->Side(1) = test::MakeFixtureSide(1);
    game->Side(2) = test::MakeFixtureSide(2);
    auto& s = game->situation;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    // Indexed by side number, so entry 0 is only filler; 'C' is a computer coach and 'H' a human
    // one.
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    s.BallSpot = 60;
    s.Down = 1;
    s.YardsToGo = 10;
    s.Quarter = 2;
    s.ClockSeconds = 600;
    // A stopped clock keeps RunOffTimeBeforeSnap out of the flow, but it is also the condition
    // under which the whistle draw can cancel the play.
    s.ClockStopped = true;
    // Any value but 0 makes this a drive already under way, so no red-zone trip is counted unless
    // a test resets it.
    s.DrivePlays = 3;
    // Differs from the Offense that the recorder's SetNextPlayBox stores, so a returned Offense
    // shows that Run gives back the box chosen during the snap.
    s.PlayBoxState = PlayBoxCode::Defense;
    game->offense.OffensivePlayCall = "OFFTACKLE";
    game->defense.DefensivePlayCall = "BASIC";
    game->modes.InstantMode = true;
    // The formulas draw past any script a test gives; the seed keeps what
    // follows the same whatever ran before.
    SeedRandom(1);
  }

  // A draw of 1 in 2500 would cancel the play; the default script keeps it
  // away.
  PlayBoxCode Run(const std::vector<double>& draws = std::vector<double>(40, 0.5)) {
    // Scripted draws are used up first and the seeded generator supplies the rest. An empty list
    // therefore leaves the whole snap to the seed, which is what the seed-searching test relies
    // on.
    ScopedRandomScript script(draws);
    environment.snap = &phases;
    environment.host = &host;
    GameFlow flow(*game, environment.Env());
    const PlayBoxCode next = RunScrimmagePlay(flow);
    // Has to be read while the script is still in scope; it tells a test how many of its scripted
    // draws the snap did not take.
    drawsLeft = script.Remaining();
    return next;
  }

  // The narration lines the driver itself wrote.
  bool Narrated(const std::string& line) const {
    // Narration lines are numbered from 1, so the count itself is the last valid index.
    for (int k = 1; k <= game->narration.LineCount(); ++k)
      if (game->narration.Text(k) == line) return true;
    return false;
  }

  std::unique_ptr<Game> game = std::make_unique<Game>();
  test::TestEnvironment environment;
  ProgramState* program = environment.program.get();
  RecordingPhases phases;
  RecordingHost host;
  std::size_t drawsLeft = 0;
};

TEST(SnapDriver, RunSnapTakesEveryStepInOrder) {
  DriverFixture f;
  EXPECT_EQ(f.Run(), PlayBoxCode::Offense);
  // The whole trace is compared, so a phase added, dropped or moved in the driver fails here.
  // Conditional phases such as TakeOffenseTimeout, CountRedZoneTrip, ChooseSecondReceiver and
  // NarrateCanceledPlay are absent because this snap does not meet their conditions.
  const std::vector<std::string> expected{"ResetRefereeValues",
                                          "RecordStartingLineups",
                                          "ForceOffenseTimeout",
                                          "ForceDefenseTimeout",
                                          "ResetSnapNarrationScratch",
                                          "CountDoubleCoverageDefenders",
                                          "ComputerAudible",
                                          "OptionPlayToRun",
                                          "LadderRoute",
                                          "SnapAccidents",
                                          "BuildPlaySummaryTexts",
                                          "WritePlayLogCodes",
                                          "LogScoutingCalls",
                                          "CountTendencies",
                                          "PreSnapFoul",
                                          "MarkEncroachment",
                                          "BadSnap",
                                          "FoulChances",
                                          "DecideFlag",
                                          "DecideOutOfBounds",
                                          "BuildPlayNarration",
                                          "AddTrickAndMilestoneComments",
                                          "CountParticipation",
                                          "WriteCoverageMatchupLines",
                                          "UpdateFatigueAndInjuries",
                                          "UpdateInjuryRecovery",
                                          "ForceFoulsAfterPlay",
                                          "SetFoulCategory",
                                          "CheckFight",
                                          "TimePlay",
                                          "RunOutQuarter",
                                          "NarrateMissedFacemask",
                                          "ShowPlayResult",
                                          "RunOffGameClock",
                                          "WritePenaltyAndOutOfBoundsLog",
                                          "ChallengesStatisticsAndDowns",
                                          "SetNextPlayBox",
                                          "DefenseTimeOption",
                                          "PlaceOvertimePossession"};
  EXPECT_EQ(f.phases.trace, expected);
  // The clock was stopped, so no time ran off before the snap.
  EXPECT_FALSE(f.phases.Ran("RunOffTimeBeforeSnap"));
  EXPECT_EQ(f.game->result.PlayKind, kPlayKindNone) << "the result is cleared for the next snap";
  EXPECT_EQ(f.game->drive.PlayCallAtSnap, "OFFTACKLE");
  // Play entries count from 1: the first snap of a fresh game writes index 1.
  EXPECT_EQ(f.game->log.PlayOffenseSideTrace[1], 1);
  EXPECT_EQ(f.game->log.PlayKindTrace[1], kPlayKindRun);
  EXPECT_GT(f.game->situation.DriveGridRowCount, 0) << "the snap opened its play-log row";
}

// The pass formula decides; over enough seeded snaps it covers a target
// and sends the passer scrambling.
TEST(SnapDriver, PassReTargetedThenScrambleIsResolvedAsRun) {
  int retargeted = 0;
  int scrambles = 0;
  // Stops as soon as both outcomes have been seen; 400 is only the limit after which the
  // expectations below fail. A new fixture for each seed keeps one snap's trace and game out of
  // the next.
  for (std::uint64_t seed = 1; seed <= 400 && (retargeted == 0 || scrambles == 0); ++seed) {
    DriverFixture f;
    f.game->offense.OffensivePlayCall = "MEDIUM";
    f.game->offense.BallCarrier = f.game->Side(1).offenseLineups[1][2];
    std::string runCall;
    int runCarrier = 0;
    // The first phase after the resolution sees the play as it was run.
    f.phases.effects["FoulChances"] = [&](Game& g) {
      runCall = g.offense.OffensivePlayCall;
      runCarrier = g.offense.BallCarrier;
    };
    // Must follow the fixture's construction, which seeds with 1. With the empty script below,
    // this seed decides every draw from the first one on.
    SeedRandom(seed);
    f.Run({});
    const auto throws = f.phases.Only({"ChooseSecondReceiver"});
    ASSERT_LE(throws.size(), 1u) << "one re-target at most";
    if (!throws.empty()) ++retargeted;
    if (runCall == "SCRAMBLE") {
      ++scrambles;
      EXPECT_EQ(runCarrier, f.game->Side(1).offenseLineups[1][6]) << "the passer runs";
      // The call is rewritten to SCRAMBLE when the passer runs, yet the record of what was called
      // at the snap must stay as it was.
      EXPECT_EQ(f.game->drive.PlayCallAtSnap, "MEDIUM");
    }
  }
  EXPECT_GT(retargeted, 0);
  EXPECT_GT(scrambles, 0);
}

TEST(SnapDriver, ComputerTimeoutJoinsAfterThePlayIsShown) {
  DriverFixture f;
  f.game->offense.OffensivePlayCall = "TIME-OFFENSE";
  // Gives the computer's timeout an earlier row to join: "/TO" is appended to that play's result
  // instead of being told as a play of its own.
  f.game->situation.DriveGridRowCount = 1;
  f.game->log.Row(1).SetColumn(DriveGridColumn::ResultText, "FXC Run 4");
  f.Run();
  EXPECT_TRUE(f.phases.Ran("TakeOffenseTimeout"));
  EXPECT_FALSE(f.phases.Ran("ShowPlayResult"));
  EXPECT_FALSE(f.phases.Ran("NarrateMissedFacemask"));
  EXPECT_TRUE(f.phases.Ran("RunOffGameClock"));
  // Only the first 12 characters are compared, the length of the expected text, so whatever the
  // column holds behind them does not matter.
  EXPECT_EQ(f.game->log.Row(1).Column(DriveGridColumn::ResultText).substr(0, 12), "FXC Run 4/TO");

  DriverFixture human;
  // Side 1 has the ball, so this hands the offence to a human. The timeout is then shown as a
  // result and gets its own text, expected in row 0 because the test set up no earlier row.
  human.game->situation.CoachControl[1] = 'H';
  human.game->offense.OffensivePlayCall = "TIME-OFFENSE";
  human.Run();
  EXPECT_TRUE(human.phases.Ran("ShowPlayResult"));
  EXPECT_EQ(human.game->log.Row(0).Column(DriveGridColumn::ResultText).substr(0, 15), "FXC FXC Timeout");
}

TEST(SnapDriver, DelayOfGameGoesStraightToTheNextBox) {
  DriverFixture f;
  f.game->offense.OffensivePlayCall = "DELAY";
  f.Run();
  // Of the phases listed, only the penalty check and the choice of the next box may run: a delay
  // takes no time off the clock and skips the statistics step.
  EXPECT_EQ(f.phases.Only({"CheckForPenalty", "PreSnapFoul", "ResolveRun", "RunOffGameClock",
                           "ChallengesStatisticsAndDowns", "SetNextPlayBox", "SaveResumePoint"}),
            (std::vector<std::string>{"CheckForPenalty", "SetNextPlayBox"}));
  EXPECT_EQ(f.game->log.Row(f.game->situation.DriveGridRowCount).Column(DriveGridColumn::ResultText).substr(0, 9),
            "FXC Delay");
}

TEST(SnapDriver, EventsThatReplaceTheSnapSkipItButNotTheTail) {
  struct Case {
    const char* name;
    bool offenseTimeout, defenseTimeout, runoff, foul;
  };
  for (const Case c :
       {Case{"offence timeout", true, false, false, false}, Case{"defence timeout", false, true, false, false},
        Case{"period end", false, false, true, false}, Case{"false start", false, false, false, true}}) {
    DriverFixture f;
    // The clock must run, or the driver would not ask RunOffTimeBeforeSnap and the period-end case
    // could not happen.
    f.game->situation.ClockStopped = false;
    f.phases.forceOffenseTimeout = c.offenseTimeout;
    f.phases.forceDefenseTimeout = c.defenseTimeout;
    f.phases.runoffReplacesSnap = c.runoff;
    f.phases.preSnapFoul = c.foul;
    f.Run();
    EXPECT_FALSE(f.phases.Ran("ResolveRun")) << c.name;
    EXPECT_TRUE(f.phases.Ran("ShowPlayResult")) << c.name;
    EXPECT_TRUE(f.phases.Ran("ChallengesStatisticsAndDowns")) << c.name;
    // Both timeouts and the run-off are asked about before SnapAccidents, the pre-snap foul after
    // it, so only the false start gets that far.
    EXPECT_EQ(f.phases.Ran("SnapAccidents"), c.foul) << c.name;
    EXPECT_EQ(f.game->drive.PeriodEndedBeforeSnap, c.runoff ? 1 : 0) << c.name;
    // Only the false start keeps the play from counting. The flag starts out false, so the other
    // three cases also prove that the statistics step ran.
    EXPECT_EQ(f.phases.playCountedAtStatistics, !c.foul) << c.name;
  }
}

TEST(SnapDriver, OvertimeSafetyReturnsBeforeTheClearing) {
  DriverFixture f;
  f.phases.overtimeSafetyEnds = true;
  f.game->snap.MeasureResult = "GOOD";
  f.game->result.PlayYards = 7;
  f.Run();
  EXPECT_EQ(f.phases.trace.back(), "SetNextPlayBox");
  EXPECT_FALSE(f.phases.Ran("DefenseTimeOption"));
}

TEST(SnapDriver, GameOverAfterTheClockStillClearsAndSaves) {
  DriverFixture f;
  // The ordinary trace in instant mode holds no SaveResumePoint, so the mode is turned off for a
  // test that expects the save.
  f.game->modes.InstantMode = false;
  f.game->modes.GameOver = true;
  f.Run();
  EXPECT_FALSE(f.phases.Ran("SetNextPlayBox"));
  EXPECT_FALSE(f.phases.Ran("SendStatsUpdate"));
  EXPECT_TRUE(f.phases.Ran("SaveResumePoint"));
}

TEST(SnapDriver, EndOfHalfAndGameLines) {
  DriverFixture half;
  half.game->situation.ClockSeconds = 0;
  std::string lastLine;
  int lastPause = 0;
  half.phases.effects["AppendEndOfPeriodPhrase"] = [&](Game& g) {
    // The phase runs twice at the end of a half, so only the first call is kept. The driver has
    // written its line by then, which makes the last narration line the one to check.
    if (!lastLine.empty()) return;
    const auto at = static_cast<std::size_t>(g.narration.LineCount());
    lastLine = g.narration.Text(at);
    lastPause = g.narration.Line(at).displayCode;
  };
  half.Run();
  EXPECT_EQ(lastLine, "end of the first half");
  EXPECT_EQ(lastPause, 99);
  EXPECT_EQ(half.phases.Only({"AppendEndOfPeriodPhrase", "AppendScoreLine"}),
            (std::vector<std::string>{"AppendEndOfPeriodPhrase", "AppendScoreLine", "AppendEndOfPeriodPhrase",
                                      "AppendScoreLine"}));

  DriverFixture tied;
  tied.game->situation.Quarter = 4;
  tied.game->situation.ClockSeconds = 0;
  tied.Run();
  EXPECT_FALSE(tied.Narrated("Game Over"));

  DriverFixture over;
  over.game->situation.Quarter = 4;
  over.game->situation.ClockSeconds = 0;
  // Scores are indexed by side, so side 1 leads 3-0. The tied game above has the same quarter and
  // clock, leaving the lead as the one thing that ends the game.
  over.game->situation.Score = {0, 3, 0, 0, 0};
  over.Run();
  EXPECT_TRUE(over.Narrated("Game Over"));
}

TEST(SnapDriver, KeepsTheSituationInRange) {
  DriverFixture f;
  f.game->defense.DefenseFormation = 17;
  f.game->situation.BallSpot = 104;
  f.game->situation.YardsToGo = -3;
  f.Run();
  // An unknown formation falls back to 1 rather than to the nearest valid number, while the ball
  // spot and the yards to go are cut to their limits: 104 becomes 99 and -3 becomes 0.
  EXPECT_EQ(f.game->defense.DefenseFormation, 1);
  EXPECT_EQ(f.game->situation.BallSpot, 99);
  EXPECT_EQ(f.game->situation.YardsToGo, 0);
}

// The play clock the play box counts down, and the margin the computer coach
// reads, are the ones the snap sets: one copy of each.
TEST(SnapDriver, StopsThePlayClockAndSetsTheMarginTheCoachReads) {
  DriverFixture f;
  f.game->flow.PlayClock = 12;
  f.game->situation.Score[f.game->situation.OffenseSide] = 10;
  f.game->situation.Score[f.game->situation.DefenseSide] = 17;
  f.Run();
  EXPECT_EQ(f.game->flow.PlayClock, 999);
  // The margin is seen from the offence: 10 - 17 = -7.
  EXPECT_EQ(f.game->flow.ScoreMargin, -7);
}

TEST(SnapDriver, RedZoneTripCountsOnlyOnTheFirstSnapOfADrive) {
  DriverFixture f;
  f.game->situation.BallSpot = 18;
  f.game->situation.DrivePlays = 0;
  f.Run();
  EXPECT_TRUE(f.phases.Ran("CountRedZoneTrip"));

  // The second snap reuses the game, so the drive's counters carry over, but the first snap's
  // CountRedZoneTrip must leave the trace or the check below would find it.
  f.phases.trace.clear();
  f.game->situation.BallSpot = 12;
  f.game->situation.DrivePlays = 1;
  f.Run();
  EXPECT_FALSE(f.phases.Ran("CountRedZoneTrip"));
  // Both snaps add to the plays, 1 + 1 = 2, although the trip was counted just once.
  EXPECT_EQ(f.game->drive.RedZonePlays, 2);
}

TEST(SnapDriver, TrickPassThrowsFromTheCarrierToAnotherSlot) {
  DriverFixture f;
  auto& lineup = f.game->Side(1).offenseLineups[1];
  // Entry 0 is filler and slots count from 1: slot 1 holds man 4, the carrier who will throw, and
  // slot 5 holds man 13. The 0.0 draw lands on slot 1, so the driver turns to slot 5 and man 13
  // becomes the carrier at the snap.
  lineup = {0, 4, 5, 8, 9, 13, 1, 16, 19, 22, 20, 17};
  f.game->offense.OffensivePlayCall = "RBPASS";
  f.game->offense.BallCarrier = 4;
  // After the whistle's draw, the draw of 4 gives slot 1, the passer
  // himself: the ball goes to slot 5.
  f.Run({0.5, 0.0, 0.5, 0.5, 0.5, 0.5});
  EXPECT_EQ(f.game->snap.Passer, 4);
  EXPECT_EQ(f.game->drive.CarrierAtSnap, 13);
}

TEST(SnapDriver, WhistleDrawIsTakenOnEverySnapButBlowsOnlyOnAStoppedClock) {
  struct Case {
    const char* name;
    bool clockStopped;
    const char* call;
    double whistleDraw;
    bool canceled;
  };
  // The whistle blows on 1 in 2500, that is below 0.0004: 0.0 hits and 0.001 misses. The last
  // three cases draw the hit as well, but a running clock, a kneel-down or a delay keeps the play
  // alive.
  for (const Case c : {Case{"stopped clock, draw of 1", true, "OFFTACKLE", 0.0, true},
                       Case{"stopped clock, other draw", true, "OFFTACKLE", 0.001, false},
                       Case{"running clock", false, "OFFTACKLE", 0.0, false},
                       Case{"kneel-down", true, "QBKNEEL", 0.0, false}, Case{"delay", true, "DELAY", 0.0, false}}) {
    DriverFixture f;
    f.game->situation.ClockStopped = c.clockStopped;
    f.game->offense.OffensivePlayCall = c.call;
    f.Run({c.whistleDraw, 0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(f.game->snap.CanceledPlay, c.canceled ? 1 : 0) << c.name;
    EXPECT_EQ(f.phases.Ran("NarrateCanceledPlay"), c.canceled) << c.name;
    // A delay resolves nothing: the whistle and the match-ups' pass depth
    // are its draws.
    if (std::string(c.call) == "DELAY") {
      // Five draws were scripted and two taken, which leaves three; a further draw added to this
      // path would shift every later draw of a seeded game.
      EXPECT_EQ(f.drawsLeft, 3U) << c.name;
    }
  }
}

TEST(SnapDriver, FlagDroppedForAFumbleTakesTheOffsettingFoulsWithIt) {
  for (const int flagAllowed : {0, 1}) {
    DriverFixture f;
    // SetFoulCategory is the last recorded phase before the driver acts on FlagAllowed. With 0,
    // the flag and the uncounted down must both be gone by CheckFight; with 1, both must still
    // stand and the flag is placed in the narration.
    f.phases.effects["SetFoulCategory"] = [flagAllowed](Game& game) {
      game.penalty.FlagOnPlay = true;
      game.penalty.DownNotCounted = true;
      game.penalty.FlagAllowed = flagAllowed;
    };
    bool flagAtFight = false;
    bool offsettingAtFight = false;
    f.phases.effects["CheckFight"] = [&](Game& game) {
      flagAtFight = game.penalty.FlagOnPlay;
      offsettingAtFight = game.penalty.DownNotCounted;
    };
    f.Run();
    EXPECT_EQ(flagAtFight, flagAllowed == 1);
    EXPECT_EQ(offsettingAtFight, flagAllowed == 1);
    EXPECT_EQ(f.phases.Ran("PlaceFlagInNarration"), flagAllowed == 1);
  }
}

TEST(SnapDriver, PreviousPlaysMarksAreGoneBeforeThePlayIsNarrated) {
  DriverFixture f;
  Game& g = *f.game;
  // Side 2 has the ball here so that the display side expected below cannot be a leftover from the
  // usual setup with side 1.
  g.situation.OffenseSide = 2;
  g.situation.DefenseSide = 1;
  g.injury.InjurySeverity = "TEMP";
  g.marks.MissedTacklers[1] = 7;
  g.marks.MissedTackleCount = 1;
  g.penalty.FlagHintSeen = 1;
  g.modes.ReplayingStoredPlay = true;
  g.drive.RunNarrationHint = true;
  bool cleanAtNarration = false;
  // Looks at the marks just as narration begins, since checking after Run could not tell whether
  // they were cleared in time or only at the end of the snap.
  f.phases.effects["BuildPlayNarration"] = [&](Game& game) {
    cleanAtNarration = game.injury.InjurySeverity.empty() && game.marks.MissedTacklers[1] == 0 &&
                       game.marks.MissedTackleCount == 0 && game.penalty.FlagHintSeen == 0 &&
                       !game.drive.RunNarrationHint && game.drive.DisplayOffenseSide == 2;
  };
  f.Run();
  EXPECT_TRUE(cleanAtNarration);
  EXPECT_FALSE(g.modes.ReplayingStoredPlay);
}

}  // namespace
}  // namespace fb

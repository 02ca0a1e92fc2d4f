/*
 * Plays whole punts through RunPuntPlay on a prepared league game and checks the score,
 * statistics, log rows and next play box they leave behind. A fixture loads the game and plugs in
 * stubbed snap phases. A test then changes the situation, steers the draws with a script or a
 * seed, and calls Run once, or twice where a punt has a second stage. Scripted draws are consumed
 * strictly in order, so a script must match the sequence in which the engine rolls. The remaining
 * tests call the punt helpers directly: the out-of-bounds tendency, the preview, the block figure
 * and the written average.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/PlayBox.h"
#include "engine/SnapPhases.h"
#include "engine/kicks/PuntPlay.h"
#include "engine/kicks/PuntTexts.h"
#include "gamescreen/PlayAnimation.h"
#include "store/ProgramSetup.h"
#include "store/RandomDraw.h"
#include "support/CountedDraws.h"
#include "support/PreparedLeague.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// The phases a punt asks for, quiet except where a test gives one an effect:
// the loose ball, the flag and the clock are the business of their own
// tests.
class PuntPhases final : public SnapPhases {
 public:
  // Runs after the default outcome has been set, so an effect needs to write only the fields it
  // wants to differ.
  std::function<void(Game&)> onResolveFumble;
  int resolved = 0;

// The override keyword makes the build fail if a phase is renamed or changes its signature in
// SnapPhases, so a stub cannot silently stop standing in for it.
#define FB_QUIET(Name) \
  void Name(Game&) override {}
  FB_QUIET(ResetRefereeValues)
  FB_QUIET(DrawPasserScrambleYards)
  FB_QUIET(RecordStartingLineups)
  FB_QUIET(TakeDefenseTimeoutAfterRunoff)
  FB_QUIET(TakeOffenseTimeout)
  FB_QUIET(LetClockRun)
  FB_QUIET(ResetSnapNarrationScratch)
  FB_QUIET(CountDoubleCoverageDefenders)
  FB_QUIET(ComputerAudible)
  FB_QUIET(OptionPlayToRun)
  FB_QUIET(LadderRoute)
  FB_QUIET(SnapAccidents)
  FB_QUIET(BuildPlaySummaryTexts)
  FB_QUIET(WritePlayLogCodes)
  FB_QUIET(LogScoutingCalls)
  FB_QUIET(CountTendencies)
  FB_QUIET(CountRedZoneTrip)
  FB_QUIET(MarkEncroachment)
  FB_QUIET(BadSnap)
  FB_QUIET(ChooseSecondReceiver)
  FB_QUIET(FindTackler)
  FB_QUIET(FindBigHoleBlocker)
  FB_QUIET(FindBadRunBlocker)
  FB_QUIET(FindInterceptor)
  FB_QUIET(FindSacker)
  FB_QUIET(FindSackAllowedBlocker)
  FB_QUIET(FindLineDeflector)
  FB_QUIET(FindHurryDefender)
  FB_QUIET(FindPassDeflector)
  FB_QUIET(FoulChances)
  FB_QUIET(DecideFlag)
  FB_QUIET(DecideOutOfBounds)
  FB_QUIET(BuildPlayNarration)
  FB_QUIET(AddFirstDownComment)
  FB_QUIET(AddTrickAndMilestoneComments)
  FB_QUIET(CountParticipation)
  FB_QUIET(WriteCoverageMatchupLines)
  FB_QUIET(UpdateFatigueAndInjuries)
  FB_QUIET(NarrateCanceledPlay)
  FB_QUIET(UpdateInjuryRecovery)
  FB_QUIET(ForceFoulsAfterPlay)
  FB_QUIET(SetFoulCategory)
  FB_QUIET(PlaceFlagInNarration)
  FB_QUIET(CheckFight)
  FB_QUIET(TimePlay)
  FB_QUIET(RunOutQuarter)
  FB_QUIET(AppendEndOfPeriodPhrase)
  FB_QUIET(AppendScoreLine)
  FB_QUIET(NarrateMissedFacemask)
  FB_QUIET(AnnounceInjury)
  FB_QUIET(AddFlagPickedUpPhrase)
  FB_QUIET(ShowPlayResult)
  FB_QUIET(RunOffGameClock)
  FB_QUIET(CheckForPenalty)
  FB_QUIET(ScoreSafetyByPenalty)
  FB_QUIET(WritePenaltyAndOutOfBoundsLog)
  FB_QUIET(ChallengesStatisticsAndDowns)
  FB_QUIET(SendStatsUpdate)
  FB_QUIET(DefenseTimeOption)
  FB_QUIET(SaveResumePoint)
  FB_QUIET(PlaceOvertimePossession)
#undef FB_QUIET
  bool ForceOffenseTimeout(Game&) override { return false; }
  bool ForceDefenseTimeout(Game&) override { return false; }
  bool RunOffTimeBeforeSnap(Game&) override { return false; }
  bool PreSnapFoul(Game&) override { return false; }
  bool SetNextPlayBox(Game&) override { return false; }
  // The receiving team keeps a loose ball unless the test says otherwise.
  void ResolveFumble(Game& game) override {
    // Counted before the hook runs, so a test can tell that the punt reached the loose-ball phase
    // even when no effect is installed.
    ++resolved;
    game.result.FumbleState = "D";
    if (onResolveFumble) onResolveFumble(game);
  }
};

// A punt of side 1 from `ballSpot` in the first quarter of a demo-league
// game, the clock stopped, both coaches the computer's, one punt returner.
struct PuntPlayFixture {
  // The phases and the host go into the environment before the first snap is loaded. The situation
  // is written afterwards, so these values are the ones the punt starts from.
  explicit PuntPlayFixture(int ballSpot, std::string choice = "RETURN", GameHost* host = nullptr) {
    prepared.environment.snap = &phases;
    if (host != nullptr) prepared.environment.host = host;
    // The outcome is stored because gtest's ASSERT macros cannot be used in a constructor; a test
    // asserts on it before going further.
    loaded = prepared.LoadFirstSnap(game);
    GameSituation& s = game.situation;
    s.PlayBoxState = PlayBoxCode::PuntReturn;
    // The spot counts down towards the goal the offense attacks: a team on its own 20 has 80, so
    // 95 is five yards in front of its own goal line.
    s.BallSpot = ballSpot;
    s.Down = 4;
    s.ClockStopped = true;
    game.offense.OffensivePlayCall = "PUNTDEEP";
    game.kick.PuntReturnChoice = std::move(choice);
    game.Side(2).plan.DeepPuntReturnersOption = 1;
  }

  // Each call builds a new GameFlow, so whatever a second call needs from the first must be held
  // in the game or its environment, not in the flow.
  PlayBoxCode Run() {
    GameFlow flow(game, prepared.Env());
    return RunPuntPlay(flow);
  }

  int Punter() const { return game.Side(1).roles.punter; }

  // Declared before the league because members are destroyed in reverse order: the environment's
  // pointer to the phases then stays valid for the league's whole life. Copying a fixture would
  // leave the copy pointing at the original's phases.
  PuntPhases phases;
  test::PreparedLeague prepared;
  Game game;
  bool loaded = false;
};

TEST(PuntOutOfBoundsTest, SidelineAndOtherCallsByRollAndSpot) {
  struct Case {
    const char* call;
    int ballSpot;
    int outOfBounds;  // of the 100 values of the first roll
  };
  // The sideline spots sit on both sides of each step: 45 and 46 separate 92 from 75, and 55 and
  // 56 separate 75 from 65.
  const Case cases[] = {{"PUNTSIDELINE", 45, 92}, {"PUNTSIDELINE", 30, 92}, {"PUNTSIDELINE", 46, 75},
                        {"PUNTSIDELINE", 55, 75}, {"PUNTSIDELINE", 56, 65}, {"PUNTPOOCH", 45, 2},
                        {"PUNTQUICK", 70, 2},     {"PUNTDEEP", 45, 5}};
  for (const Case& c : cases) {
    int out = 0;
    // Going through each value of the roll once makes the count an exact percentage, with no
    // sampling error to allow for.
    for (int roll = 1; roll <= 100; ++roll) {
      // The deep punt's second roll keeps it out of bounds rather than dead.
      test::CountedDraws draws({test::RollOf(roll, 100), test::kHigh});
      if (!PuntOutOfBoundsTendency(c.call, c.ballSpot, draws).empty()) ++out;
    }
    EXPECT_EQ(out, c.outOfBounds) << c.call << " from " << c.ballSpot;
  }
  // A 5 is the highest first roll that still takes the deep punt out, and a 1 of 3 on the second
  // roll then gives "RD".
  test::CountedDraws deepDead({test::RollOf(5, 100), test::RollOf(1, 3)});
  EXPECT_EQ(PuntOutOfBoundsTendency("PUNTDEEP", 60, deepDead), "RD");
  test::CountedDraws deepKept({test::RollOf(6, 100)});
  EXPECT_EQ(PuntOutOfBoundsTendency("PUNTDEEP", 60, deepKept), "");
  // One draw taken shows that the second roll is made only after the first has succeeded; an extra
  // draw here would shift the rolls that follow in a scripted punt.
  EXPECT_EQ(deepKept.Taken(), 1u);
}

// Draws up to the block: the opening lines from the 5 or from midfield (the
// wind remark and the returner's line), the three foul rolls, the default tackler's slot and
// formation, then the block roll.
std::vector<double> DrawsUpToBlock(double blockRoll) {
  // Two opening draws, three foul rolls and two for the tackler make seven. If the engine takes
  // one more or one fewer before the block, the block roll lands on another decision and the tests
  // built on this script go astray.
  std::vector<double> script(7, test::kHigh);
  script.push_back(blockRoll);
  script.push_back(test::kHigh);  // no lucky escape from a watched fake
  return script;
}

TEST(PuntPlayTest, BlockedPuntRecoveredByTheKickersInTheirEndZoneIsASafetyThenAFreeKick) {
  PuntPlayFixture f(95, "BLOCK");
  ASSERT_TRUE(f.loaded);
  // Overrides the default recovery by the receivers: the punter falls on the ball himself, which
  // behind his own goal line makes it a safety.
  f.phases.onResolveFumble = [&](Game& game) {
    game.result.FumbleState = "O";
    game.result.FumbleSide = 1;
    game.snap.FumbleRecoverer = f.Punter();
  };
  SeedRandom(95);
  const std::vector<double> script = DrawsUpToBlock(test::RollOf(1, 1000));
  PlayBoxCode box{};
  {
    // The script ends with this block, so the free kick further down runs on ordinary draws.
    ScopedRandomScript scripted(script);
    box = f.Run();
  }
  // A reference, not a copy, so the checks after the free kick read the updated situation through
  // the same name.
  const GameSituation& s = f.game.situation;
  EXPECT_EQ(f.phases.resolved, 1);
  EXPECT_EQ(box, PlayBoxCode::Punt);
  EXPECT_EQ(s.Score[2], 2);
  EXPECT_EQ(s.Score[1], 0);
  ASSERT_EQ(f.game.tables.ScoringSummaryCount, 2);
  EXPECT_NE(f.game.tables.ScoringSummaryLines.back().find(" Safety "), std::string::npos);
  EXPECT_EQ(f.game.tables.TeamSafeties[2], 1);
  // A blocked kick is booked under blocks alone and does not also count as a punt.
  EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].puntsBlocked, 1);
  EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].punts, 0);
  // The team that gave up the safety kicks from its own 20.
  EXPECT_EQ(s.OffenseSide, 1);
  EXPECT_EQ(s.DefenseSide, 2);
  EXPECT_EQ(s.BallSpot, 80);
  // The flag carries over to the next kick and is what makes it a free kick.
  EXPECT_TRUE(f.game.snap.SafetyFlag);

  // The free kick: no block, no foul, the flag comes down and the other
  // side has the ball.
  f.game.situation.PlayBoxState = PlayBoxCode::PuntReturn;
  f.game.offense.OffensivePlayCall = "PUNTDEEP";
  // The block is still called for, so the unchanged count of blocked punts shows that a free kick
  // ignores it.
  f.game.kick.PuntReturnChoice = "BLOCK";
  // Without this, a loose ball on the free kick would again be handed to the punter.
  f.phases.onResolveFumble = nullptr;
  const PlayBoxCode afterKick = f.Run();
  EXPECT_FALSE(f.game.snap.SafetyFlag);
  EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].puntsBlocked, 1);
  EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].punts, 0) << "a free kick is not a punt of the punter's";
  EXPECT_EQ(s.Score[1], 0);
  // Two endings are possible: the receivers take over where the return stops, or they run it all
  // the way back and try the extra point.
  EXPECT_TRUE(afterKick == PlayBoxCode::Offense || afterKick == PlayBoxCode::ExtraPoint);
  EXPECT_EQ(s.OffenseSide, 2);
  EXPECT_GE(s.BallSpot, 0);
  EXPECT_LE(s.BallSpot, 100);
}

TEST(PuntPlayTest, BlockedPuntRunInByTheReceiversIsTheirTouchdownNotASafety) {
  PuntPlayFixture f(95, "BLOCK");
  ASSERT_TRUE(f.loaded);
  // The hook marks the touchdown but adds no points, so the 6 checked below must come from the
  // punt play itself, and only once.
  f.phases.onResolveFumble = [](Game& game) {
    game.result.FumbleState = "D";
    game.situation.TouchdownFlag = true;
    game.situation.PlayBoxState = PlayBoxCode::ExtraPoint;
  };
  SeedRandom(96);
  const std::vector<double> script = DrawsUpToBlock(test::RollOf(1, 1000));
  ScopedRandomScript scripted(script);
  EXPECT_EQ(f.Run(), PlayBoxCode::ExtraPoint);
  EXPECT_EQ(f.game.situation.Score[2], 6);
  EXPECT_EQ(f.game.situation.OffenseSide, 2);
  EXPECT_FALSE(f.game.snap.SafetyFlag);
}

// Keeps a copy of each special teams record it is sent and answers the questions with default
// values or false.
class RecordingHost final : public GameHost {
 public:
  std::vector<std::vector<std::uint8_t>> updates;
  void CallOffense(Game&, PlayBoxCode) override {}
  void CallDefense(Game&, PlayBoxCode) override {}
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel&) override { return {}; }
  AudibleAnswer AskAudible(const Game&, const AudibleOffer&) override { return {}; }
  bool AskDefenseTimeout(const Game&, int) override { return false; }
  PenaltyAnswer DecidePenalty(const Game&, const PenaltyQuestion&) override { return {}; }
  bool AskChallenge(const Game&, const ChallengeQuestion&) override { return false; }
  CoinTossChoice ChooseCoinToss(const Game&, const CoinTossQuestion&) override { return {}; }
  SecondHalfChoice ChooseSecondHalf(const Game&, int) override { return {}; }
  bool AskOvertime(const Game&, const OvertimeQuestion&) override { return false; }
  AutoplayResume PauseAutoplay(const Game&) override { return {}; }
  void Pace(PaceKind, int) override {}
  void SendSpecialTeamsUpdate(const Game&, const std::vector<std::uint8_t>& record) override {
    updates.push_back(record);
  }
};

TEST(PuntPlayTest, HumanReturnerDecidesAfterTheKickAndTheSecondCallFinishesThePunt) {
  int asked = 0;
  int single = 0;
  // The seeds decide whether a punt reaches the question, so the loop runs until it has seen two
  // that ask and one that does not, or has tried 40.
  for (int seed = 1; seed <= 40 && (asked < 2 || single < 1); ++seed) {
    PuntPlayFixture f(60);
    ASSERT_TRUE(f.loaded);
    f.game.situation.CoachControl[2] = 'H';
    // A punter charged with more returns than punts keeps his real line.
    PlayerStatLine& real = PlayerStats(f.game.Side(1), StatsKindCode::RealSeason, f.Punter());
    real.puntsReturned = static_cast<std::uint8_t>(real.punts + 5);
    const PlayerStatLine before = real;
    SeedRandom(static_cast<std::uint64_t>(seed));
    const PlayBoxCode first = f.Run();
    // This punt was over in one call without a question, but the punter's real line must still
    // come back as it was.
    if (first != PlayBoxCode::PuntReturn2) {
      ++single;
      EXPECT_EQ(real.puntsReturned, before.puntsReturned);
      continue;
    }
    ++asked;
    const Game& g = f.game;
    EXPECT_EQ(g.situation.PlayBoxState, PlayBoxCode::PuntReturn2);
    EXPECT_EQ(g.narration.Text(g.narration.LineCount()), "return, fair catch or let roll?");
    EXPECT_GE(g.kick.PuntCoverageQuality, -3);
    EXPECT_LE(g.kick.PuntCoverageQuality, -1);
    // Copied before the second call, which may change the game, so that the finished punt can be
    // compared with the kick that was asked about.
    const int distance = g.kick.KickDistance;
    const int returner = g.kick.PuntReturner;
    const int rows = g.situation.DriveGridRowCount;
    EXPECT_EQ(g.Side(1).gameStats[f.Punter()].punts, 0) << "nothing is booked before the answer";
    EXPECT_EQ(g.situation.OffenseSide, 1);

    f.game.kick.PuntReturnChoice = "RETURN";
    const PlayBoxCode second = f.Run();
    EXPECT_NE(second, PlayBoxCode::PuntReturn2);
    EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].punts, 1);
    EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].puntingYards, distance);
    // The row was already there when the question was asked; the second call must complete it, not
    // add another.
    EXPECT_EQ(f.game.situation.DriveGridRowCount, rows) << "one punt, one row";
    EXPECT_EQ(f.game.punt.PlayReturnerTrace[f.game.situation.PlayIndex + 1], returner);
    EXPECT_FALSE(f.game.flow.suspendedKick.active);
    EXPECT_EQ(real.puntsReturned, before.puntsReturned);
    // After a touchdown the extra point comes next, so possession is checked only for the other
    // endings.
    if (second != PlayBoxCode::ExtraPoint) {
      EXPECT_EQ(f.game.situation.OffenseSide, 2);
    }
  }
  // Without these two checks the test would pass even if no seed had reached one of the two paths.
  EXPECT_GE(asked, 1);
  EXPECT_GE(single, 1);
}

TEST(PuntPlayTest, FumbledSnapIsPlayedFromScrimmageWithTheOneRowOfThePunt) {
  struct Case {
    double runRoll;  // RollNumber(3): 1 the punter picks it up
    const char* call;
  };
  for (const Case c : {Case{0.0, "FUMBLEPUNT-RUN"}, Case{test::kHigh, "FUMBLEPUNT"}}) {
    PuntPlayFixture f(50);
    ASSERT_TRUE(f.loaded);
    std::string seenCall;
    std::string seenPunt;
    int seenCarrier = 0;
    // Stands in for the scrimmage play and notes the calls while they are set, since both punt
    // calls are empty again once Run returns. It writes the log row itself, so a total of one new
    // row shows the punt adds none of its own.
    f.prepared.environment.phases.RunScrimmagePlay = [&](GameFlow& flow) {
      seenCall = flow.game.offense.OffensivePlayCall;
      seenPunt = flow.game.drive.PuntCallOfPlay;
      seenCarrier = flow.game.offense.BallCarrier;
      AddPlayLogEntry(flow.game, flow.program);
      return PlayBoxCode::Offense;
    };
    const int rows = f.game.situation.DriveGridRowCount;
    // A high block roll lets the punt past the block, so the draws appended below meet the
    // bad-snap rolls.
    std::vector<double> script = DrawsUpToBlock(test::kHigh);
    // The three bad-snap rolls (the first 1 whatever the snapper), then the
    // punter's choice.
    script.insert(script.end(), {0.0, test::kHigh, test::kHigh, c.runRoll});
    {
      ScopedRandomScript scripted(script);
      EXPECT_EQ(f.Run(), PlayBoxCode::Offense);
    }
    EXPECT_EQ(seenCall, c.call);
    EXPECT_EQ(seenPunt, "PUNTDEEP");
    EXPECT_EQ(seenCarrier, f.Punter());
    EXPECT_EQ(f.game.situation.DriveGridRowCount, rows + 1) << c.call;
    EXPECT_TRUE(f.game.snap.PuntCallCopy.empty());
    EXPECT_TRUE(f.game.drive.PuntCallOfPlay.empty());
  }
}

TEST(PuntPlayTest, SeventyPerCentFewerPenaltiesStillCallsThePreSnapFoul) {
  struct Case {
    int frequency;
    bool foul;
  };
  // "None" is the factor 0; "seventy per cent fewer" is 0.3, which a roll
  // of 1 in 656 beats.
  for (const Case c : {Case{3, true}, Case{0, false}}) {
    PuntPlayFixture f(50);
    ASSERT_TRUE(f.loaded);
    f.prepared.rules.PenaltyFrequency = static_cast<std::uint8_t>(c.frequency);
    // The first two draws pass the opening lines, so the 1 in 656 falls on the first foul roll.
    const std::vector<double> script{test::kHigh, test::kHigh, test::RollOf(1, 656),
                                     test::kHigh, test::kHigh, test::RollOf(1, 100)};
    SeedRandom(50);
    {
      ScopedRandomScript scripted(script);
      f.Run();
    }
    const std::string text(f.game.log.Row(f.game.situation.DriveGridRowCount).Column(DriveGridColumn::ResultText));
    EXPECT_EQ(text.find(" Pen ") != std::string::npos, c.foul) << c.frequency << ": " << text;
    // A foul before the snap cancels the kick, so no punt is booked; with the factor 0 the same
    // roll calls nothing and the punt counts.
    EXPECT_EQ(f.game.Side(1).gameStats[f.Punter()].punts, c.foul ? 0 : 1) << c.frequency;
  }
}

TEST(PuntPlayTest, APuntThatNeverGetsOffIsMarkedNotSnappedAndGetsNoAnimation) {
  struct Case {
    const char* what;
    int quarter;
    int clockSeconds;
  };
  // The time before the snap reaches the two-minute warning, or runs the
  // quarter out.
  for (const Case c : {Case{"the two-minute warning", 2, 125}, Case{"the clock at 0", 1, 20}}) {
    SCOPED_TRACE(c.what);
    PuntPlayFixture f(50);
    ASSERT_TRUE(f.loaded);
    f.game.situation.Quarter = c.quarter;
    f.game.situation.ClockSeconds = c.clockSeconds;
    f.game.situation.ClockStopped = false;
    // The same value in all three entries makes the runoff 35 whichever one the play picks.
    f.game.clock.RunoffSeconds = {35, 35, 35};
    f.Run();
    ASSERT_TRUE(f.game.narration.Text(1).ends_with(" can't get a play off")) << f.game.narration.Text(1);
    EXPECT_EQ(f.game.result.SnapReplaced, 1);
    ProgramSetupRecord setup;
    setup.FieldOrientation = 0;
    // Follows the mark through: the replaced snap in the result becomes PlayNotSnapped in the
    // input, and that keeps the builder from animating.
    const AnimationInput in = AnimationInputOf(f.game, FieldScene{}, setup);
    EXPECT_TRUE(in.PlayNotSnapped);
    EXPECT_FALSE(BuildPlayAnimation(in).animated);
  }
}

TEST(PuntPlayTest, InternetHostSendsTheKickersUpdateOnceAPunt) {
  RecordingHost host;
  PuntPlayFixture f(70, "RETURN", &host);
  ASSERT_TRUE(f.loaded);
  f.prepared.environment.program->InternetHost = true;
  SeedRandom(70);
  f.Run();
  ASSERT_EQ(host.updates.size(), 1u);
  const std::vector<std::uint8_t>& record = host.updates.front();
  ASSERT_EQ(record.size(), 825u);
  // The name is padded with blanks to 20 bytes, which is why the offsets below are written as 20
  // plus a position.
  EXPECT_EQ(std::string(record.begin(), record.begin() + 20), "UPDATESPECIAL       ");
  EXPECT_EQ(record[20 + 4], f.Punter());
  EXPECT_EQ(record[20 + 5], 1);
  EXPECT_EQ(record[20 + 7], 2);
  EXPECT_EQ(record[785], 'A');
  EXPECT_EQ(record[824], 'A');
  // The punter's image: his game line as the record stores it.
  const PlayerStatLine& line = f.game.Side(1).gameStats[f.Punter()];
  EXPECT_EQ(record[30 + 2 * 100 + 0], line.games);
}

TEST(PuntPlayTest, PreviewLeavesTheGameAndItsDrawsAlone) {
  PuntPlayFixture f(60);
  ASSERT_TRUE(f.loaded);
  // An arbitrary marker: a preview that worked on the live game would overwrite it with a distance
  // of its own.
  f.game.kick.KickDistance = 7;
  const std::vector<double> script(5, 0.5);
  ScopedRandomScript scripted(script);
  const PuntPreview first = PreviewPunt(f.game, f.prepared.Env());
  const PuntPreview again = PreviewPunt(f.game, f.prepared.Env());
  // All five scripted draws are left, so a preview can be shown without changing how the real punt
  // will turn out.
  EXPECT_EQ(scripted.Remaining(), script.size());
  EXPECT_EQ(f.game.kick.KickDistance, 7);
  EXPECT_EQ(f.game.kick.PuntReturner, 0);
  EXPECT_GT(first.expectedDistance, 0);
  EXPECT_EQ(first.expectedDistance, again.expectedDistance);
  EXPECT_EQ(first.returnAverage, again.returnAverage);
}

TEST(PuntBlockDisplayTest, SpotBonusesOnlyInsideTheFive) {
  struct Case {
    int spot;
    int figure;
  };
  // 2 blocked in 35 punts: Round(1000 x 2 / 50) = 40, Round(1.3 x 40 + 1) = 53,
  // held to 30 for a punter of more than 29 punts.
  for (const Case c : {Case{60, 30}, Case{98, 30}, Case{95, 32}, Case{96, 33}, Case{97, 34}, Case{99, 36}})
    EXPECT_EQ(PuntBlockDisplayFigure(35, 2, c.spot), c.figure) << c.spot;
  // Ten punts are not more than 29, so the hold to 30 does not apply and the figure can reach 50.
  EXPECT_EQ(PuntBlockDisplayFigure(10, 5, 99), 50);
}

// The line's average is worked out in integers; printf decides what it must
// say. Every total of yards a line can show against every count up to a
// long season of punts, the halves among them (1 / 4, 5 / 2, 3 / 40, their
// negatives and "-0.0") included.
TEST(PuntAverageTest, WritesTheQuotientAsPrintfsOneDecimalDoes) {
  int mismatches = 0;
  for (int count = 1; count <= 130; ++count) {
    for (int total = -400; total <= 6000; ++total) {
      char expected[48];
      // Exact halves are the hard cases: 1 / 4 is 0.25 exactly in binary, which printf under the
      // usual round-half-to-even writes as 0.2, not 0.3.
      std::snprintf(expected, sizeof expected, "%.1f", static_cast<double>(total) / count);
      char written[48];
      const char* end = WritePuntAverage(written, total, count);
      // The text is measured by the returned end pointer, not by a terminator. The counter rises
      // on each mismatch, but only the first five are printed, as 130 counts by 6401 totals could
      // flood the output.
      if (std::string_view(written, static_cast<std::size_t>(end - written)) != expected && ++mismatches <= 5)
        ADD_FAILURE() << total << " / " << count << ": " << std::string_view(written, end - written) << ", printf "
                      << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
  char written[8];
  // A count of 0 must give "0.0" without dividing, whatever the total.
  EXPECT_EQ(std::string_view(written, static_cast<std::size_t>(WritePuntAverage(written, 12, 0) - written)), "0.0");
}

}  // namespace
}  // namespace fb

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/CalledPlay.h"
#include "engine/DefensiveCallSave.h"
#include "engine/Matchups.h"
#include "engine/PlayBox.h"
#include "net/NetClient.h"
#include "net/NetPlayByPlay.h"
#include "store/RandomDraw.h"
#include "support/FixtureGame.h"
#include "support/IdleHost.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// A host for the human side: its answers are scripted, and a question it
// was not given an answer for fails the test.
class ScriptedHost final : public test::IdleHost {
 public:
  std::deque<std::string> offenseCalls;
  std::deque<std::string> defenseCalls;
  std::deque<int> specialTeamsChoices;
  std::vector<SpecialTeamsPanel> panelsShown;
  // The box of every decision, as the screen shows its player labels.
  std::vector<std::string> boxesShown;
  std::vector<ScreenUpdate> screenUpdates;
  std::vector<std::string> sent;
  // The human defence's answer at "DEFENSE-TIME-OPTION".
  bool callsTimeAtOption = false;

  // What the coach changes of the game while a call panel waits on him, as
  // the game screen's roster and player windows may.
  std::function<void(Game&)> editWhileAsked;
  // What a watched game's screen, or the internet host's sending, changes
  // of the set-up or the coaches as it runs.
  std::function<void(ScreenUpdate)> onScreen;
  std::function<void()> onSend;

  void CallOffense(Game& game, PlayBoxCode) override {
    if (editWhileAsked) editWhileAsked(game);
    game.offense.OffensivePlayCall = Next(offenseCalls);
  }
  bool AskDefenseTimeout(const Game&, int) override { return callsTimeAtOption; }
  void CallDefense(Game& game, PlayBoxCode) override {
    if (editWhileAsked) editWhileAsked(game);
    game.defense.DefensivePlayCall = Next(defenseCalls);
  }
  SpecialTeamsAnswer ChooseSpecialTeams(const Game&, const SpecialTeamsPanel& panel) override {
    panelsShown.push_back(panel);
    SpecialTeamsAnswer answer;
    if (specialTeamsChoices.empty()) {
      ADD_FAILURE() << "unexpected special-teams panel";
    } else {
      answer.PlayListChoice = specialTeamsChoices.front();
      specialTeamsChoices.pop_front();
    }
    return answer;
  }
  void UpdateScreen(const Game& game, ScreenUpdate what) override {
    screenUpdates.push_back(what);
    if (onScreen) onScreen(what);
    if (what == ScreenUpdate::ShowFormationPlayerLabels) {
      boxesShown.emplace_back(PlayBoxCodeText(game.situation.PlayBoxState));
    }
  }
  void SendPlaybox(const Game& game) override {
    if (onSend) onSend();
    sent.push_back("box " + std::string(PlayBoxCodeText(game.situation.PlayBoxState)));
  }
  void SendOffenseCall(const Game& game) override { sent.push_back("offense " + game.offense.OffensivePlayCall); }

 private:
  static std::string Next(std::deque<std::string>& calls) {
    if (calls.empty()) {
      ADD_FAILURE() << "unexpected play call asked";
      return "DIVE";
    }
    std::string call = calls.front();
    calls.pop_front();
    return call;
  }
};

// The computer coach of a scripted game: each call is the game's to make.
class ScriptedComputer final : public test::IdleComputer {
 public:
  std::function<void(Game&)> offense;
  std::function<void(Game&)> defense;
  void CallOffense(Game& game, PlayBoxCode) override { offense(game); }
  void CallDefense(Game& game, PlayBoxCode) override { defense(game); }
};

void SwapSides(Game& g) { std::swap(g.situation.OffenseSide, g.situation.DefenseSide); }

// A game whose routines are doubles that write down what the play box asked
// of them. The computer offence calls from a script; the snap takes the next
// box from its own script and ends the game when that runs out.
struct ScriptedGame {
  std::unique_ptr<Game> game = std::make_unique<Game>();
  test::TestEnvironment environment;
  ProgramState* program = environment.program.get();
  LeagueRulesRecord& rules = environment.rules;
  GamePhases& phases = environment.phases;
  ScriptedHost host;
  ScriptedComputer computer;
  std::unique_ptr<GameFlow> flow;

  std::deque<std::string> offenseCalls;
  std::deque<PlayBoxCode> snapResults;
  // Snaps (counted from 0) after which the ball changes hands.
  std::vector<int> turnoverSnaps;
  int snaps = 0;
  std::deque<PlayBoxCode> kickoffResults;
  std::deque<PlayBoxCode> puntResults;
  std::deque<PlayBoxCode> fieldGoalResults;
  std::deque<int> audibleChances;
  std::vector<std::string> trace;
  int finishGameRuns = 0;
  // Writes the platoon checks into the trace too.
  bool traceLineupChecks = false;

  explicit ScriptedGame(const char* speed = "INSTANT") {
    program->setup.record.DisplaySpeed = speed;
    rules.KickoffSpot = 35;
    rules.ExtraPointKickLine = 1;
    rules.QuarterMinutes = 15;
    auto& s = game->situation;
    s.CoachControl = {' ', 'C', 'C', ' ', ' '};
    s.Quarter = 1;
    s.ClockSeconds = 900;
    game->defense.DefenseFormation = 1;

    phases.TossCoin = [this](GameFlow& f) {
      trace.emplace_back("toss");
      f.game.situation.OffenseSide = 1;
      f.game.situation.DefenseSide = 2;
      f.game.situation.SecondHalfOffenseSide = 2;
      f.game.situation.SecondHalfDefenseSide = 1;
      f.game.situation.PlayBoxState = PlayBoxCode::Kickoff;
    };
    computer.offense = [this](Game& g) {
      std::string call = "DIVE";
      if (!offenseCalls.empty()) {
        call = offenseCalls.front();
        offenseCalls.pop_front();
      }
      g.offense.OffensivePlayCall = call;
      trace.push_back("offense " + call);
    };
    computer.defense = [this](Game& g) {
      g.defense.DefensivePlayCall = "BASIC";
      trace.emplace_back("defense BASIC");
    };
    phases.RunScrimmagePlay = [this](GameFlow& f) {
      trace.push_back("snap " + f.game.offense.OffensivePlayCall);
      if (f.game.offense.OffensivePlayCall == "TIME-OFFENSE") return PlayBoxCode::Offense;
      if (snapResults.empty()) {
        f.game.modes.GameOver = true;
        return PlayBoxCode::Offense;
      }
      const PlayBoxCode next = snapResults.front();
      snapResults.pop_front();
      if (std::find(turnoverSnaps.begin(), turnoverSnaps.end(), snaps++) != turnoverSnaps.end()) SwapSides(f.game);
      if (next == PlayBoxCode::Punt) {  // a safety: the free kick from the 20
        f.game.snap.SafetyFlag = true;
        f.game.situation.BallSpot = 80;
      }
      return next;
    };
    // A kick whose returner must still decide stops half-way and keeps what
    // it has done in the game; run again, it finishes from there.
    phases.RunKickoffPlay = [this](GameFlow& f) {
      const PlayBoxCode next = Take(kickoffResults, PlayBoxCode::Offense);
      if (f.game.situation.PlayBoxState == PlayBoxCode::KickReturn2) {
        trace.push_back("kickoff finished " + f.game.flow.EndZoneReturnChoice + " from " +
                        std::to_string(f.game.kick.KickDistance));
      } else {
        trace.push_back("kickoff " + f.game.offense.OffensivePlayCall);
        if (next == PlayBoxCode::KickReturn2) f.game.kick.KickDistance = 72;
      }
      return next;
    };
    phases.RunPuntPlay = [this](GameFlow& f) {
      const PlayBoxCode next = Take(puntResults, PlayBoxCode::Offense);
      trace.push_back("punt " + f.game.offense.OffensivePlayCall + " " + f.game.kick.PuntReturnChoice);
      if (next != PlayBoxCode::PuntReturn2) SwapSides(f.game);
      return next;
    };
    phases.RunFieldGoalPlay = [this](GameFlow& f) {
      trace.push_back("fieldgoal " + f.game.flow.FieldGoalDefenseChoice);
      SwapSides(f.game);
      return Take(fieldGoalResults, PlayBoxCode::Kickoff);
    };
    phases.RunConversionPlay = [this](GameFlow& f) {
      trace.push_back("try " + f.game.flow.ConversionKind + " from " + std::to_string(f.game.situation.BallSpot));
      SwapSides(f.game);
    };
    phases.ComputeAudibleChance = [this](GameFlow& f) { f.game.offense.AudibleChance = Take(audibleChances, 0); };
    phases.RunAudibleBox = [this](GameFlow& f) {
      trace.emplace_back("audible box");
      return phases.RunScrimmagePlay(f);
    };
    phases.AutofillSpecialTeams = [this](GameFlow&, int side) { trace.push_back("returners " + std::to_string(side)); };
    phases.QuickLoadOffenseLineup = [this](GameFlow& f, int side) {
      EXPECT_EQ(side, f.game.situation.OffenseSide);
      if (traceLineupChecks) trace.emplace_back("lineup offense");
    };
    phases.QuickLoadDefenseLineup = [this](GameFlow& f, int side) {
      EXPECT_EQ(side, f.game.situation.DefenseSide);
      if (traceLineupChecks) trace.emplace_back("lineup defense");
    };
    phases.FinishGame = [this](GameFlow&) {
      ++finishGameRuns;
      trace.emplace_back("finish");
    };
    phases.PreviewFieldGoalChance = [](const GameFlow&, const GamePhases::FieldGoalQuestion&) { return 0.5; };
    environment.host = &host;
    environment.computer = &computer;
    flow = std::make_unique<GameFlow>(*game, environment.Env());
  }

  template <class T>
  static T Take(std::deque<T>& script, T otherwise) {
    if (script.empty()) return otherwise;
    T next = script.front();
    script.pop_front();
    return next;
  }

  // An opening kickoff, a touchdown drive with its kicked try, a punt, a
  // field goal, an offensive timeout and one more snap that ends the game.
  void ScriptFullGame() {
    offenseCalls = {"DIVE", "PT", "FG", "TIME-OFFENSE", "SWEEP"};
    snapResults = {PlayBoxCode::ExtraPoint};
  }
};

const std::vector<std::string> kFullGameTrace{
    "toss",
    "returners 1",
    "kickoff KICKDEEP",
    "offense DIVE",
    "defense BASIC",
    "snap DIVE",
    "try TRYONE from 15",
    "returners 2",  // after the kicked try
    "returners 2",  // as the kickoff box begins
    "kickoff KICKDEEP",
    "offense PT",
    "returners 1",
    "punt PUNTDEEP RETURN",
    "offense FG",
    "fieldgoal BLOCK",
    "returners 2",
    "kickoff KICKDEEP",
    "offense TIME-OFFENSE",
    "snap TIME-OFFENSE",
    "offense SWEEP",
    "defense BASIC",
    "snap SWEEP",
    "finish",
};

TEST(PlayBoxTest, ComputerGameRunsFromTheOpeningKickoffToGameDoneInOneCall) {
  SeedRandom(11);
  ScriptedGame g;
  g.ScriptFullGame();
  EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone);
  EXPECT_EQ(g.trace, kFullGameTrace);
  EXPECT_EQ(g.game->situation.PlayBoxState, PlayBoxCode::GameDone);
  EXPECT_EQ(g.finishGameRuns, 1);
  EXPECT_FALSE(g.program->GameInProgress);
  EXPECT_TRUE(g.program->GameStarted);

  // Asked again (a timer, a screen refresh), the game stays over and the
  // end-of-game saves do not run again.
  EXPECT_EQ(SetPlaybox(*g.flow), PlayBoxStop::GameDone);
  EXPECT_EQ(g.finishGameRuns, 1);
}

TEST(PlayBoxTest, EveryScrimmageCallStartsFromAPlatoonCheckOfTheCallingSide) {
  SeedRandom(11);
  ScriptedGame g;
  g.ScriptFullGame();
  g.traceLineupChecks = true;
  EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone);
  int calls = 0;
  for (std::size_t k = 0; k < g.trace.size(); ++k) {
    const std::string& line = g.trace[k];
    for (const std::string kind : {"offense", "defense"}) {
      if (line.rfind(kind + " ", 0) != 0) continue;
      ++calls;
      ASSERT_GT(k, 0U);
      EXPECT_EQ(g.trace[k - 1], "lineup " + kind) << "before " << line;
    }
  }
  EXPECT_EQ(calls, 7);
  EXPECT_EQ(std::count_if(g.trace.begin(), g.trace.end(),
                          [](const std::string& line) { return line.rfind("lineup ", 0) == 0; }),
            calls);
}

TEST(PlayBoxTest, AGameWhoseCoinIsAlreadyTossedStartsWithoutAnotherToss) {
  SeedRandom(11);
  ScriptedGame g;
  g.ScriptFullGame();
  g.game->modes.CoinTossDone = true;
  g.game->situation.PlayBoxState = PlayBoxCode::Kickoff;
  EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone);
  ASSERT_FALSE(g.trace.empty());
  EXPECT_NE(g.trace.front(), "toss");
  EXPECT_EQ(std::count(g.trace.begin(), g.trace.end(), "toss"), 0);
}

// The rows of the box table that a game between two computer coaches never
// reaches: the human-only boxes (a returner's second choice, the audible box,
// the defence's timeout option), the two-point try, the quick kick, the free
// kick after a safety and a computer's field goal. Side 1 is coached by a
// person, side 2 by the computer.
TEST(PlayBoxTest, AGameWithAHumanCoachFollowsTheBoxTableToGameDone) {
  SeedRandom(7);
  ScriptedGame g;
  auto& s = g.game->situation;
  s.CoachControl[1] = 'H';
  s.AudiblesLeft[1] = 1;
  g.rules.TwoPointConversions = 1;
  g.host.specialTeamsChoices = {
      1,  // KICKRETURN: return
      1,  // KICKRETURN-2: run it out of the end zone
      2,  // EXTRAPOINT: try for two
      4,  // KICKOFF: onside
      2,  // PUNTRETURN-2: fair catch
      1,  // PUNTRETURN of the free kick: the only button
      1,  // FIELDGOALRETURN: block
  };
  g.host.offenseCalls = {"SLANT", "DIVE", "SWEEP", "DIVE", "DIVE"};
  g.host.defenseCalls = {"BASIC", "BASIC", "PASS"};
  g.offenseCalls = {"PUNTQUICK", "DIVE", "DIVE"};
  g.kickoffResults = {PlayBoxCode::KickReturn2};
  g.puntResults = {PlayBoxCode::PuntReturn2};
  g.fieldGoalResults = {PlayBoxCode::Offense};
  g.audibleChances = {100};
  // Touchdown after the audible; a fumble lost; a safety (side 2 free-kicks);
  // a turnover that leaves side 2 a field goal to try; an interception
  // after which the human defence may call a timeout.
  g.snapResults = {PlayBoxCode::ExtraPoint, PlayBoxCode::Offense, PlayBoxCode::Punt, PlayBoxCode::FieldGoal,
                   PlayBoxCode::DefenseTimeOption};
  g.turnoverSnaps = {1, 3, 4};

  EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone);
  const std::vector<std::string> boxes{"KICKOFF",
                                       "KICKRETURN",
                                       "KICKRETURN-2",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "OFFENSE-AUDIBLE",
                                       "EXTRAPOINT",
                                       "EXTRAPOINTOFFENSE",
                                       "EXTRAPOINTDEFENSE",
                                       "KICKOFF",
                                       "KICKRETURN",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "PUNTRETURN-2",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "PUNT",
                                       "PUNTRETURN",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "FIELDGOAL",
                                       "FIELDGOALRETURN",
                                       "OFFENSE",
                                       "DEFENSE",
                                       "DEFENSE-TIME-OPTION",
                                       "OFFENSE",
                                       "DEFENSE"};
  EXPECT_EQ(g.host.boxesShown, boxes);
  const std::vector<std::string> trace{
      "toss",
      "kickoff KICKDEEP",
      "kickoff finished R from 72",  // the same kickoff, finished with the returner's choice
      "defense BASIC",
      "audible box",
      "snap SLANT",
      "defense BASIC",
      "try TRYTWO from 2",
      "returners 2",  // side 2 receives the onside kick
      "kickoff KICKONSIDE",
      "offense PUNTQUICK",
      "punt PUNTQUICK ",
      "punt PUNTQUICK FAIRCATCH",
      "defense BASIC",
      "snap SWEEP",
      "offense DIVE",
      "snap DIVE",
      "punt PUNTDEEP RETURN",
      "defense BASIC",
      "snap DIVE",
      "fieldgoal BLOCK",
      "defense BASIC",
      "snap DIVE",
      "offense DIVE",
      "snap DIVE",
      "finish",
  };
  EXPECT_EQ(g.trace, trace);
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::GameDone);
  EXPECT_EQ(g.finishGameRuns, 1);
  EXPECT_TRUE(g.host.offenseCalls.empty());
  EXPECT_TRUE(g.host.defenseCalls.empty());
  EXPECT_TRUE(g.host.specialTeamsChoices.empty());

  // The free kick after a safety can only be returned.
  const auto freeKick = std::find_if(g.host.panelsShown.begin(), g.host.panelsShown.end(),
                                     [](const SpecialTeamsPanel& p) { return p.box == PlayBoxCode::PuntReturn; });
  ASSERT_NE(freeKick, g.host.panelsShown.end());
  EXPECT_EQ(freeKick->buttons, std::vector<std::string>{"Punt Return"});
  // The end-of-game sequence is the last thing the screen is told before it
  // is hidden.
  ASSERT_FALSE(g.host.screenUpdates.empty());
  EXPECT_EQ(g.host.screenUpdates.back(), ScreenUpdate::HideGameScreen);
}

TEST(PlayBoxTest, AHumanDefenceThatCallsTimeAtItsOptionIsChargedAndStopsTheClock) {
  for (const bool calls : {true, false}) {
    SCOPED_TRACE(calls ? "calls time" : "lets the clock run");
    ScriptedGame g;
    auto& s = g.game->situation;
    s.CoachControl[2] = 'H';
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Quarter = 4;
    s.ClockSeconds = 100;
    s.ClockStopped = false;
    s.TimeoutsLeft[2] = 3;
    s.PlayBoxState = PlayBoxCode::DefenseTimeOption;
    g.game->modes.GameStarted = true;
    g.host.callsTimeAtOption = calls;
    g.host.defenseCalls = {"BASIC"};

    EXPECT_EQ(SetPlaybox(*g.flow), PlayBoxStop::GameDone);
    EXPECT_EQ(s.TimeoutsLeft[2], calls ? 2 : 3);
    ASSERT_GE(g.trace.size(), 2u);
    EXPECT_EQ(g.trace[0], "offense DIVE") << "the offence calls after the option";
  }
}

TEST(PlayBoxTest, TheKickedTryLeavesTheNextKickoffAtTheRulesSpot) {
  SeedRandom(3);
  ScriptedGame g;
  g.offenseCalls = {"DIVE"};
  g.snapResults = {PlayBoxCode::ExtraPoint};
  std::vector<int> kickoffSpots;
  g.phases.RunKickoffPlay = [&](GameFlow& f) {
    kickoffSpots.push_back(f.game.situation.BallSpot);
    return PlayBoxCode::Offense;
  };
  g.game->situation.BallSpot = 65;
  StartGame(*g.flow);
  ASSERT_EQ(kickoffSpots.size(), 2u);
  EXPECT_EQ(kickoffSpots[1], 65);
}

TEST(PlayBoxTest, ExtraPointBoxPlacesTheBallOnTheRulesKickLine) {
  for (const auto& [line, spot] : {std::pair{0, 2}, std::pair{1, 15}}) {
    ScriptedGame g;
    g.rules.ExtraPointKickLine = static_cast<std::uint8_t>(line);
    g.game->situation.PlayBoxState = PlayBoxCode::ExtraPoint;
    g.game->situation.OffenseSide = 1;
    g.game->situation.DefenseSide = 2;
    g.program->GameOver = false;
    // The try ends the game so the loop stops right after it.
    g.phases.RunConversionPlay = [&](GameFlow& f) {
      g.trace.push_back("try from " + std::to_string(f.game.situation.BallSpot));
      f.game.modes.GameOver = true;
    };
    SetPlaybox(*g.flow);
    ASSERT_FALSE(g.trace.empty());
    EXPECT_EQ(g.trace.front(), "try from " + std::to_string(spot)) << "line " << line;
  }
}

TEST(PlayBoxTest, WatchedComputerGameTakesOneDecisionPerSpectatorTick) {
  SeedRandom(11);
  ScriptedGame g("REGULAR");
  g.ScriptFullGame();
  g.phases.TossCoin(*g.flow);
  g.trace.clear();

  std::size_t before = 0;
  int ticks = 0;
  PlayBoxStop stop = PlayBoxStop::SpectatorTick;
  while (stop == PlayBoxStop::SpectatorTick && ticks < 100) {
    g.game->modes.SpectatorStepDone = false;
    stop = SetPlaybox(*g.flow);
    ++ticks;
    // One decision: at most one call of the coach or one kick choice.
    int decisions = 0;
    for (std::size_t i = before; i < g.trace.size(); ++i) {
      if (g.trace[i].rfind("offense", 0) == 0 || g.trace[i].rfind("defense", 0) == 0) ++decisions;
    }
    EXPECT_LE(decisions, 1) << "tick " << ticks;
    before = g.trace.size();
  }
  EXPECT_EQ(stop, PlayBoxStop::GameDone);
  std::vector<std::string> expected(kFullGameTrace.begin() + 1, kFullGameTrace.end());
  EXPECT_EQ(g.trace, expected);
  EXPECT_EQ(g.finishGameRuns, 1);
}

// The loop reads the game's speed between decisions and lets it stand at
// the decision, unless something in between may have changed it: a screen
// drawn (whose host may change the coaches or the display), a fast-forward
// ended, the game's end, the internet host's sending. After each, the speed
// the coach decides at, or the game ends at, is the one read again.
TEST(PlayBoxTest, TheSpeedIsReadAgainAfterAnythingThatMayChangeIt) {
  struct Case {
    const char* name;
    const char* speed;
    std::function<void(ScriptedGame&)> setUp;
    bool instantAtCall;
    bool instantAtEnd;
  };
  const std::vector<Case> cases{
      {"a drawn screen switches the display to instant", "REGULAR",
       [](ScriptedGame& g) {
         g.host.onScreen = [&g](ScreenUpdate what) {
           if (what == ScreenUpdate::RefreshGameScreen) g.program->setup.record.DisplaySpeed = "INSTANT";
         };
       },
       true, true},
      {"a fast-forward reaches its mark", "INSTANT",
       [](ScriptedGame& g) {
         g.game->flow.ZoomTarget = "9999";
         g.host.offenseCalls = {"DIVE"};
         g.host.defenseCalls = {"BASIC"};
       },
       false, false},
      {"the game ends in an instant game", "INSTANT", [](ScriptedGame&) {}, true, true},
      {"the internet host's sending switches the display to instant", "REGULAR",
       [](ScriptedGame& g) {
         g.program->InternetHost = true;
         g.host.onSend = [&g] { g.program->setup.record.DisplaySpeed = "INSTANT"; };
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedGame g(c.speed);
    g.game->situation.PlayBoxState = PlayBoxCode::Offense;
    g.game->modes.GameStarted = true;
    g.game->modes.SpectatorStepDone = false;
    c.setUp(g);
    std::vector<bool> instantAtCalls;
    const auto computerOffense = g.computer.offense;
    g.computer.offense = [&](Game& game) {
      instantAtCalls.push_back(game.modes.InstantMode);
      computerOffense(game);
    };
    g.host.editWhileAsked = [&](Game& game) {
      if (game.offense.OffensivePlayCall.empty()) instantAtCalls.push_back(game.modes.InstantMode);
    };
    g.game->offense.OffensivePlayCall.clear();
    while (SetPlaybox(*g.flow) == PlayBoxStop::SpectatorTick) g.game->modes.SpectatorStepDone = false;
    ASSERT_FALSE(instantAtCalls.empty());
    EXPECT_EQ(instantAtCalls.front(), c.instantAtCall);
    EXPECT_EQ(g.game->modes.InstantMode, c.instantAtEnd);
    EXPECT_EQ(g.finishGameRuns, 1);
  }
}

TEST(PlayBoxTest, TwoGamesSideBySideKeepTheirOwnState) {
  SeedRandom(5);
  ScriptedGame a("REGULAR");
  ScriptedGame b("REGULAR");
  a.ScriptFullGame();
  b.offenseCalls = {"PT", "DIVE"};
  b.snapResults = {PlayBoxCode::Offense};
  b.game->situation.Score = {0, 7, 3, 0, 0};
  a.phases.TossCoin(*a.flow);
  b.phases.TossCoin(*b.flow);

  PlayBoxStop stopA = PlayBoxStop::SpectatorTick;
  PlayBoxStop stopB = PlayBoxStop::SpectatorTick;
  for (int tick = 0; tick < 200 && (stopA != PlayBoxStop::GameDone || stopB != PlayBoxStop::GameDone); ++tick) {
    a.game->modes.SpectatorStepDone = false;
    b.game->modes.SpectatorStepDone = false;
    stopA = SetPlaybox(*a.flow);
    stopB = SetPlaybox(*b.flow);
  }
  ASSERT_EQ(stopA, PlayBoxStop::GameDone);
  ASSERT_EQ(stopB, PlayBoxStop::GameDone);
  EXPECT_EQ(std::vector<std::string>(a.trace.begin() + 1, a.trace.end()),
            std::vector<std::string>(kFullGameTrace.begin() + 1, kFullGameTrace.end()));
  const std::vector<std::string> expectedB{
      "toss",         "returners 1",   "kickoff KICKDEEP", "offense PT",   "returners 2",   "punt PUNTSIDELINE LETROLL",
      "offense DIVE", "defense BASIC", "snap DIVE",        "offense DIVE", "defense BASIC", "snap DIVE",
      "finish"};
  EXPECT_EQ(b.trace, expectedB);
  EXPECT_EQ(a.finishGameRuns, 1);
  EXPECT_EQ(b.finishGameRuns, 1);
  EXPECT_EQ(b.game->situation.Score[1], 7);
  EXPECT_EQ(a.game->situation.Score[1], 0);
}

TEST(PlayBoxTest, HumanDecisionsAreAskedThroughTheHostAndCheckedLikeRemoteOnes) {
  SeedRandom(2);
  ScriptedGame g;
  g.game->situation.CoachControl[1] = 'H';  // the receiving side at the opening kickoff
  g.host.specialTeamsChoices = {2};         // "Watch Onside"
  g.host.offenseCalls = {"DIVE"};
  g.snapResults = {};
  bool watchedOnside = false;
  g.phases.RunKickoffPlay = [&](GameFlow& f) {
    watchedOnside = f.game.kick.WatchOnside;
    return PlayBoxCode::Offense;
  };
  EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone);
  EXPECT_TRUE(watchedOnside);
  ASSERT_EQ(g.host.panelsShown.size(), 1u);
  EXPECT_EQ(g.host.panelsShown[0].box, PlayBoxCode::KickReturn);
  EXPECT_EQ(g.host.panelsShown[0].buttons, (std::vector<std::string>{"Return", "Watch Onside"}));
  EXPECT_TRUE(g.host.panelsShown[0].returnSafeShown);
  EXPECT_EQ(g.finishGameRuns, 1);
}

TEST(PlayBoxTest, TheInternetHostSendsEveryBoxAndTheClientResolvesNothing) {
  // Host: each box the game waits for goes to the client, the last one too.
  ScriptedGame host;
  host.program->InternetHost = true;
  host.game->modes.ComputerBothDefenses = true;  // never in an internet game
  auto& hs = host.game->situation;
  hs.CoachControl = {' ', 'H', 'H', ' ', ' '};
  hs.PlayBoxState = PlayBoxCode::Offense;
  host.host.offenseCalls = {"SLANT"};
  host.host.defenseCalls = {"BASIC"};
  EXPECT_EQ(SetPlaybox(*host.flow), PlayBoxStop::GameDone);
  EXPECT_EQ(host.host.sent, (std::vector<std::string>{"box OFFENSE", "box DEFENSE", "box GAMEDONE"}));
  EXPECT_EQ(host.trace, (std::vector<std::string>{"snap SLANT", "finish"}));

  // Client: its coach's offensive call goes to the host with the other
  // side's turn; no snap is run here.
  ScriptedGame client;
  client.program->InternetClient = true;
  client.program->RemoteSide = 1;
  auto& cs = client.game->situation;
  cs.CoachControl[1] = 'H';
  cs.PlayBoxState = PlayBoxCode::Offense;
  client.host.offenseCalls = {"SLANT"};
  EXPECT_EQ(SetPlaybox(*client.flow), PlayBoxStop::SentToHost);
  EXPECT_EQ(client.host.sent, std::vector<std::string>{"offense SLANT"});
  EXPECT_EQ(client.trace, std::vector<std::string>{"defense BASIC"});
  EXPECT_EQ(cs.PlayBoxState, PlayBoxCode::Defense);
  EXPECT_EQ(client.finishGameRuns, 0);
}

// The returner's second choice rings when the set-up asks for it; in an
// internet game only on the copy of the side the rules name.
TEST(PlayBoxTest, TheReturnersSecondChoiceRingsOnlyWhereTheSetUpAsksForIt) {
  struct Case {
    PlayBoxCode box;
    int sound;  // the set-up option
    bool internetHost;
    int hostSide;
    bool rings;
  };
  for (const auto& c :
       {Case{PlayBoxCode::KickReturn2, 1, false, 0, true}, Case{PlayBoxCode::KickReturn2, 0, false, 0, false},
        Case{PlayBoxCode::KickReturn2, 1, true, 2, true}, Case{PlayBoxCode::KickReturn2, 1, true, 1, false},
        Case{PlayBoxCode::PuntReturn2, 1, true, 1, true}, Case{PlayBoxCode::PuntReturn2, 1, true, 2, false}}) {
    ScriptedGame g;
    auto& s = g.game->situation;
    s.CoachControl = {' ', 'H', 'H', ' ', ' '};
    s.PlayBoxState = c.box;
    g.program->setup.record.SpecialTeamsPlayCallSound = static_cast<std::uint8_t>(c.sound);
    g.program->InternetHost = c.internetHost;
    g.program->HostSide = c.hostSide;
    g.host.specialTeamsChoices = {1};
    g.phases.RunKickoffPlay = [](GameFlow& f) {
      f.game.modes.GameOver = true;
      return PlayBoxCode::Offense;
    };
    g.phases.RunPuntPlay = g.phases.RunKickoffPlay;
    SetPlaybox(*g.flow);
    ASSERT_EQ(g.host.panelsShown.size(), 1u);
    EXPECT_EQ(g.host.panelsShown[0].notificationSound, c.rings ? "TLV Notification.wav" : "")
        << PlayBoxCodeText(c.box) << " sound " << c.sound << " host side " << c.hostSide;
  }
}

TEST(PlayBoxTest, AHumanCallTheRulesRefuseStopsTheLoopWithItsMessage) {
  ScriptedGame g;
  g.game->situation.CoachControl[1] = 'H';
  g.game->situation.PlayBoxState = PlayBoxCode::Offense;
  g.game->situation.OffenseSide = 1;
  g.game->situation.DefenseSide = 2;
  g.host.offenseCalls = {"KICKONSIDE"};
  EXPECT_EQ(SetPlaybox(*g.flow), PlayBoxStop::CallRefused);
  EXPECT_FALSE(g.flow->game.flow.RefusedCallMessage.empty());
  EXPECT_EQ(g.game->situation.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_TRUE(g.trace.empty());
}

// What the platoon checks found in an earlier run of the loop may have been
// edited while it waited: a new run starts without it.
TEST(PlayBoxTest, APlatoonCheckOfAnEarlierRunIsForgottenWhenTheLoopStarts) {
  ScriptedGame g;
  g.game->situation.CoachControl[1] = 'H';
  g.game->situation.PlayBoxState = PlayBoxCode::Offense;
  g.game->situation.OffenseSide = 1;
  g.game->situation.DefenseSide = 2;
  g.host.offenseCalls = {"KICKONSIDE"};
  for (PlatoonCheckMemo& memo : g.game->platoons.checkMemos) memo.kept = true;
  std::optional<bool> rememberedAtCheck;
  g.phases.QuickLoadOffenseLineup = [&rememberedAtCheck](GameFlow& f, int) {
    rememberedAtCheck = f.game.platoons.checkMemos[0].kept || f.game.platoons.checkMemos[1].kept;
  };
  SetPlaybox(*g.flow);
  ASSERT_TRUE(rememberedAtCheck.has_value());
  EXPECT_FALSE(*rememberedAtCheck);
}

// A human coach's panel may open the roster and change a man's season
// while the loop waits on it: every snap after it figures the league norms
// of the men as they then are, as a game that remembers no norms does.
TEST(PlayBoxTest, AMansSeasonChangedFromACallPanelShowsInTheNextSnapsLeagueNorms) {
  const auto norms = [](const Game& game) {
    return std::make_pair(game.matchups.EraNormYardsPerRush, game.matchups.EraNormFieldGoalRate);
  };
  for (const int human : {1, 2}) {
    SeedRandom(3);
    ScriptedGame g;
    const auto fixture = test::MakeFixtureGame();
    for (int k = 1; k <= 2; ++k) {
      g.game->Side(k) = fixture->Side(k);
      g.game->Side(k).teamNumber = k;
    }
    g.game->situation.CoachControl[human] = 'H';
    g.host.offenseCalls = {"DIVE", "DIVE", "DIVE"};
    g.host.defenseCalls = {"BASIC", "BASIC", "BASIC"};
    g.host.specialTeamsChoices = {1, 1};
    for (int year = 1980; year <= 1990; ++year) {
      g.environment.program->eraTables.yardsPerRush.At(1, year) = year - 1975;
      g.environment.program->eraTables.fieldGoalRate.At(1, year) = (year - 1975) / 100.0;
    }
    PlayerBlock& man = g.game->Side(2).players[test::FixtureSlot("Moss")];
    ASSERT_EQ(man.player.teamNumber, 2);
    int year = 1980;
    g.host.editWhileAsked = [&](Game&) {
      man.realSeason.seasonYearByte = static_cast<std::uint8_t>(++year - kSeasonYearByteBase);
    };
    std::vector<std::pair<double, double>> seen;
    std::vector<std::pair<double, double>> afresh;
    const auto snap = g.phases.RunScrimmagePlay;
    g.phases.RunScrimmagePlay = [&](GameFlow& f) {
      LocalDraws draws;
      ComputePrePlayMatchups(f.game, g.environment.Env(), draws);
      seen.push_back(norms(f.game));
      Game fresh(f.game);
      fresh.matchups.EraNormsBySide = {};
      ComputePrePlayMatchups(fresh, g.environment.Env(), draws);
      afresh.push_back(norms(fresh));
      return snap(f);
    };
    g.snapResults = {PlayBoxCode::Offense};
    EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone) << "human " << human;
    ASSERT_EQ(seen.size(), 2u) << "human " << human;
    EXPECT_NE(seen[0], seen[1]) << "human " << human;
    EXPECT_EQ(seen, afresh) << "human " << human;
  }
}

// The defence's blitz and double tables as a call finds them.
bool SlotTablesClear(const DefensiveCall& d) {
  const auto clear = [](const BySlot<int>& table) {
    return std::all_of(table.begin(), table.end(), [](int v) { return v == 0; });
  };
  return clear(d.BlitzFlags) && clear(d.BlitzSelection) && clear(d.DoubledReceivers);
}

void MarkBlitzAndDouble(Game& game) {
  game.defense.BlitzFlags[7] = 1;
  game.defense.BlitzSelection[7] = 1;
  game.defense.DoubledReceivers[1] = 3;
}

// The defence's call starts from clear blitz and double tables. The play's
// reset leaves them clear, and the call's reset clears them again only when
// something may have written them since: a coach's panel, the internet
// host's play-by-play, the saved call put back, anything while the loop
// waits for the next tick of a watched game.
TEST(PlayBoxTest, EveryDefensiveCallStartsFromClearBlitzAndDoubleTables) {
  struct Case {
    const char* name;
    // Written while the human offence's panel waits, after the play's
    // reset, or between the ticks of a watched game.
    std::function<void(Game&)> whileAsked;
    std::function<void(Game&, const GameEnvironment&)> afterPlay;
    std::function<void(Game&)> whileWaiting;
  };
  const std::vector<Case> cases{
      {"a coach's panel", [](Game& game) { MarkBlitzAndDouble(game); }, nullptr, nullptr},
      {"the loop waiting", nullptr, nullptr, [](Game& game) { MarkBlitzAndDouble(game); }},
      {"the internet host's play-by-play", nullptr,
       [](Game& game, const GameEnvironment&) {
         Game host(game);
         MarkBlitzAndDouble(host);
         ClientSession session;
         const ClientApply applied = ReceiveHostMessage(session, {NetTag::PlayByPlay, BuildPlayByPlay(host)}, game);
         ASSERT_EQ(applied.kind, ClientApply::Kind::Applied) << applied.reason;
       },
       nullptr},
      {"the saved call put back", nullptr,
       [](Game& game, const GameEnvironment& env) {
         Game called(game);
         MarkBlitzAndDouble(called);
         SavedDefensiveCall saved;
         SaveDefensiveCall(called, saved);
         LocalDraws draws;
         RestoreDefensiveCall(game, saved, env, draws);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SeedRandom(5);
    ScriptedGame g(c.whileWaiting ? "REGULAR" : "INSTANT");
    const auto fixture = test::MakeFixtureGame();
    for (int k = 1; k <= 2; ++k) g.game->Side(k) = fixture->Side(k);
    if (c.whileAsked) {
      g.game->situation.CoachControl[1] = 'H';
      g.host.offenseCalls = {"DIVE", "DIVE", "DIVE"};
      g.host.specialTeamsChoices = {1, 1};
      g.host.editWhileAsked = c.whileAsked;
    }
    int calls = 0;
    g.computer.defense = [&](Game& game) {
      ++calls;
      EXPECT_TRUE(SlotTablesClear(game.defense)) << c.name << ", call " << calls;
      MarkBlitzAndDouble(game);
      game.defense.DefensivePlayCall = "BASIC";
    };
    const auto snap = g.phases.RunScrimmagePlay;
    g.phases.RunScrimmagePlay = [&](GameFlow& f) {
      const PlayBoxCode next = snap(f);
      ClearPlayResultState(f.game);
      if (c.afterPlay) c.afterPlay(f.game, g.environment.Env());
      return next;
    };
    g.snapResults = {PlayBoxCode::Offense, PlayBoxCode::Offense};
    if (c.whileWaiting) {
      g.phases.TossCoin(*g.flow);
      PlayBoxStop stop = PlayBoxStop::SpectatorTick;
      for (int ticks = 0; stop == PlayBoxStop::SpectatorTick && ticks < 100; ++ticks) {
        g.game->modes.SpectatorStepDone = false;
        stop = SetPlaybox(*g.flow);
        c.whileWaiting(*g.game);
      }
      EXPECT_EQ(stop, PlayBoxStop::GameDone) << c.name;
    } else {
      EXPECT_EQ(StartGame(*g.flow), PlayBoxStop::GameDone) << c.name;
    }
    EXPECT_EQ(calls, 3) << c.name;
  }
}

TEST(PlayBoxTest, ThePlayBoxIsNeverReenteredWhileItWaitsOnACoach) {
  ScriptedGame g;
  g.game->situation.CoachControl[1] = 'H';
  g.game->situation.PlayBoxState = PlayBoxCode::Offense;
  g.game->situation.OffenseSide = 1;
  g.game->situation.DefenseSide = 2;
  // A screen whose timers fire while the coach is still choosing.
  class ReenteringHost final : public test::IdleHost {
   public:
    GameFlow* flow = nullptr;
    PlayBoxStop nested = PlayBoxStop::GameDone;
    PlayBoxStop nestedCall = PlayBoxStop::GameDone;
    void CallOffense(Game& game, PlayBoxCode) override {
      nested = SetPlaybox(*flow);
      PlayCall call;
      call.side = 1;
      call.box = PlayBoxCode::Offense;
      call.call = "SWEEP";
      nestedCall = HandlePlayCalled(*flow, call);
      game.offense.OffensivePlayCall = "DIVE";
    }
  } host;
  GameEnvironment reentering = g.environment.WithHost(host);
  GameFlow flow(*g.game, reentering);
  host.flow = &flow;
  EXPECT_EQ(SetPlaybox(flow), PlayBoxStop::GameDone);
  EXPECT_EQ(host.nested, PlayBoxStop::AlreadyRunning);
  EXPECT_EQ(host.nestedCall, PlayBoxStop::AlreadyRunning);
  EXPECT_EQ(g.trace, (std::vector<std::string>{"defense BASIC", "snap DIVE", "finish"}));
  EXPECT_FALSE(flow.game.flow.LoopRunning);
}

TEST(PlayBoxTest, FieldGoalButtonShowsTheKickersChanceWithoutTouchingTheGame) {
  ScriptedGame g;
  auto& s = g.game->situation;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.BallSpot = 20;
  auto& offense = g.game->Side(1);
  offense.roles.kicker = 9;
  offense.lastNames[9] = "Brandt";
  auto& line = PlayerStats(offense, StatsKindCode::RealSeason, 9);
  line.fieldGoalsAttempted = 20;
  line.fieldGoalsMade = 15;
  line.longestFieldGoal = 52;
  line.seasonYearByte = 2010 - kSeasonYearByteBase;
  g.rules.RulesYear = 2010;
  g.game->offense.BallCarrier = 22;
  g.game->kick.KickResult = " ";

  struct Seen {
    int kicker = 0, distance = 0;
    double ratio = 0, longest = 0;
    std::string defense;
  } seen;
  double chance = 0.735;
  g.phases.PreviewFieldGoalChance = [&](const GameFlow&, const GamePhases::FieldGoalQuestion& q) {
    seen = {q.kicker, q.distance, q.ratio, q.longest, q.defenseChoice};
    return chance;
  };
  PrepareFieldGoalButton(*g.flow);
  EXPECT_EQ(seen.kicker, 9);
  EXPECT_EQ(seen.distance, 38);  // 20 + 17, and a yard more for a kicker after 2007
  EXPECT_DOUBLE_EQ(seen.ratio, 0.75);
  EXPECT_DOUBLE_EQ(seen.longest, 52);
  EXPECT_EQ(seen.defense, "BLOCK");
  EXPECT_EQ(g.game->offense.BallCarrier, 22);
  EXPECT_EQ(g.game->kick.KickResult, " ");
  EXPECT_EQ(g.game->modes.FormulaPreview, 0);
  const auto& button = g.flow->game.flow.fieldGoalButton;
  EXPECT_TRUE(button.enabled);
  EXPECT_EQ(button.caption, "FG (74%)");
  EXPECT_EQ(button.tooltip, " 74% chance of Brandt making a field goal from here.");

  g.rules.RulesYear = 1970;
  line.fieldGoalsAttempted = 1;
  chance = 0;
  PrepareFieldGoalButton(*g.flow);
  EXPECT_EQ(seen.distance, 28);
  EXPECT_DOUBLE_EQ(seen.ratio, 0.2);
  EXPECT_FALSE(button.enabled);
  EXPECT_EQ(button.tooltip, " No chance of Brandt making a field goal from here.");

  g.rules.AlternateRealityMode = 1;
  chance = 0.4;
  PrepareFieldGoalButton(*g.flow);
  EXPECT_EQ(button.caption, "Field Goal");
  EXPECT_EQ(button.tooltip, " Field Goal ");
}

TEST(PlayBoxTest, AGameCannotStartWhileARoutineIsMissing) {
  ScriptedGame g;
  g.phases.RunPuntPlay = nullptr;
  try {
    StartGame(*g.flow);
    FAIL() << "started without a punt routine";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("RunPuntPlay"), std::string::npos);
  }
  EXPECT_TRUE(g.trace.empty());
}

TEST(PlayBoxTest, FailedFourthDownAndClampsBeforeTheNextCall) {
  ScriptedGame g;
  auto& s = g.game->situation;
  s.PlayBoxState = PlayBoxCode::Blank;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.Down = 5;
  s.YardsToGo = -3;
  s.BallSpot = 104;
  g.game->defense.DefenseFormation = 40;
  g.game->Side(2).plan.BaseDefenseFormation = 3;
  int downSeen = 0;
  int spotSeen = 0;
  g.computer.offense = [&](Game& game) {
    downSeen = game.situation.Down * 100 + game.situation.YardsToGo;
    spotSeen = game.situation.BallSpot;
    game.modes.GameOver = true;
    game.offense.OffensivePlayCall = "TIME-OFFENSE";
  };
  SetPlaybox(*g.flow);
  EXPECT_EQ(downSeen, 110);
  EXPECT_EQ(spotSeen, 99);
  EXPECT_EQ(g.game->defense.DefenseFormation, 3);
}

TEST(PlayBoxTest, BandsAndWind) {
  struct BandCase {
    int toGo, band;
  };
  for (const auto& c : {BandCase{-2, 5}, BandCase{0, 1}, BandCase{1, 1}, BandCase{3, 2}, BandCase{5, 3}, BandCase{8, 4},
                        BandCase{11, 5}, BandCase{15, 6}, BandCase{16, 7}}) {
    EXPECT_EQ(ToGoBandFor(c.toGo), c.band) << c.toGo;
  }
  EXPECT_EQ(FieldZoneBandFor(30), 1);
  EXPECT_EQ(FieldZoneBandFor(29), 2);
  EXPECT_EQ(FieldZoneBandFor(10), 2);
  EXPECT_EQ(FieldZoneBandFor(9), 3);

  auto game = std::make_unique<Game>();
  LeagueRulesRecord rules;
  game->situation.SecondHalfOffenseSide = 2;
  game->situation.OffenseSide = 1;
  // Periods 0..9: the offence not the second half's first, then the one that is.
  for (const auto& [offense, expected] : {std::pair<int, std::string_view>{1, "-+--+-+-+-"}, {2, "--++-+-+--"}}) {
    game->situation.OffenseSide = offense;
    for (int q = 0; q <= 9; ++q) {
      game->situation.Quarter = q;
      EXPECT_EQ(WindDirectionFor(*game, rules), expected[static_cast<std::size_t>(q)]) << offense << " " << q;
    }
  }
  game->situation.OffenseSide = 1;
  rules.LeagueLevel = "C";
  game->situation.Quarter = 6;
  EXPECT_EQ(WindDirectionFor(*game, rules), '+');
}

TEST(PlayBoxTest, OneOvertimePlacementRule) {
  auto game = std::make_unique<Game>();
  LeagueRulesRecord rules;
  game->situation.Quarter = 5;
  AfterTry(*game, rules);
  EXPECT_EQ(game->situation.PlayBoxState, PlayBoxCode::Kickoff);

  rules.LeagueLevel = "C";
  AfterTry(*game, rules);
  EXPECT_EQ(game->situation.PlayBoxState, PlayBoxCode::Offense);
  EXPECT_EQ(game->situation.BallSpot, 25);

  rules.HighSchoolRules = 1;
  AfterTry(*game, rules);
  EXPECT_EQ(game->situation.BallSpot, 10);
  EXPECT_EQ(game->situation.Down, 1);
  EXPECT_EQ(game->situation.YardsToGo, 10);

  game->situation.Quarter = 4;
  AfterTry(*game, rules);
  EXPECT_EQ(game->situation.PlayBoxState, PlayBoxCode::Kickoff);
}

}  // namespace
}  // namespace fb

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/clock/DownAndDistance.h"
#include "engine/clock/GameClock.h"
#include "engine/clock/PeriodEnd.h"
#include "engine/clock/PlayDuration.h"
#include "engine/condition/FatigueMeters.h"
#include "engine/condition/InjuryRecovery.h"
#include "support/IdleHost.h"
#include "support/PreparedLeague.h"

namespace fb {
namespace {

class WatchingHost final : public test::IdleHost {
 public:
  std::vector<int> secondHalfChoosers;
  std::vector<OvertimeQuestion> overtimeQuestions;
  std::vector<std::string> tossNotices;

  SecondHalfChoice ChooseSecondHalf(const Game&, int chooser) override {
    secondHalfChoosers.push_back(chooser);
    return SecondHalfChoice::Receive;
  }
  bool AskOvertime(const Game&, const OvertimeQuestion& question) override {
    overtimeQuestions.push_back(question);
    return true;
  }
  void ShowOvertimeCoinToss(const Game&, const std::string& text) override { tossNotices.push_back(text); }
};

// Two 2017 demo teams play a whole game of scripted results through the
// routines that run the clock, the chains, the meters and the periods, in
// the order a snap runs them. The kicks are not played: a kickoff puts the
// receiving side at its own 25. Side 1's coach is a person, who chooses for
// the second half; nobody scores in regulation, and the first overtime
// touchdown ends the game.
class ScriptedGame : public ::testing::Test {
 protected:
  ScriptedGame() {
    league.rules.QuarterMinutes = 15;
    league.rules.OvertimeMinutes = 15;
    league.rules.RulesYear = 2017;
    league.rules.LeagueLevel = "P";
    league.rules.GameFatigueMeter = 1;
    league.rules.AudiblesPerHalf = 2;
    league.environment.host = &host;
    loaded = league.LoadFirstSnap(game);
    env = &league.Env();
    GameSituation& s = game.situation;
    s.CoachControl = {' ', 'H', 'C', ' ', ' '};
    s.SecondHalfOffenseSide = 2;
    s.SecondHalfDefenseSide = 1;
    game.tables.SecondHalfChooser = 1;
    game.modes.InstantMode = false;
  }

  // The receiving side first and ten at its own 25.
  void Kickoff() {
    GameSituation& s = game.situation;
    s.PlayBoxState = PlayBoxCode::Offense;
    s.BallSpot = 75;
    s.Down = 1;
    s.YardsToGo = 10;
    s.ClockStopped = true;
  }

  // One snap: the running clock before it, the play, then the routines of
  // the play's end. `yards` gained by a run of the offence's first back.
  void Snap(int yards, bool touchdown = false) {
    GameSituation& s = game.situation;
    if (s.PlayBoxState == PlayBoxCode::Kickoff) Kickoff();
    ASSERT_GE(s.Down, 1);
    ASSERT_LE(s.Down, 4);
    ASSERT_GE(s.BallSpot, 1);
    ASSERT_LE(s.BallSpot, 99);
    if (!s.ClockStopped) {
      const int runoff = std::min(game.clock.RunoffSeconds.at(static_cast<std::size_t>(s.Tempo)), s.ClockSeconds);
      s.ClockSeconds -= runoff;
      Credit(runoff);
    }
    ClearPlayResultState(game);
    game.drive.PlaySeconds = 0;
    game.offense.OffensivePlayCall = "DIVE";
    game.offense.BallCarrier = game.Offense().offenseLineups[1][1];
    game.result.PlayKind = kPlayKindRun;
    game.result.PlayYards = touchdown ? s.BallSpot : yards;
    if (touchdown) {
      s.TouchdownFlag = true;
      s.Score[s.OffenseSide] += 6;
    }
    game.drive.ClockBeforePlay = s.ClockSeconds;
    ComputePlayDuration(game, *env);
    Credit(std::min(game.drive.PlaySeconds, s.ClockSeconds));
    RunOffGameClock(game, *env);
    UpdateFatigueMeters(game, *env);
    UpdateInjuryRecovery(game, *env);
    UpdateDownAndDistance(game, *env);
    if (!touchdown && s.ClockSeconds < 150) HandleEndOfQuarter(game, *env);
    if (s.Quarter > 4) CheckOvertimeEnd(game, *env);
    ++snaps;
  }

  void Credit(int seconds) {
    game.tables.TimeOfPossession[game.situation.OffenseSide] += seconds;
    elapsed += seconds;
  }

  test::PreparedLeague league;
  WatchingHost host;
  Game game;
  GameEnvironment* env = nullptr;
  bool loaded = false;
  int snaps = 0;
  int elapsed = 0;
};

TEST_F(ScriptedGame, RunsThroughHalfTimeAndATieIntoOvertimeToTheEnd) {
  ASSERT_TRUE(loaded);
  GameSituation& s = game.situation;
  // Two-yard runs: every drive ends on downs, 8 yards on, so the ball goes
  // back and forth between the 25s and nobody scores.
  while (s.Quarter <= 4 && snaps < 1000) {
    const int quarter = s.Quarter;
    s.TimeoutsLeft = {0, 1, 1, 0, 0};
    Snap(2);
    if (HasFatalFailure()) return;
    if (quarter == 2 && s.Quarter == 3) {
      // The second half opens with the chooser receiving, as he chose, and
      // a fresh set of timeouts for each side.
      EXPECT_EQ(s.OffenseSide, 1);
      EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
      EXPECT_EQ(s.TimeoutsLeft[1], 3);
      EXPECT_EQ(s.TimeoutsLeft[2], 3);
    }
  }
  EXPECT_EQ(host.secondHalfChoosers, std::vector<int>{1});
  ASSERT_EQ(s.Quarter, 5);
  EXPECT_FALSE(game.modes.GameOver);
  ASSERT_EQ(host.overtimeQuestions.size(), 1u);
  EXPECT_FALSE(host.overtimeQuestions[0].exhibition);
  ASSERT_EQ(host.tossNotices.size(), 1u);
  EXPECT_NE(host.tossNotices[0].find(" will receive the overtime kick."), std::string::npos);
  EXPECT_EQ(s.ClockSeconds, 900);
  // Regulation ran all its 3,600 seconds, each credited to one side.
  EXPECT_EQ(elapsed, 3600);

  Snap(3);
  Snap(0, true);
  EXPECT_TRUE(game.modes.GameOver);
  EXPECT_EQ(s.Quarter, 5);
  EXPECT_EQ(game.tables.TimeOfPossession[1] + game.tables.TimeOfPossession[2], elapsed);

  // The meters moved, and never past a player's ceiling.
  bool tired = false;
  for (int side = 1; side <= 2; ++side) {
    const PlaySide& p = game.Side(side);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      EXPECT_LE(p.fatigueMeter[slot], p.gameStartFatigueMeter[slot]);
      EXPECT_GE(p.fatigueMeter[slot], 0);
      tired = tired || p.fatigueMeter[slot] < p.gameStartFatigueMeter[slot];
    }
  }
  EXPECT_TRUE(tired);
}

}  // namespace
}  // namespace fb

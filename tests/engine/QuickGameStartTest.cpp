/*
 * Checks what StartQuickAutoplayGame leaves in a Game before the first snap, along with the month
 * GameMonth derives from games played. A shared fixture loads the game with leftovers of a
 * finished one. Each start test then adjusts the coaches or records if it needs to, scripts the
 * random draws, calls Start and reads the resulting state. The script must be in place before
 * Start, because the start itself draws from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/Game.h"
#include "engine/QuickGameStart.h"
#include "store/EraTable.h"
#include "store/ProgramState.h"
#include "store/RandomDraw.h"
#include "support/TestEnvironment.h"

namespace fb {
namespace {

// The pairs sit on both sides of two month changes: 3 games is still September and 4 is October,
// 11 is still November and 12 is December. October's last game is left open between 4 and 9.
TEST(QuickGameStartTest, TheMonthFollowsTheHomeTeamsGamesPlayed) {
  for (const auto& [games, month] :
       {std::pair{0, "September"}, std::pair{3, "September"}, std::pair{4, "October"}, std::pair{9, "November"},
        std::pair{11, "November"}, std::pair{12, "December"}, std::pair{20, "December"}}) {
    EXPECT_EQ(GameMonth(games), month) << games;
  }
}

struct QuickStart {
  QuickStart() {
    rules.KickoffSpot = 35;
    rules.QuarterMinutes = 15;
    rules.OffensivePlatoonsAllowed.fill(1);
    rules.DefensivePlatoonsAllowed.fill(1);
    game->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
    // Side 2 is the home team: 5 won and 4 lost make 9 games played, which GameMonth turns into
    // November.
    game->Side(2).team.won = 5;
    game->Side(2).team.lost = 4;
    game->situation.Score = {0, 21, 17, 0, 0};
    // What the last game left behind.
    PerGameTables& tallies = game->tables;
    tallies.QuarterScores[1][4] = 14;
    tallies.GameTurnovers[2] = 3;
    tallies.FirstDowns[1] = 19;
    tallies.YardageTally[2] = 22;
    tallies.PenaltiesBySide[1] = 6;
    tallies.PenaltyYardsBySide[1] = 45;
    tallies.TwoMinuteWarningGiven[2] = true;
    tallies.TwoMinuteWarningGiven[4] = true;
    game->flow.BlowoutMode = true;
    game->flow.ZoomTarget = "120";
    game->modes.GameOver = true;
    game->modes.GameOverHandled = true;
    game->Side(1).misc.pair67[kGameElement] = 1800;
    // The receiving side's own base platoon must be the one on the field.
    game->Side(1).plan.BaseOffenseFormation = 4;
    // The two sides' base formations differ, so the formation found after the start tells whose
    // plan was used: 4 for side 1, 7 for side 2.
    game->Side(2).plan.BaseOffenseFormation = 7;
  }
  void Start() {
    StartQuickAutoplayGame(*game, environment.Env(), [this](std::string_view m) { month = m; });
  }

  // Must stay declared before rules and program, whose initializers read it.
  test::TestEnvironment environment;
  LeagueRulesRecord& rules = environment.rules;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  ProgramState* program = environment.program.get();
  std::string month;
};

TEST(QuickGameStartTest, TwoComputerCoachesTossAtOnceAndTheWinnerReceives) {
  QuickStart q;
  // Preparation seeds the narration's generator first; RollNumber(2) = 2.
  const std::array<double, 2> toss = {0.5, 0.75};
  {
    ScopedRandomScript script(toss);
    q.Start();
    // Both scripted draws are spent: one by the seeding, one by the toss.
    EXPECT_EQ(script.Remaining(), 0u);
  }
  const GameSituation& s = q.game->situation;
  EXPECT_EQ(q.month, "November");
  EXPECT_TRUE(q.game->prepared.AutoCoinToss);
  EXPECT_EQ(q.game->prepared.CoinTossWinner, 2);
  EXPECT_EQ(s.OffenseSide, 2);
  EXPECT_EQ(s.DefenseSide, 1);
  EXPECT_EQ(s.SecondHalfOffenseSide, 1);
  EXPECT_EQ(s.SecondHalfDefenseSide, 2);
  // KickoffSpot 35 seen from the other end of a 100-yard scale: 100 - 35 = 65.
  EXPECT_EQ(s.BallSpot, 65);
  // QuarterMinutes 15 times 60 seconds.
  EXPECT_EQ(s.ClockSeconds, 900);
  EXPECT_EQ(s.Score, (BySide<int>{}));
  EXPECT_EQ(s.PlayBoxState, PlayBoxCode::Kickoff);
  EXPECT_EQ(q.game->offense.OffensivePlayCall, "KICKOFF");
  EXPECT_EQ(q.game->offense.OffenseFormation, 7);
  EXPECT_EQ(q.program->ScreenMode, "GAME");
  EXPECT_TRUE(q.program->GameInProgress);
  EXPECT_FALSE(q.program->GameStarted);
  EXPECT_FALSE(q.program->GameOver);
}

TEST(QuickGameStartTest, NothingOfTheLastGameCarriesOver) {
  QuickStart q;
  // The second draw, 0.25, falls in the lower half, so this time side 1 wins the toss and
  // receives.
  const std::array<double, 2> toss = {0.5, 0.25};
  ScopedRandomScript script(toss);
  q.Start();
  const PerGameTables& tallies = q.game->tables;
  EXPECT_EQ(tallies.QuarterScores, (BySide<std::array<int, kScoredPeriodCount + 1>>{}));
  // The fixture dirties each of these tallies on one side only; both sides must read zero
  // afterwards.
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    const auto s = static_cast<std::size_t>(side);
    EXPECT_EQ(tallies.GameTurnovers[s], 0);
    EXPECT_EQ(tallies.FirstDowns[s], 0);
    EXPECT_EQ(tallies.YardageTally[s], 0);
    EXPECT_EQ(tallies.PenaltiesBySide[s], 0);
    EXPECT_EQ(tallies.PenaltyYardsBySide[s], 0);
    EXPECT_EQ(q.game->situation.TimeoutsLeft[s], 3);
  }
  EXPECT_FALSE(tallies.TwoMinuteWarningGiven[2]);
  EXPECT_FALSE(tallies.TwoMinuteWarningGiven[4]);
  EXPECT_FALSE(q.game->flow.BlowoutMode);
  EXPECT_EQ(q.game->flow.ZoomTarget, "N");
  EXPECT_EQ(q.game->Side(1).misc.pair67[kGameElement], 0);
  EXPECT_FALSE(q.game->modes.GameOver);
  EXPECT_FALSE(q.game->modes.GameOverHandled);
  EXPECT_TRUE(q.game->modes.CoinTossDone);
  EXPECT_EQ(q.game->defense.DefensivePlayCall, "BASIC");
  EXPECT_EQ(q.game->defense.CoverageKind, "MAN");
  EXPECT_EQ(q.game->situation.OffenseSide, 1);
}

TEST(QuickGameStartTest, AHumanCoachLeavesTheTossUndrawn) {
  QuickStart q;
  q.game->situation.CoachControl[1] = 'H';
  q.game->Side(2).team.won = 0;
  q.game->Side(2).team.lost = 0;
  const std::array<double, 2> unused = {0.5, 0.75};
  ScopedRandomScript script(unused);
  q.Start();
  // Only the seeding draw is taken; the toss's 0.75 stays in the script.
  EXPECT_EQ(script.Remaining(), 1u);
  EXPECT_EQ(q.month, "September");
  EXPECT_FALSE(q.game->prepared.AutoCoinToss);
  EXPECT_EQ(q.game->prepared.CoinTossWinner, 0);
  // Side 1 stands as the offence even though no toss winner is set.
  EXPECT_EQ(q.game->situation.OffenseSide, 1);
}

}  // namespace
}  // namespace fb

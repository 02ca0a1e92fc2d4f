/*
 * Checks how the players of a finished game are scored and how honours are picked from the scores.
 * The ScorePlayerOfGame table feeds single game lines straight into the score. The GameStarsTest
 * cases instead fill a whole game through Line and Rushed, then call PickStars or PickPlayerOfGame
 * and read the results back out of the same Game: star slots by side, or a name and two award
 * counters. The two pickers differ in whom they consider and break ties in opposite ways.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Game.h"
#include "postgame/GameStars.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

// A row's expected value is the whole score, including the 10 that an idle player gets, so 14 for
// one rushing touchdown means that it adds 4.
struct ScoreCase {
  const char* name;
  std::function<void(PlayerStatLine&)> set;
  double expected;
};

TEST(ScorePlayerOfGame, WeighsEachFigureOfTheGameLine) {
  const ScoreCase cases[] = {
      {"idle", [](PlayerStatLine&) {}, 10},
      {"quarterback",
       [](PlayerStatLine& g) {
         // 300 yards at 22 to the point give about 13.64, two touchdowns add 6 and the
         // interception takes off 3: 10 + 13.64 + 6 - 3 = 26.64.
         g.passingYards = 300;
         g.passingTouchdowns = 2;
         g.interceptionsThrown = 1;
       },
       10 + 6 + 300 / 22.0 - 3},
      {"rushing touchdown", [](PlayerStatLine& g) { g.rushingTouchdowns = 1; }, 14},
      {"receiving touchdown", [](PlayerStatLine& g) { g.receivingTouchdowns = 1; }, 14},
      {"return touchdowns",
       [](PlayerStatLine& g) {
         // The four return touchdowns add 12 between them, 10 + 12 = 22, where one rushing or
         // receiving touchdown adds 4.
         g.puntReturnTouchdowns = 1;
         g.interceptionReturnTouchdowns = 1;
         g.kickReturnTouchdowns = 1;
         g.fumbleReturnTouchdowns = 1;
       },
       22},
      {"receiving yards", [](PlayerStatLine& g) { g.receivingYards = 30; }, 12.5},
      {"rushing yards", [](PlayerStatLine& g) { g.rushingYards = 55; }, 15.5},
      {"negative rushing yards", [](PlayerStatLine& g) { g.rushingYards = -7; }, 9.3},
      {"punt-return yards", [](PlayerStatLine& g) { g.puntReturnYards = 30; }, 12},
      {"kick-return yards", [](PlayerStatLine& g) { g.kickReturnYards = 50; }, 12.5},
      {"field goals", [](PlayerStatLine& g) { g.fieldGoalsMade = 2; }, 14},
      {"sacks", [](PlayerStatLine& g) { g.sacks = 2; }, 16},
      {"interception", [](PlayerStatLine& g) { g.interceptions = 1; }, 15},
      {"tackles", [](PlayerStatLine& g) { g.tackles = 3; }, 11.5},
      {"deflection", [](PlayerStatLine& g) { g.passesDeflected = 1; }, 10.8},
      {"stuff", [](PlayerStatLine& g) { g.stuffs = 1; }, 10.7},
      {"fumble recovered", [](PlayerStatLine& g) { g.fumblesRecovered = 1; }, 12},
      {"fumbles", [](PlayerStatLine& g) { g.fumbles = 2; }, 4},
      // Figures the table does not weigh leave the score alone.
      {"unweighed",
       [](PlayerStatLine& g) {
         g.games = 1;
         g.passAttempts = 30;
         g.completions = 20;
         g.rushingAttempts = 12;
         g.receptions = 5;
         g.punts = 6;
         g.puntingYards = 250;
         g.sackYards = 14;
       },
       10},
  };
  for (const ScoreCase& c : cases) {
    // A new line for every row keeps the figures of one row out of the next one's score.
    PlayerStatLine line;
    c.set(line);
    EXPECT_DOUBLE_EQ(ScorePlayerOfGame(line), c.expected) << c.name;
  }
  // The quarterback row once more, held against a written-out decimal, so that the result does not
  // rest on the table's own expression for 300 / 22.
  PlayerStatLine quarterback;
  quarterback.passingYards = 300;
  quarterback.passingTouchdowns = 2;
  quarterback.interceptionsThrown = 1;
  EXPECT_NEAR(ScorePlayerOfGame(quarterback), 26.6363636, 1e-6);
}

class GameStarsTest : public ::testing::Test {
 protected:
  // Gives each side a team number equal to its index, which is what a player's teamNumber is
  // matched with, and cuts the last name out of "Last, First". A full name without a comma is
  // taken whole, since find then returns npos.
  void SetUp() override {
    game_ = test::MakeFixtureGame();
    for (int side = 1; side <= 2; ++side) {
      game_->SideTeamNumber[side] = side;
      PlaySide& s = game_->Side(side);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
        const std::string& full = s.players[slot].player.fullName;
        s.lastNames[slot] = full.substr(0, full.find(','));
      }
    }
  }
  PlayerStatLine& Line(int side, int slot) { return game_->Side(side).gameStats[slot]; }
  // A line that scores 10 + yards / 10.
  void Rushed(int side, int slot, int yards) {
    // Marks the player as having played. PickPlayerOfGame passes over a line without it, while
    // PickStars ranks idle players too.
    Line(side, slot).games = 1;
    Line(side, slot).rushingYards = static_cast<std::int16_t>(yards);
  }
  const std::array<int, 4>& Stars(int side) const { return game_->tables.StarSlots[side]; }
  // An award is counted twice, in the player's own line and in his line for this game; the two
  // readers keep the copies apart.
  std::uint8_t SeasonAwards(int side, int slot) { return game_->Side(side).players[slot].lineStats.gameCounter; }
  std::uint8_t GameAwards(int side, int slot) { return game_->Side(side).gameLineStats[slot].gameCounter; }

  std::unique_ptr<Game> game_;
};

TEST_F(GameStarsTest, OneActivePlayerLeadsTheFirstTwoIdleSlotsOfHisTeam) {
  Rushed(1, 5, 50);
  // A player of another team in the side's slots never counts, however well
  // he played.
  game_->Side(1).players[3].player.teamNumber = 9;
  Rushed(1, 3, 200);
  // Picks left from before must be overwritten, not kept or added to.
  game_->tables.StarSlots[1] = {0, 40, 41, 42};

  PickStars(*game_);

  // Slot 5 scores 10 + 50 / 10 = 15. The idle players all have 10, so the lowest slots, 1 and 2,
  // follow him; element 0 stays 0.
  EXPECT_EQ(Stars(1), (std::array<int, 4>{0, 5, 1, 2}));
  EXPECT_EQ(Stars(2), (std::array<int, 4>{0, 1, 2, 3}));
}

TEST_F(GameStarsTest, EqualScoresRankTheLowerSlotFirst) {
  Rushed(2, 9, 100);
  Rushed(2, 4, 100);
  Rushed(2, 30, 120);
  PickStars(*game_);
  // Slot 30 scores 22; slots 4 and 9 both score 20, and the lower one goes first.
  EXPECT_EQ(Stars(2), (std::array<int, 4>{0, 30, 4, 9}));
}

TEST_F(GameStarsTest, OnlyScoresAboveZeroBecomeStars) {
  // Side 2's players all belong to another team but two, who scored 0 and
  // below: no rank is filled but by the one with a positive score.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) game_->Side(2).players[slot].player.teamNumber = 9;
  game_->Side(2).players[6].player.teamNumber = 2;
  game_->Side(2).players[7].player.teamNumber = 2;
  game_->Side(2).players[8].player.teamNumber = 2;
  Line(2, 6).fumbles = 4;              // 10 - 12
  Line(2, 7).interceptionsThrown = 3;  // 10 - 1 - 9 = 0
  Line(2, 7).rushingYards = -10;
  Line(2, 8).tackles = 1;
  PickStars(*game_);
  // Slot 8 scores 10.5. Slot 6 at -2 and slot 7 at exactly 0 leave the last two ranks at 0, which
  // stands for no player.
  EXPECT_EQ(Stars(2), (std::array<int, 4>{0, 8, 0, 0}));
}

TEST_F(GameStarsTest, PlayerOfGameComesFromTheWinnerAndTheLaterSlotWinsATie) {
  game_->situation.Score = {0, 17, 24};
  Rushed(2, 4, 100);
  Rushed(2, 9, 100);
  // Better figures, but he did not play, or belongs to another team, or is
  // on the losing side.
  Line(2, 12).rushingYards = 300;
  game_->Side(2).players[13].player.teamNumber = 9;
  Rushed(2, 13, 300);
  Rushed(1, 2, 300);

  PickPlayerOfGame(*game_);

  // Slots 4 and 9 of the winning side both score 20 and the award goes to slot 9, the reverse of
  // the star ranking, where the lower slot comes first.
  EXPECT_EQ(game_->tables.PlayerOfGameName, "Ives");
  EXPECT_EQ(SeasonAwards(2, 9), 1);
  EXPECT_EQ(GameAwards(2, 9), 1);
  EXPECT_EQ(SeasonAwards(2, 4), 0);
}

TEST_F(GameStarsTest, ATiePicksFromTheVisitor) {
  game_->situation.Score = {0, 20, 20};
  // The visitor's best scores 16 against 26 on side 2, so with the points level the side decides
  // and not the figures.
  Rushed(1, 4, 60);
  Rushed(2, 4, 160);
  PickPlayerOfGame(*game_);
  EXPECT_EQ(game_->tables.PlayerOfGameName, "Dunmore");
  EXPECT_EQ(GameAwards(1, 4), 1);
  EXPECT_EQ(GameAwards(2, 4), 0);
}

TEST_F(GameStarsTest, AnAwardCountAt100StopsBothCopies) {
  struct Case {
    std::uint8_t season, game, seasonAfter, gameAfter;
  };
  // At 99 both counters still rise. Once either one stands at 100, neither moves: 5 and 100 stay 5
  // and 100. The player is named in every case.
  for (const Case c : {Case{99, 0, 100, 1}, Case{100, 0, 100, 0}, Case{5, 100, 5, 100}}) {
    // Builds the game anew, as the counters would otherwise carry over from the case before.
    SetUp();
    game_->situation.Score = {0, 21, 3};
    Rushed(1, 8, 90);
    game_->Side(1).players[8].lineStats.gameCounter = c.season;
    game_->Side(1).gameLineStats[8].gameCounter = c.game;
    PickPlayerOfGame(*game_);
    EXPECT_EQ(game_->tables.PlayerOfGameName, "Hale");
    EXPECT_EQ(SeasonAwards(1, 8), c.seasonAfter) << int{c.season} << " " << int{c.game};
    EXPECT_EQ(GameAwards(1, 8), c.gameAfter) << int{c.season} << " " << int{c.game};
  }
}

TEST_F(GameStarsTest, NobodyWhoPlayedLeavesTheNameBlank) {
  game_->tables.PlayerOfGameName = "Earlier";
  game_->situation.Score = {0, 10, 7};
  PickPlayerOfGame(*game_);
  // With no one to pick, the earlier name is replaced by a single blank, not by an empty string.
  EXPECT_EQ(game_->tables.PlayerOfGameName, " ");
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_EQ(GameAwards(1, slot), 0);
}

}  // namespace
}  // namespace fb

/*
 * Drives two player card pages, the game logs and the play results, as real widgets without a main
 * window. A shared fixture supplies an in-memory side with a receiver and a passer, and each test
 * makes a page through its factory function, hands it a PlayerCardContext and finds the child
 * widgets by object name. Activate stands for opening the card and ShowPlayer for painting one
 * player, so the game log test calls them in different orders to see when the chosen category is
 * kept.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTabBar>
#include <memory>

#include "platform/Prompt.h"
#include "platform/ui/GridTable.h"
#include "reports/playercard/GameLogs.h"
#include "reports/playercard/ui/GameLogsTab.h"
#include "reports/playercard/ui/PlayResultsTab.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Two players of a team that has played two games, in a season folder
// without results: a receiver in slot 1 and a passer in slot 2.
class CardPages : public ::testing::Test {
 protected:
  CardPages() {
    // Qt needs an application object before the first widget is made, so this call comes ahead of
    // everything the tests build.
    test::QtApp();
    program.setup.LeagueFolder = folder.Path();
    side->teamNumber = 4;
    // Two games played decide the length of the log: one row for each game and a closing row,
    // three in all, even though the folder holds no results.
    side->load.SideGamesPlayed = 2;
    side->players[1].player.offensePosition = "WR";
    side->players[1].realSeason.receptions = 60;
    side->players[2].player.offensePosition = "QB";
    side->players[2].realSeason.passAttempts = 400;
  }

  PlayerCardContext Context(int slot) { return {program, league, prompt, *side, 1, slot}; }

  test::TempFolder folder;
  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

TEST_F(CardPages, GameLogsOpenOnThePlayersCategoryAndKeepTheChosenOneUntilTheNextOpening) {
  // The factory gets no parent and returns a plain pointer, so the unique_ptr is the owner and
  // deletes the page with its children.
  std::unique_ptr<PlayerCardTab> page(MakeGameLogsTab(nullptr));
  EXPECT_EQ(page->Caption(), "Game Logs");
  auto* categories = page->findChild<QTabBar*>("SSTab1");
  auto* log = page->findChild<GridTable*>("LogGrid");
  ASSERT_NE(categories, nullptr);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(QFontInfo(log->font()).fixedPitch());

  PlayerCardContext receiver = Context(1);
  // Activate comes first because it makes the page choose a category afresh; ShowPlayer then fills
  // the grid for the category in force.
  page->Activate(receiver);
  page->ShowPlayer(receiver);
  EXPECT_EQ(categories->tabText(categories->currentIndex()), "Rec");
  EXPECT_EQ(log->Heading(2).toStdString(), GameLogHeader(GameLogCategory::Rec));
  // Rows 0 and 1 are the two games, and row 2 is the total marked " T".
  ASSERT_EQ(log->rowCount(), 3);
  EXPECT_EQ(log->Text(2, 0), " T");

  // A click on a category shows it at once, and the next player keeps it.
  categories->setCurrentIndex(static_cast<int>(GameLogCategory::Punt));
  EXPECT_EQ(log->Heading(2).toStdString(), GameLogHeader(GameLogCategory::Punt));
  PlayerCardContext passer = Context(2);
  // Activate is left out on purpose: this is a step to the next player on an open card, and the
  // punting category must survive although the player is a passer.
  page->ShowPlayer(passer);
  EXPECT_EQ(categories->currentIndex(), static_cast<int>(GameLogCategory::Punt));

  // Opening the card again chooses afresh.
  page->Activate(passer);
  page->ShowPlayer(passer);
  EXPECT_EQ(categories->tabText(categories->currentIndex()), "Pass");

  auto* injuries = page->findChild<GridTable*>("InjuryHistoryGrid");
  ASSERT_NE(injuries, nullptr);
  EXPECT_EQ(injuries->Heading(0), "Injury History");
  EXPECT_EQ(injuries->rowCount(), 0);
}

TEST_F(CardPages, PlayResultsShowTheThreeTablesInAFixedPitchFont) {
  std::unique_ptr<PlayerCardTab> page(MakePlayResultsTab(nullptr));
  EXPECT_EQ(page->Caption(), "Play Results");
  PlayerCardContext passer = Context(2);
  page->ShowPlayer(passer);
  // The expected row counts include the closing "Totals" row, which the loop looks for at
  // rowCount() - 1.
  const std::array<int, 3> rows{8, 9, 9};
  const std::array<const char*, 3> titles{"Rushing", "Receiving", "Passing"};
  for (int k = 0; k < 3; ++k) {
    // The object names count from 1 while the loop counts from 0, so k = 0 finds AnalGrid1, the
    // rushing table.
    auto* grid = page->findChild<GridTable*>(QString("AnalGrid%1").arg(k + 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(QFontInfo(grid->font()).fixedPitch());
    EXPECT_EQ(grid->rowCount(), rows[static_cast<std::size_t>(k)]);
    EXPECT_TRUE(grid->Heading(0).startsWith(titles[static_cast<std::size_t>(k)]));
    EXPECT_TRUE(grid->Text(grid->rowCount() - 1, 0).startsWith("Totals"));
  }
}

}  // namespace
}  // namespace fb

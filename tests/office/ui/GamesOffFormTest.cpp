/*
 * Opens the window for scheduled games off from the player tools form and checks its grid against
 * the roster grid behind it. The rows must list the same players in the same order, also after the
 * roster has been sorted anew, and a click on a game cell switches that player's mark on or off
 * directly in the team in memory. Each test sets runner_.drive before it triggers the action,
 * because the script runs while the window is open.
 */
#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <string>
#include <vector>

#include "office/ui/GamesOffForm.h"
#include "office/ui/PlayerToolsFixture.h"
#include "platform/ui/GridTable.h"

namespace fb {
namespace {

using GamesOffFormTest = test::PlayerToolsFormTest;

// The cell is scrolled into view before its rectangle is taken, since the rectangle is relative to
// the viewport and a click outside it would be lost.
void ClickCell(GridTable* grid, int row, int column) {
  grid->scrollToItem(grid->item(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
}

// The slots in the order the window lists them, read back from its player
// texts.
std::vector<std::string> PlayerColumn(GridTable* grid) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid->rowCount(); ++r) texts.push_back(grid->Text(r, 0).toStdString());
  return texts;
}

TEST_F(GamesOffFormTest, ListsTheRosterGridsPlayersInItsOrderAndTogglesAGame) {
  const TextGrid shown = form_->PlayerGrid();
  ASSERT_GT(shown.rows.size(), 2u);
  std::vector<std::string> expected;
  // The expected texts are built from the roster grid itself: the player's slot for the row and
  // the text of its column 3. A wrong order therefore fails just as a wrong text does.
  for (std::size_t r = 0; r < shown.rows.size(); ++r)
    expected.push_back(GamesOffPlayerText(*side_, {shown.rowSlots[r], shown.rows[r][3]}));
  // Row and slot numbers differ, so the slot behind row 2 is looked up here to find the player in
  // side_.
  const int slot = shown.rowSlots[2];

  runner_.drive = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Scheduled Games Off");
    auto* grid = dialog.findChild<GridTable*>("Grid");
    // Column 0 holds the player and columns 1 to 20 the games, so a column number equals its game
    // number.
    ASSERT_EQ(grid->columnCount(), 21);
    EXPECT_EQ(grid->Heading(0).toStdString(), "                          Game>");
    EXPECT_EQ(grid->Heading(6).toStdString(), "   6");
    EXPECT_EQ(PlayerColumn(grid), expected);
    EXPECT_EQ(grid->Text(2, 6).toStdString(), "-      ");
    ClickCell(grid, 2, 6);
    EXPECT_EQ(grid->Text(2, 6).toStdString(), "OUT  ");
    // The stored marks count from 0: game 6 in column 6 is gamesOff[5].
    EXPECT_EQ(side_->players[slot].depth.gamesOff[5], kGameOffMark);
    ClickCell(grid, 2, 9);
    // The second click takes back the first, so game 9 ends as it began, and gamesOff[8] is
    // checked as 0 after the window has closed.
    ClickCell(grid, 2, 9);
    EXPECT_EQ(grid->Text(2, 9).toStdString(), "-      ");
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkCommand"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  };
  Trigger("ScheduleGamesOff");
  EXPECT_EQ(runner_.runs, 1);
  EXPECT_EQ(side_->players[slot].depth.gamesOff[8], 0);
}

TEST_F(GamesOffFormTest, ReSortingTheRosterReordersTheRows) {
  auto* grid = form_->findChild<GridTable*>("Grid");
  QHeaderView* header = grid->horizontalHeader();
  // Opens the window just to read its player column. The script runs inside Trigger, so texts is
  // filled before it is returned, and each call installs a new script bound to its own texts.
  const auto firstTexts = [&] {
    std::vector<std::string> texts;
    runner_.drive = [&](QDialog& dialog) { texts = PlayerColumn(dialog.findChild<GridTable*>("Grid")); };
    Trigger("ScheduleGamesOff");
    return texts;
  };
  const std::vector<std::string> before = firstTexts();
  const int column = 4;  // the player's name
  // Clicks the middle of the name column's header. The section position is already relative to the
  // viewport, so half the section's width is added to it.
  QTest::mouseClick(
      header->viewport(), Qt::LeftButton, {},
      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
  const std::vector<std::string> after = firstTexts();
  EXPECT_NE(after, before);
  // The order must change but the players must not: the same texts appear, none lost or doubled.
  EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
}

}  // namespace
}  // namespace fb

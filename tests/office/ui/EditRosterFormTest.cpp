// The Edit Roster window opened from the roster screen on a demo team:
// typing through the cell editor, the tabs saved as they are left, Cancel
// dropping only the tab shown, the message of refused cells, and the edits
// in the roster file once the screen saves the team.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "office/ui/DefaultRatingsForm.h"
#include "office/ui/EditRosterForm.h"
#include "office/ui/RosterScreenFixture.h"
#include "platform/ui/GridTable.h"
#include "roster/DefaultRatings.h"

namespace fb {
namespace {

// Adds cell clicking and typing to the roster screen fixture. A test puts its script in
// runner_.drive and then issues a command; the window opens, the script works it, and control
// comes back when it is closed. What was stored can then be read from side_ in memory or, after
// leaving the screen, from the roster file.
class EditRosterFormTest : public test::RosterScreenFixture {
 protected:
  // Scrolling comes first because the rectangle is in viewport coordinates, and a cell out of view
  // would give a point that the click cannot reach.
  static void ClickCell(GridTable* grid, int row, int column) {
    grid->scrollToItem(grid->item(row, column));
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // Clicks the cell and types `text` over what it held.
  static void Type(QDialog& window, int row, int column, const QString& text) {
    // The grid has no editor per cell: a click brings the single line edit Text1 to the cell, and
    // the keys go to that widget. The grid text follows as the keys are typed, without Enter.
    GridTable* grid = window.findChild<GridTable*>("EDITGrid");
    ClickCell(grid, row, column);
    auto* editor = window.findChild<QLineEdit*>("Text1");
    ASSERT_TRUE(editor->isVisible());
    // Without the selection the typed text would be added to the old value instead of replacing
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
  }
};

// Opens the window twice on the same team. The first visit shows that leaving a tab stores it and
// that Cancel loses only the tab in view; the second shows how Enter moves and how a refused value
// is reported. The roster file is read once at the end, so it must hold the results of both
// visits.
TEST_F(EditRosterFormTest, TabsAreSavedWhenLeftCancelDropsTheTabShownAndTheFileGetsTheRest) {
  const std::vector<int> slots = ShownSlots();
  // The second visit works rows 0 to 2 and expects Enter to land on row 3, so four players are
  // needed.
  ASSERT_GE(slots.size(), 4u);
  const int first = slots[0];
  const int second = slots[1];
  // Kept from before the edit, so that the value can be seen to survive Cancel.
  const int oldAttempts = side_->players[first].realSeason.passAttempts;

  runner_.drive = [&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Edit Roster");
    EXPECT_EQ(window.findChild<QLabel*>("EDITLABEL")->text(), " Edit-GENERAL ");
    GridTable* grid = window.findChild<GridTable*>("EDITGrid");
    EXPECT_EQ(grid->rowCount(), static_cast<int>(slots.size()));
    Type(window, 0, 3, "33");  // "Age"
    EXPECT_EQ(grid->Text(0, 3), "33");
    auto* tabs = window.findChild<QTabBar*>("SSTab1");
    tabs->setCurrentIndex(3);  // leaving General stores it
    EXPECT_EQ(side_->players[first].player.age, 33);
    EXPECT_EQ(window.findChild<QLabel*>("EDITLABEL")->text(), " Edit-PASSING ");

    // Six digits are typed but the editor stops at four, so 123456 becomes 1234.
    Type(window, 0, 1, "123456");
    EXPECT_EQ(window.findChild<QLineEdit*>("Text1")->text(), "1234") << "four characters on a statistics tab";
    EXPECT_EQ(grid->Text(0, 1), "1234");
    // Age 33 was stored when the General tab was left, so Cancel can no longer undo it. The 1234
    // on the Passing tab has not been stored and is lost.
    QTest::mouseClick(window.findChild<QPushButton*>("CANCELCommand"), Qt::LeftButton);
  };
  Command("EDITGENERAL");
  EXPECT_EQ(runner_.runs, 1);
  EXPECT_EQ(side_->players[first].realSeason.passAttempts, oldAttempts) << "the Passing cells were dropped";
  EXPECT_TRUE(demo_.prompt.History().empty()) << demo_.prompt.History().front().text;

  // Enter walks along the row and on to the next; out-of-range cells are
  // listed in one message and the rest is stored.
  runner_.drive = [&](QDialog& window) {
    GridTable* grid = window.findChild<GridTable*>("EDITGrid");
    auto* editor = window.findChild<QLineEdit*>("Text1");
    Type(window, 0, 1, "20");
    // Return moves one cell to the right, from column 1 to column 2, and the editor moves with it.
    // The 15 typed next therefore lands in the completions of the same player.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 2);
    editor->selectAll();
    QTest::keyClicks(editor, "15");
    // 500 is outside 0 to 99, so this cell alone is refused at Save; the 20 and 15 in row 0 are
    // still stored.
    Type(window, 1, 5, "500");  // "Int": 0 to 99
    Type(window, 2, grid->columnCount() - 1, "3");
    // Enter in the last column of row 2 wraps to row 3, column 1, passing over column 0.
    QTest::keyClick(editor, Qt::Key_Enter);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 1);
    // There is no row below the last one, so Enter there goes back to column 1 of the same row.
    Type(window, grid->rowCount() - 1, grid->columnCount() - 1, "1");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), grid->rowCount() - 1) << "the last row keeps the editor";
    EXPECT_EQ(grid->currentColumn(), 1);
    QTest::mouseClick(window.findChild<QPushButton*>("SAVECommand"), Qt::LeftButton);
  };
  // Read before the command runs, since the refused 500 must leave exactly this value in place.
  const int oldInterceptions = side_->players[second].realSeason.interceptionsThrown;
  Command("EDITPASING");
  // The first visit left the history empty, so the one entry is the message about the refused
  // cell.
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].title, "Edit Roster");
  EXPECT_NE(demo_.prompt.History()[0].text.find(" - Int: 500"), std::string::npos) << demo_.prompt.History()[0].text;

  // Leaving the screen is what writes the team. The age from the first visit and the passing
  // figures from the second must both be in the file, and the refused cell must still hold its old
  // number.
  const std::unique_ptr<RosterBlocks> saved = LeaveAndReadRoster();
  EXPECT_EQ((*saved)[first].player.age, 33);
  EXPECT_EQ((*saved)[first].realSeason.passAttempts, 20);
  EXPECT_EQ((*saved)[first].realSeason.completions, 15);
  EXPECT_EQ((*saved)[second].realSeason.interceptionsThrown, oldInterceptions);
}

// Checks that calculating with no boxes ticked still asks for confirmation and writes the league
// figures, while the compared ratings stay the same. It also covers a No, which keeps the window
// open and writes nothing.
TEST_F(EditRosterFormTest, DefaultRatingsWithNothingCheckedAskWriteTheLeagueFiguresAndChangeNoRating) {
  // A full copy, because side_->players is the very data that the calculation would change.
  const RosterBlocks before = side_->players;
  // Removed first so that finding the file later proves that it was written after the Yes.
  std::filesystem::remove(demo_.Folder() / kLeagueDataFileName);
  runner_.drive = [&](QDialog& window) {
    EXPECT_EQ(window.windowTitle(), "Calculate Default Ratings");
    EXPECT_FALSE(window.findChild<QLineEdit*>("LEAGUERUSHText")->text().isEmpty()) << "the era's figures";
    window.findChild<QLineEdit*>("TEAMRUSHINGText")->setText("4.5");
    demo_.prompt.Script(PromptAnswer::No);
    QTest::mouseClick(window.findChild<QPushButton*>("EXECUTECommand"), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible()) << "No leaves the window open";
    EXPECT_FALSE(std::filesystem::exists(demo_.Folder() / kLeagueDataFileName));
    demo_.prompt.Script(PromptAnswer::Yes);
    QTest::mouseClick(window.findChild<QPushButton*>("EXECUTECommand"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  };
  Command("DEFAULTRATINGS");
  ASSERT_EQ(runner_.runs, 1);
  EXPECT_EQ(demo_.prompt.History().back().text, kConfirmDefaultRatingsText);
  EXPECT_TRUE(std::filesystem::exists(demo_.Folder() / kLeagueDataFileName));
  // Player slots count from 1, so slot 0 is left out. One rating from each of two blocks is
  // compared in each slot.
  for (int s = 1; s <= kMaxPlayerSlot; ++s) {
    EXPECT_EQ(side_->players[s].ratings.receivingRating, before[s].ratings.receivingRating) << s;
    EXPECT_EQ(side_->players[s].depth.durabilityRating, before[s].depth.durabilityRating) << s;
  }

  // The team figures typed in are there at the next opening.
  runner_.drive = [&](QDialog& window) { EXPECT_EQ(window.findChild<QLineEdit*>("TEAMRUSHINGText")->text(), "4.5"); };
  // The script only looks at the field and presses nothing, so the 4.5 must have been kept from
  // the earlier opening.
  Command("DEFAULTRATINGS");
  EXPECT_EQ(runner_.runs, 2);
}

}  // namespace
}  // namespace fb

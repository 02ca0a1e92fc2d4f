// The Player Usage window opened from the roster screen on a demo team:
// behind a locked coach's password, one player at a time, each change
// stored at once, and the settings in the roster file once the screen
// saves the team.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "coach/CoachPassword.h"
#include "coach/ui/CoachPasswordForms.h"
#include "office/ui/RosterScreenFixture.h"
#include "office/ui/UsageForm.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

// Opens the usage window over the roster screen's team through the PLAYERUSAGE command. Tests set
// `runner_.drive` before the command, since that function works the window while the command is
// running, and then read the result from `side_` or, after leaving the screen, from the roster
// file.
class UsageFormTest : public test::RosterScreenFixture {
 protected:
  // The row of the first shown player whose offensive position is `code`.
  int RowOf(std::string_view code) const {
    // The row counts shown players and not roster slots, so it serves both as an index into
    // ShownSlots and as a row of the window's PlayerList. The stored position may have blanks
    // around it, hence the trim.
    const std::vector<int> slots = ShownSlots();
    for (std::size_t r = 0; r < slots.size(); ++r)
      if (TrimBlanks(side_->players[slots[r]].player.offensePosition) == code) return static_cast<int>(r);
    // Callers check for -1 before using the row as an index.
    return -1;
  }

  // Types `typed` into "Enter Password"; the window after it is the usage
  // window.
  void AnswerPassword(const char* typed) {
    // The pointer `typed` is kept until the command runs, so the text must outlive this call, as a
    // string literal does.
    runner_.drive = [this, typed](QDialog& dialog) {
      // The same function is called for the usage window that follows, which is left alone.
      if (qobject_cast<PasswordCheckForm*>(&dialog) == nullptr) return;
      // The runner counts the password window too. Taking it off again leaves `runs` as the number
      // of usage windows: 0 after a wrong password, 1 after the right one.
      --runner_.runs;
      dialog.findChild<QLineEdit*>("Text1")->setText(typed);
      dialog.findChild<QPushButton*>("Command1")->click();
    };
  }
};

TEST_F(UsageFormTest, ALockedCoachAsksForThePasswordFirst) {
  ASSERT_TRUE(SetCoachPassword(side_->coach, "secret", 1));
  AnswerPassword("wrong");
  Command("PLAYERUSAGE");
  EXPECT_EQ(runner_.runs, 0);
  EXPECT_EQ(demo_.prompt.History().back().text, "Access Denied!");

  AnswerPassword("secret");
  Command("PLAYERUSAGE");
  EXPECT_EQ(runner_.runs, 1);
}

TEST_F(UsageFormTest, EachSettingIsStoredAsItChangesAndReachesTheRosterFile) {
  const std::vector<int> slots = ShownSlots();
  const int qbRow = RowOf("QB");
  const int rbRow = RowOf("RB");
  ASSERT_GE(qbRow, 0);
  ASSERT_GE(rbRow, 0);
  const int qb = slots[static_cast<std::size_t>(qbRow)];
  const int rb = slots[static_cast<std::size_t>(rbRow)];
  // Values the window has to correct when it shows the quarterback: the blocking choice 2 becomes
  // 0, as that list is hidden for him, and the crunch-time value 5 counts as checked and becomes
  // 1.
  side_->players[qb].profile.passBlockChoice = 2;
  side_->players[qb].profile.playAtCrunchTime = 5;
  side_->players[rb].ratings.runTargets = {200, 12};

  runner_.drive = [&](QDialog& window) {
    const std::string city(TrimBlanks(side_->team.city));
    auto* list = window.findChild<QListWidget*>("PlayerList");
    ASSERT_EQ(list->count(), static_cast<int>(slots.size()));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(0)->text().toStdString(), side_->firstNames[slots[0]] + " " + side_->lastNames[slots[0]]);

    list->setCurrentRow(qbRow);
    EXPECT_EQ(window.windowTitle().toStdString(),
              city + " Player Usage: " + side_->firstNames[qb] + " " + side_->lastNames[qb]);
    EXPECT_FALSE(window.findChild<QComboBox*>("RbTePassBlockList")->isVisible());
    EXPECT_EQ(side_->players[qb].profile.passBlockChoice, 0);
    EXPECT_TRUE(window.findChild<QCheckBox*>("CrunchTimeCheck")->isChecked());
    EXPECT_EQ(side_->players[qb].profile.playAtCrunchTime, 1);
    window.findChild<QCheckBox*>("ActiveCheck")->setChecked(false);
    EXPECT_EQ(side_->players[qb].player.status, kInactiveListMark);

    list->setCurrentRow(rbRow);
    EXPECT_TRUE(window.findChild<QComboBox*>("RbTePassBlockList")->isVisible());
    window.findChild<QComboBox*>("RbTeSplitWideList")->setCurrentIndex(3);
    window.findChild<QCheckBox*>("OffUsageCheck1")->setChecked(false);
    auto* game = window.findChild<QLineEdit*>("RushText3");
    EXPECT_EQ(game->text(), "12");
    game->selectAll();
    // Keys are handled one at a time: 1 and 10 are stored, the third makes 100, which is refused,
    // and the box returns to 10. The selection made before lets the first key replace the old 12.
    QTest::keyClicks(game, "100");
    EXPECT_EQ(game->text(), "10") << "the refused entry gives way to the stored value";
    EXPECT_EQ(side_->players[rb].ratings.runTargets[1], 10);
    game->selectAll();
    QTest::keyClicks(game, "99");
    EXPECT_EQ(side_->players[rb].ratings.runTargets[1], 99);

    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  };
  Command("PLAYERUSAGE");
  ASSERT_EQ(runner_.runs, 1);

  // The window's changes are in memory until now; leaving the roster screen writes them.
  const std::unique_ptr<RosterBlocks> saved = LeaveAndReadRoster();
  EXPECT_EQ((*saved)[qb].player.status, kInactiveListMark);
  EXPECT_EQ((*saved)[qb].profile.passBlockChoice, 0);
  EXPECT_EQ((*saved)[rb].ratings.runTargets[1], 99);
  // The neighbouring target stays at 200, so editing one entry must not rewrite the pair.
  EXPECT_EQ((*saved)[rb].ratings.runTargets[0], 200);
  EXPECT_EQ((*saved)[rb].profile.otherUsageSetting, 3);
  EXPECT_EQ(UsageSituationFlag((*saved)[rb].profile.offenseUsage, 1), 0);
}

TEST_F(UsageFormTest, TheToolsSetRealUsageAndMakeEveryoneActive) {
  const std::vector<int> slots = ShownSlots();
  const int first = slots[0];
  side_->players[first].player.status = kInactiveListMark;
  // With no games played, the 12 attempts must still come through as a target of 12.
  side_->players[first].realSeason.games = 0;
  side_->players[first].realSeason.rushingAttempts = 12;
  runner_.drive = [&](QDialog& window) {
    EXPECT_FALSE(window.findChild<QCheckBox*>("ActiveCheck")->isChecked());
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->text() == "Set All Players To Real Usage" || action->text() == "Set All Players To Active")
        action->trigger();
    }
    EXPECT_TRUE(window.findChild<QCheckBox*>("ActiveCheck")->isChecked()) << "the player is shown again";
    EXPECT_EQ(window.findChild<QLineEdit*>("RushText3")->text(), "12");
  };
  Command("PLAYERUSAGE");
  EXPECT_EQ(side_->players[first].player.status, 0);
  EXPECT_EQ(side_->players[first].ratings.runTargets[1], 12);
  EXPECT_EQ(side_->players[first].ratings.usageTargetsMarker, kUsageTargetsMarker);
}

}  // namespace
}  // namespace fb

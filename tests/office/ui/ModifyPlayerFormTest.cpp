/*
 * Drives the windows for editing and creating a player through a live roster form. The fixture
 * loads a team into `side_` and builds the form on it; a test then picks a slot, sets
 * `runner_.drive` and triggers a command, and the opened dialog is typed into and clicked inside
 * that callback. What the dialog saved is checked afterwards in `side_`, in the form's state, in
 * the prompt history or in the roster read back from disk. Prompt answers have to be scripted
 * before the click that asks for them. The base year and ratings glossary windows are built
 * directly, without the runner.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "office/ui/BaseYearDialog.h"
#include "office/ui/ModifyPlayerForm.h"
#include "office/ui/RatingsHelpForm.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// Shows the window a command opens and hands it to the test, in place of a
// person.
class ModifyPlayerFormTestDrivingRunner final : public DialogRunner {
 public:
  // The callback runs inside this call, so a test's typing and clicking are finished before the
  // command that opened the window returns. The window is shown first because the callbacks check
  // `isVisible()` and send mouse clicks. With no callback set, the window is just shown and
  // counted.
  void Run(QDialog& dialog) override {
    ++runs;
    dialog.show();
    if (drive) drive(dialog);
  }
  // Set this before triggering the command. The tests' lambdas capture locals by reference, which
  // works because the call comes while the test body is still running.
  std::function<void(QDialog&)> drive;
  int runs = 0;
};

// The name must match the object name of a `QLineEdit` in the dialog: `findChild` gives null
// otherwise, and callers use the result straight away.
QLineEdit* Box(QDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }
// `setText` replaces the whole content at once and sends no key events, so the box emits
// `textChanged` but not `textEdited`.
void ModifyPlayerFormTestType(QDialog& dialog, const char* name, const char* text) { Box(dialog, name)->setText(text); }
// Looking up `QAbstractButton` lets the same helper find push buttons and radio buttons. The click
// goes through Qt's event handling, so a disabled button does not react.
void ModifyPlayerFormTestClick(QDialog& dialog, const char* name) {
  QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
}

// The roster screen on the demo league's first team, its windows run by the
// test.
class ModifyPlayerFormTest : public ::testing::Test {
 protected:
  // The application object comes before any widget. Loading and exposure are kept as flags because
  // a fatal googletest assertion cannot be used in a constructor; the tests assert the flags
  // themselves.
  ModifyPlayerFormTest() {
    test::QtApp();
    demo_.program.ScreenMode = "ROSTER";
    team_ = BuildRosterTeamList(demo_.season.teams.TeamCities).slots.front();
    // The context and load settings are needed for loading alone. The team has to be in `side_`
    // before the form is built on it.
    RosterContext context{demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    loaded_ = LoadTeam(*side_, team_, load);
    form_ = std::make_unique<RosterForm>(demo_.program, demo_.season, demo_.prompt, *side_, 1, nullptr, reports_,
                                         presenter_);
    form_->SetDialogRunner(runner_);
    form_->show();
    shown_ = QTest::qWaitForWindowExposed(form_.get());
    // Drops whatever was reported while loading and showing, so that `History()[0]` in a test is
    // the first message its own actions caused.
    demo_.prompt.ClearHistory();
  }

  // Returns the lowest matching slot, or 0 when nobody plays the position; slots count from 1, so
  // 0 is free to mean none. The team number is compared too, because a slot can still hold the
  // records of a player who has left. Blanks around the stored position are trimmed before
  // comparing.
  int SlotPlaying(std::string_view position) const {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerRecord& p = side_->players[slot].player;
      if (p.teamNumber == team_ && TrimBlanks(p.offensePosition) == position) return slot;
    }
    return 0;
  }

  // Triggering a disabled action does nothing in Qt, so the enabled check reports that cause
  // directly. A failed assertion leaves just this helper, and the test body goes on after it.
  void Command(const char* control) {
    QAction* action = form_->ActionFor(control);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << control;
    action->trigger();
  }

  test::DemoSeason demo_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  int team_ = 0;
  bool loaded_ = false;
  bool shown_ = false;
  ModifyPlayerFormTestDrivingRunner runner_;
  // Declared last so that it is destroyed first, while the season, side, presenter and runner it
  // was given still exist.
  std::unique_ptr<RosterForm> form_;
};

TEST_F(ModifyPlayerFormTest, ARefusedSaveShowsOnlyTheLastMessageAndKeepsTheRecordsThenASaveStores) {
  ASSERT_TRUE(loaded_ && shown_);
  const int slot = SlotPlaying("QB");
  ASSERT_NE(slot, 0);
  // A copy, not a reference: the save writes into the same slot, and the old values are compared
  // later.
  const PlayerBlock before = side_->players[slot];
  form_->MutableState().SelectedPlayerSlot = slot;

  bool stayedOpen = false;
  bool closedBySave = false;
  // One opening covers two saves: the first is refused and leaves the window up, the second goes
  // through and closes it.
  runner_.drive = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Modify Player");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("Option1")->isChecked());
    EXPECT_TRUE(dialog.findChild<QLabel*>("StCoverageLabel")->isVisible());
    EXPECT_EQ(Box(dialog, "FTEXT")->text().toStdString(), TrimBlanks(before.player.fullName));
    // The loaded figures are kept so that the second attempt can put back a pair that passes the
    // check.
    const QString completions = Box(dialog, "PACMTEXT")->text();
    const QString attempts = Box(dialog, "PAATTEXT")->text();
    // Two mistakes at once: 12 completions out of 10 attempts, and an empty short name. The
    // history ends up with a single entry, the one about the short name.
    ModifyPlayerFormTestType(dialog, "PACMTEXT", "12");
    ModifyPlayerFormTestType(dialog, "PAATTEXT", "10");
    ModifyPlayerFormTestType(dialog, "STEXT", "");
    ModifyPlayerFormTestType(dialog, "BKRTEXT", "5");
    ModifyPlayerFormTestClick(dialog, "Command2");
    stayedOpen = dialog.isVisible();
    // The box is corrected although the save was refused, so the typed 5 is gone before the second
    // attempt.
    EXPECT_EQ(Box(dialog, "BKRTEXT")->text(), "0") << "a quarterback's run block is put to 0 in its box";

    Box(dialog, "PACMTEXT")->setText(completions);
    Box(dialog, "PAATTEXT")->setText(attempts);
    ModifyPlayerFormTestType(dialog, "STEXT", "Signal");
    ModifyPlayerFormTestType(dialog, "BREAKTEXT", "10");
    ModifyPlayerFormTestClick(dialog, "Command2");
    closedBySave = !dialog.isVisible();
  };
  Command("MODIFYPLAYERMENU");
  EXPECT_EQ(runner_.runs, 1);
  EXPECT_TRUE(stayedOpen);
  // Asserted before indexing, since `[0]` on an empty history would be undefined.
  ASSERT_GE(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].title, "Data entry error!");
  EXPECT_EQ(demo_.prompt.History()[0].text, "A Short Name Must Be Entered");
  EXPECT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_TRUE(closedBySave);
  EXPECT_EQ(form_->State().PlayerIndex, slot);
  EXPECT_EQ(demo_.program.ScreenMode, "MODIFYPLAYER");

  const PlayerBlock& after = side_->players[slot];
  // One typed value feeds two fields: the 10 from BREAKTEXT is kept as it is in the depth record,
  // while the player's base value becomes 5.
  EXPECT_EQ(after.depth.breakawayRating, 10);
  EXPECT_EQ(after.player.breakawayBase, 5);
  EXPECT_EQ(after.player.shortName, "Signal");
  // The attempts went from record to box, were overwritten, put back and saved, and must come out
  // unchanged.
  EXPECT_EQ(after.realSeason.passAttempts, before.realSeason.passAttempts);
  EXPECT_EQ(after.ratings.runBlockRating, 0);
}

TEST_F(ModifyPlayerFormTest, CancelAsksAndNoKeepsTheTypedPageWhileASwitchOfSetRefillsIt) {
  ASSERT_TRUE(loaded_ && shown_);
  const int slot = SlotPlaying("QB");
  // Copied as a string without trailing blanks, to be compared with the box's text.
  const std::string shortName(TrimRightBlanks(side_->players[slot].player.shortName));
  form_->MutableState().SelectedPlayerSlot = slot;

  runner_.drive = [&](QDialog& dialog) {
    ModifyPlayerFormTestType(dialog, "STEXT", "Typed");
    // Choosing the other set fills the page again from the records, so unsaved typing is lost
    // without a question.
    QTest::mouseClick(dialog.findChild<QRadioButton*>("Option2"), Qt::LeftButton);
    EXPECT_EQ(Box(dialog, "STEXT")->text().toStdString(), shortName) << "the refill replaces what was typed";

    ModifyPlayerFormTestType(dialog, "STEXT", "Typed");
    // The question is asked and answered inside the click, so the answer has to be waiting
    // beforehand.
    demo_.prompt.Script(PromptAnswer::No);
    ModifyPlayerFormTestClick(dialog, "Command1");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Box(dialog, "STEXT")->text(), "Typed");

    demo_.prompt.Script(PromptAnswer::Yes);
    // Closing the window itself, not through its button, must ask the same question; Yes then lets
    // it go.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
  };
  Command("MODIFYPLAYERMENU");
  // Two entries, one from the button and one from `close()`. The refill between them added none.
  ASSERT_EQ(demo_.prompt.History().size(), 2u);
  EXPECT_EQ(demo_.prompt.History()[0].text, "Exit without saving?");
  EXPECT_EQ(demo_.prompt.History()[0].title, "Exit without saving?");
  EXPECT_EQ(side_->players[slot].player.shortName, shortName);
}

TEST_F(ModifyPlayerFormTest, ModifyWithoutASelectedPlayerIsRefused) {
  ASSERT_TRUE(loaded_ && shown_);
  // Slot 0 means no selection. The command stays enabled, so the refusal shows up as a message and
  // the runner is not called.
  form_->MutableState().SelectedPlayerSlot = 0;
  Command("MODIFYPLAYERMENU");
  EXPECT_EQ(runner_.runs, 0);
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].text, "You must first select a player to modify");
}

TEST_F(ModifyPlayerFormTest, CreatePlayerOpensAnEmptyPageAndWritesTheNewPlayerWithTheTeam) {
  ASSERT_TRUE(loaded_ && shown_);
  // Worked out before the command, because the save fills this slot and the first free one would
  // then be another.
  const int expected = FirstFreePlayerSlot(*side_);
  ASSERT_NE(expected, 0);
  // Another player shown first must leave nothing behind on the new page.
  form_->MutableState().SelectedPlayerSlot = SlotPlaying("QB");

  runner_.drive = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Create A New Player");
    // A new page is not wholly blank: these two boxes start with default values, while the ones in
    // the loop below must be empty.
    EXPECT_EQ(Box(dialog, "KOAVTEXT")->text(), "55");
    EXPECT_EQ(Box(dialog, "SALARYTEXT")->text(), "100");
    for (const char* empty : {"FTEXT", "UniformText", "WeightText", "CollegeText", "NicknameText", "RecRateText",
                              "StCoverageText", "CurrentInjury", "PenaltyText", "PAATTEXT", "FFText"})
      EXPECT_EQ(Box(dialog, empty)->text(), "") << empty;
    ModifyPlayerFormTestType(dialog, "FTEXT", "Newcomb,Pat");
    ModifyPlayerFormTestType(dialog, "STEXT", "Newcomb");
    ModifyPlayerFormTestType(dialog, "POTEXT", "TE");
    ModifyPlayerFormTestType(dialog, "BKRTEXT", "4");
    // When modifying, this switch refills the page. Here it keeps the typing and decides which set
    // receives the statistics, so the 3 games typed next land in `replaySeason`.
    QTest::mouseClick(dialog.findChild<QRadioButton*>("Option2"), Qt::LeftButton);
    EXPECT_EQ(Box(dialog, "FTEXT")->text(), "Newcomb,Pat") << "a new player's page is not refilled";
    ModifyPlayerFormTestType(dialog, "GText", "3");
    ModifyPlayerFormTestClick(dialog, "Command2");
    EXPECT_FALSE(dialog.isVisible());
  };
  Command("CREATEPLAYER");
  EXPECT_TRUE(demo_.prompt.History().empty());
  EXPECT_EQ(form_->State().PlayerIndex, expected);

  // Read back from the team's file instead of `side_`, which proves that the save reached the
  // disk.
  auto disk = std::make_unique<RosterBlocks>();
  ReadRoster(demo_.Folder(), team_, kSevenRecordRosterFormat, *disk);
  const PlayerBlock& stored = (*disk)[expected];
  EXPECT_EQ(stored.player.teamNumber, team_);
  EXPECT_EQ(stored.player.shortName, "Newcomb");
  EXPECT_EQ(stored.ratings.runBlockRating, 4);
  EXPECT_EQ(stored.replaySeason.games, 3) << "the statistics go to the set chosen";
}

TEST_F(ModifyPlayerFormTest, TheBaseYearIsChosenByADoubleClickAndCancelChangesNothing) {
  ASSERT_TRUE(loaded_);
  const int slot = SlotPlaying("QB");
  const std::uint8_t year = side_->players[slot].realSeason.seasonYearByte;

  // Works on the same slot as the second dialog, so the year must be untouched before that one
  // opens.
  FBPLAYERBASEYEAR cancelled(*side_, slot);
  cancelled.show();
  ModifyPlayerFormTestClick(cancelled, "Command1");
  EXPECT_FALSE(cancelled.isVisible());
  EXPECT_EQ(side_->players[slot].realSeason.seasonYearByte, year);

  FBPLAYERBASEYEAR dialog(*side_, slot);
  EXPECT_EQ(dialog.windowTitle(), "Select Base Year For Player");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* list = dialog.findChild<QListWidget*>("YearList");
  // 1920 to 2025 with both ends counted: 2025 - 1920 + 1 = 106 rows, the last at index 105.
  ASSERT_EQ(list->count(), 106);
  EXPECT_EQ(list->item(0)->text(), "1920");
  EXPECT_EQ(list->item(105)->text(), "2025");
  // `visualItemRect` answers in viewport coordinates, so the row is scrolled into view first and
  // the clicks go to the viewport, not to the list widget.
  list->scrollToItem(list->item(0));
  const QPoint first = list->visualItemRect(list->item(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
  EXPECT_TRUE(dialog.isVisible()) << "a single click chooses nothing";
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
  EXPECT_FALSE(dialog.isVisible());
  // The year is stored as an offset in one byte: 1920 becomes 70, so the count starts at 1850.
  EXPECT_EQ(side_->players[slot].realSeason.seasonYearByte, 70);
}

TEST(RatingsHelpFormTest, ShowsTheGlossaryLinesWithTheClosingNoteBoldAndCentred) {
  test::QtApp();
  FbRatingsHelpForm form;
  EXPECT_EQ(form.windowTitle(), "Football Ratings");
  // Finds a label by its number, for example `RatingLabel_12` for element 12.
  const auto line = [&form](int element) {
    return form.findChild<QLabel*>(QStringLiteral("RatingLabel_%1").arg(element));
  };
  // Asserted for the whole range 0 to 25 first, because the checks below use the pointers without
  // testing them.
  for (int element = 0; element <= 25; ++element) ASSERT_NE(line(element), nullptr) << element;
  EXPECT_EQ(line(0)->text(), "Run Block: Adjusts rushing by .1 yards per point. Average lineman is rated a 6.");
  EXPECT_EQ(line(12)->text(),
            "Run Defense: Adjusts opponent rush average by .1 yards per point. Average DL is rated 5.5 ");
  EXPECT_EQ(line(21)->text(),
            "ST Coverage: Special teams coverage rating(1-3). Each point adjusts returns by up to 1 yard for draft "
            "teams. Smaller adjustment for pro teams.");
  // The empty lines exist as labels too; they surround the closing note, element 24.
  for (int empty : {22, 23, 25}) EXPECT_TRUE(line(empty)->text().isEmpty()) << empty;
  EXPECT_TRUE(line(24)->font().bold());
  // Alignment is a set of flags that may include a vertical one, so the bit is tested instead of
  // comparing the whole value.
  EXPECT_TRUE(line(24)->alignment() & Qt::AlignHCenter);
  form.show();
  QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace fb

// The team list and the location chooser on the demo league: the trade from
// the roster screen through "One Team", the team choice and the list's
// refusals, and the names written when the list is left.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "office/Trade.h"
#include "office/ui/LocationChooser.h"
#include "platform/ui/DialogRunner.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "rosterscreen/ui/TeamListForm.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Picks a slot in every location chooser it runs; records other windows'
// captions without waiting for anyone.
class PickingRunner final : public DialogRunner {
 public:
  // Stands in for the modal loop: the dialog is never waited for, so a caller gets control back as
  // soon as the click is handled. A window that is not a location chooser keeps whatever result it
  // had.
  void Run(QDialog& dialog) override {
    titles.push_back(dialog.windowTitle().toStdString());
    auto* chooser = dynamic_cast<LocationChooser*>(&dialog);
    if (chooser == nullptr) return;
    // The division is picked before the row, so that the row counts within that division's list.
    // Division 1 with row 1, for example, is team 2.
    chooser->ChooseDivision(division);
    chooser->LocationList()->setCurrentRow(row);
    QTest::mouseClick(chooser->CommandButton(), Qt::LeftButton);
    // Read back after the click instead of being assumed, so a chooser that refuses the slot
    // leaves this false.
    accepted = chooser->result() == QDialog::Accepted;
  }
  int division = 1;
  int row = 0;
  bool accepted = false;
  // Captions in the order the windows were run. An empty list proves that an action was refused
  // before it opened anything.
  std::vector<std::string> titles;
};

class TeamListFormTest : public ::testing::Test {
 protected:
  // Qt allows no widget before the application object exists, so it is set up here, ahead of each
  // test body.
  TeamListFormTest() { test::QtApp(); }

  // The forms in the test bodies work directly on these objects, and as locals of those bodies
  // they are destroyed before them.
  test::DemoSeason demo_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  PickingRunner runner_;
};

// Types a city into the team information editor and presses Ok.
class CreatingRunner final : public DialogRunner {
 public:
  // Finds the widgets by object name. A dialog without a CITY field only leaves its caption and is
  // not accepted.
  void Run(QDialog& dialog) override {
    titles.push_back(dialog.windowTitle().toStdString());
    auto* city = dialog.findChild<QLineEdit*>("CITY");
    if (city == nullptr) return;
    // With the old text selected, the typed keys replace it instead of being added to it.
    city->selectAll();
    QTest::keyClicks(city, "Riverton");
    QTest::mouseClick(dialog.findChild<QPushButton*>("OkCommand"), Qt::LeftButton);
  }
  std::vector<std::string> titles;
};

TEST_F(TeamListFormTest, TheRosterScreensTradeSendsThePlayerToTheTeamPickedInOneTeam) {
  constexpr int kSource = 1;
  constexpr int kDestination = 2;  // division 1, row 1
  auto side = std::make_unique<PlaySide>();
  TeamSlotContext slots{demo_.program, demo_.season, demo_.prompt};
  TeamLoadContext load = TeamSlotLoadContext(slots);
  ASSERT_TRUE(LoadTeam(*side, kSource, load));
  auto destination = std::make_unique<PlaySide>();
  ASSERT_TRUE(LoadTeam(*destination, kDestination, load));
  // Must be taken before the trade: the incoming player fills this slot, and a count made
  // afterwards would name a different one.
  const int opening = CountRosterOpenings(*destination).firstOpening;

  demo_.program.ScreenMode = "ROSTER";
  RosterForm form(demo_.program, demo_.season, demo_.prompt, *side, 1, nullptr, reports_, presenter_);
  form.SetDialogRunner(runner_);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QAction* trade = form.ActionFor("TRADEPLAYER");
  ASSERT_NE(trade, nullptr);
  EXPECT_TRUE(trade->isEnabled());

  // Player slots start at 1, so 0 stands for no selection. The action stays enabled in that state
  // and answers with a message.
  form.MutableState().SelectedPlayerSlot = 0;
  trade->trigger();
  EXPECT_EQ(demo_.prompt.History().back().text, "You must select a player to trade");

  // Takes the lowest slot held by a player of the source team. The loop ends as soon as player is
  // no longer 0.
  int player = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot && player == 0; ++slot)
    if (side->players[slot].player.teamNumber == kSource) player = slot;
  const std::string name = side->players[player].player.fullName;
  form.MutableState().SelectedPlayerSlot = player;
  demo_.prompt.ClearHistory();
  runner_.row = 1;
  // The answers are queued before the trigger because the trade asks its questions while trigger()
  // is still running.
  demo_.prompt.Script(PromptAnswer::Yes);
  demo_.prompt.Script(PromptAnswer::No);
  trade->trigger();
  EXPECT_TRUE(runner_.accepted);
  EXPECT_EQ(demo_.program.ScreenMode, "TRADEPLAYER");
  ASSERT_FALSE(runner_.titles.empty());
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // caption's prefix and leaves the rest open.
  EXPECT_EQ(runner_.titles.back().rfind("Choose a new team for ", 0), 0u);

  // The rosters are read from the league folder and not from side, which shows that the trade
  // reached both teams' files.
  auto roster = std::make_unique<RosterBlocks>();
  ReadRoster(demo_.league.Folder(), kDestination, kSevenRecordRosterFormat, *roster);
  EXPECT_EQ((*roster)[opening].player.fullName, name);
  EXPECT_EQ((*roster)[opening].player.teamNumber, kDestination);
  ReadRoster(demo_.league.Folder(), kSource, kSevenRecordRosterFormat, *roster);
  // The player's old slot is released by its team number, and either of the two no-team values
  // counts as released.
  const int left = (*roster)[player].player.teamNumber;
  EXPECT_TRUE(left == kNoTeam || left == kNoTeamAlternate) << left;
}

TEST_F(TeamListFormTest, TheListRefusesMissingChoicesAndOpensTheRosterOfTheChosenTeam) {
  TeamListForm form(demo_.program, demo_.season, demo_.prompt, reports_, presenter_, runner_);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.Grid(4)->count(), 8);
  EXPECT_EQ(form.Grid(7)->count(), 12);

  // Rows count from 0, so this is the fourth entry of grid 4, which is team 12.
  form.Grid(4)->setCurrentRow(3);
  EXPECT_EQ(form.CurrentTeamNumber(), 12);
  EXPECT_TRUE(form.TeamFrame()->isVisible());
  EXPECT_TRUE(form.RecordLabel()->text().isEmpty()) << "no games played yet";

  // The team selected on the first tab does not carry over: with nothing chosen on the second tab,
  // the roster button refuses.
  form.ChooseTab(1);
  QTest::mouseClick(form.Button("TEAMROSTER"), Qt::LeftButton);
  EXPECT_EQ(demo_.prompt.History().back().text, "You must select a team.");
  EXPECT_EQ(demo_.prompt.History().back().title, "Invalid choice!");

  form.ChooseTab(0);
  form.Grid(9)->setCurrentRow(0);  // slot 73, empty in the demo league
  // An empty slot is a selection without a team, and it gets a different message from the one for
  // no selection at all.
  form.TeamChosen();
  EXPECT_EQ(demo_.prompt.History().back().text, "You Must Select A Team To Work With!");
  // Both refusals must come before any window is run.
  EXPECT_TRUE(runner_.titles.empty());

  // This row does hold a team, so the same button now runs exactly one window and switches the
  // screen mode.
  form.Grid(1)->setCurrentRow(1);
  QTest::mouseClick(form.Button("TEAMROSTER"), Qt::LeftButton);
  ASSERT_EQ(runner_.titles.size(), 1u);
  EXPECT_EQ(demo_.program.ScreenMode, "ROSTER");
}

TEST_F(TeamListFormTest, LeavingTheListWritesTheRenamedDivision) {
  {
    // The inner block destroys the form before the checks, so they see only what the form left in
    // the season and on disk.
    TeamListForm form(demo_.program, demo_.season, demo_.prompt, reports_, presenter_, runner_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.DivisionBox(2)->setFocus();
    form.DivisionBox(2)->selectAll();
    QTest::keyClicks(form.DivisionBox(2), "Gulf Coast");
    QTest::mouseClick(form.Button("EXITTEAMMENU"), Qt::LeftButton);
  }
  EXPECT_EQ(demo_.season.teams.DivisionNames[2], "Gulf Coast");
  DivisionNameTable names;
  // Loads into a fresh table, so a name changed only in memory would fail here.
  ASSERT_TRUE(EnsureDivisionNames(demo_.league.Folder(), names));
  EXPECT_EQ(names[2], "Gulf Coast");
}

TEST_F(TeamListFormTest, CreateNewTeamWritesTheEditedTeamIntoTheEmptySlot) {
  constexpr int kSlot = 73;  // grid 9, row 0: empty in the demo league
  CreatingRunner creating;
  // Gets the creating runner in place of the fixture's, since this test has to fill in the editor
  // that the button opens.
  TeamListForm form(demo_.program, demo_.season, demo_.prompt, reports_, presenter_, creating);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Grid(9)->setCurrentRow(0);
  ASSERT_EQ(form.CurrentTeamNumber(), kSlot);
  QTest::mouseClick(form.Button("CREATETEAM"), Qt::LeftButton);

  ASSERT_EQ(creating.titles.size(), 1u);
  EXPECT_EQ(demo_.season.teams.TeamCities[kSlot], "Riverton");
  auto side = std::make_unique<PlaySide>();
  TeamSlotContext slots{demo_.program, demo_.season, demo_.prompt};
  TeamLoadContext load = TeamSlotLoadContext(slots);
  // Loading the slot again from the league folder shows that the team was saved, not just listed.
  ASSERT_TRUE(LoadTeam(*side, kSlot, load));
  EXPECT_EQ(side->team.city, "Riverton");
  // A new team starts without players: the team number is 0 in every slot from 1 to the last.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) EXPECT_EQ(side->players[slot].player.teamNumber, 0);
}

}  // namespace
}  // namespace fb

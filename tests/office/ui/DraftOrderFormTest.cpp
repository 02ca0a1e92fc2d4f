/*
 * Drives the draft order window through real mouse clicks and checks what it shows against the
 * draft log on disk. Run builds a new window on the demo league and hands it to a script, while
 * OnDisk reloads the log so that a test can tell what has been written so far. The timing of
 * writes is the main subject: a change of rounds and a cancelled pick reach the file at once, but
 * team assignments wait for Ok. Questions are answered by the demo prompt, so a test sets its
 * answer before the click that raises the question.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "office/DraftOrder.h"
#include "office/ui/DraftOrderForm.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/GridTable.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

class DraftOrderFormTest : public ::testing::Test {
 protected:
  DraftOrderFormTest() { test::QtApp(); }

  // Shows the window, lets `script` work it, and hides it.
  void Run(const std::function<void(FBDRAFTORDER&)>& script) {
    // The window lives only for this call, so whatever a test checks after Run must have reached
    // the disk or the prompt history. A failed assertion here or in the script leaves just that
    // function, and the test body carries on after Run.
    FBDRAFTORDER form(demo_.league.Folder(), demo_.season.teams.TeamCities, demo_.prompt);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    script(form);
    form.hide();
  }

  DraftLog OnDisk() {
    DraftLog log;
    // A fatal assertion needs a function returning void, so a failed load is recorded here and the
    // log is still returned.
    EXPECT_TRUE(LoadDraftLog(demo_.league.Folder(), log, demo_.prompt));
    return log;
  }

  static void ClickCell(FBDRAFTORDER& form, int row, int column) {
    auto* grid = form.findChild<GridTable*>("Grid");
    // visualItemRect gives viewport coordinates, so the cell has to be scrolled into view first.
    // Otherwise the centre of a cell far down or to the right would lie outside the viewport and
    // the click would miss it.
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
  }

  static void Click(FBDRAFTORDER& form, const char* name) {
    QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
  }

  test::DemoSeason demo_;
};

TEST_F(DraftOrderFormTest, EnteringATeamForEveryRoundReachesTheFileOnOk) {
  const std::vector<int> order = BuildDraftTeamOrder(demo_.season.teams.TeamCities);
  ASSERT_GE(order.size(), 4u);
  const int teams = static_cast<int>(order.size());
  Run([&](FBDRAFTORDER& form) {
    auto* rounds = form.findChild<QComboBox*>("RoundsList");
    ASSERT_EQ(rounds->count(), 50);
    rounds->setCurrentIndex(3);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand. Index 3 stands for four rounds.
    Q_EMIT rounds->activated(3);
    EXPECT_EQ(OnDisk().state.DraftRounds, 4) << "a change of rounds is saved at once";
    QTest::mouseClick(form.findChild<QRadioButton*>("DraftStyle1"), Qt::LeftButton);

    auto* grid = form.findChild<GridTable*>("Grid");
    ASSERT_EQ(grid->rowCount(), teams);
    // One column for the pick labels plus one for each of the four rounds, so a column number
    // equals its round number.
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->Heading(2).toStdString(), "Round 2");
    EXPECT_EQ(grid->Text(2, 0).toStdString(), "Pick 3");

    // No team has been chosen yet, so this click must bring the message and assign nothing.
    ClickCell(form, 0, 1);
    EXPECT_EQ(demo_.prompt.History().back().text, "You must select a team to enter.");

    auto* list = form.findChild<QComboBox*>("TeamList");
    ASSERT_EQ(list->count(), teams);
    list->setCurrentIndex(1);
    demo_.prompt.Script(PromptAnswer::Yes);
    ClickCell(form, 0, 1);
    const std::string city(TrimRightBlanks(demo_.season.teams.TeamCities[order[1]]));
    // In the loop style the order turns round in even rounds. The team put first in round 1
    // therefore picks last in round 2 and first again in round 3; with four teams that is rows 0,
    // 3 and 0.
    EXPECT_EQ(grid->Text(0, 1).toStdString(), city);
    EXPECT_EQ(grid->Text(teams - 1, 2).toStdString(), city);
    EXPECT_EQ(grid->Text(0, 3).toStdString(), city);
    // PickOwner counts picks and rounds from 1, and 0 means that no team holds the pick. The grid
    // is already filled here while the file is not.
    EXPECT_EQ(OnDisk().state.PickOwner(1, 1), 0) << "not before Ok";
    Click(form, "OkCommand");
    EXPECT_FALSE(form.isVisible());
  });
  const DraftLog log = OnDisk();
  EXPECT_EQ(log.state.DraftStyle, kLoopDraftStyle);
  for (int round : {1, 3}) EXPECT_EQ(log.state.PickOwner(1, round), order[1]);
  for (int round : {2, 4}) EXPECT_EQ(log.state.PickOwner(teams, round), order[1]);
}

TEST_F(DraftOrderFormTest, AMadePickIsCancelledAndBlocksTheRandomOrder) {
  DraftLog log = OnDisk();
  const std::vector<int> order = BuildDraftTeamOrder(demo_.season.teams.TeamCities);
  log.state.DraftRounds = 2;
  log.state.DraftStyle = kStandardDraftStyle;
  // Pick 2 of round 1 is addressed as (2, 1) in the state but as rounds[0].PickTexts[1] in the
  // texts, which count from 0. In the grid it is row 1, column 1.
  log.state.PickOwner(2, 1) = static_cast<std::uint8_t>(order[0]);
  log.state.PickMade(2, 1) = 1;
  log.rounds[0].PickTexts[1] = "Avery: B Ames QB";
  ASSERT_TRUE(SaveDraftLog(demo_.league.Folder(), log, demo_.prompt));

  Run([&](FBDRAFTORDER& form) {
    auto* grid = form.findChild<GridTable*>("Grid");
    EXPECT_EQ(grid->Text(1, 1).toStdString(), "Avery: B Ames QB");
    Click(form, "RandomCommand");
    EXPECT_EQ(demo_.prompt.History().back().text, "The draft has already begun!");

    demo_.prompt.Script(PromptAnswer::Yes);
    ClickCell(form, 1, 1);
    EXPECT_EQ(demo_.prompt.History().back().text, "Avery: B Ames QB now needs to be released from his roster.");
    EXPECT_EQ(demo_.prompt.History().back().title, "Avery: B Ames QB");
    EXPECT_EQ(OnDisk().state.PickMade(2, 1), 0) << "saved at once";

    // With the made pick cancelled, the same button that was refused above now goes through.
    demo_.prompt.Script(PromptAnswer::Yes);
    Click(form, "RandomCommand");
    Click(form, "OkCommand");
  });
  const DraftLog after = OnDisk();
  std::vector<int> round1;
  for (int pick = 1; pick <= static_cast<int>(order.size()); ++pick) round1.push_back(after.state.PickOwner(pick, 1));
  // Being a permutation means that each team holds exactly one pick of round 1, whatever order the
  // shuffle gave.
  EXPECT_TRUE(std::is_permutation(round1.begin(), round1.end(), order.begin(), order.end()));
  // Only two rounds are in use, yet the order is filled through round 50. The standard style set
  // above repeats the same order each round, so pick 1 has the same owner in both; a loop order
  // would be reversed in round 50.
  EXPECT_EQ(after.state.PickOwner(1, 50), after.state.PickOwner(1, 1)) << "all 50 rounds";
}

}  // namespace
}  // namespace fb

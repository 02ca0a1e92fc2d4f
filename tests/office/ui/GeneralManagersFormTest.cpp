/*
 * Tests the general managers window and the draft eligibility window on a demo league. The first
 * keeps its data in two places with different timing: priorities go into the team's misc record as
 * soon as a scroll bar moves, while the choice of human or computer manager waits for Ok and goes
 * into the draft log. The second writes its limits into the league rules, which are reloaded from
 * disk to confirm the save. Disk state is therefore read both before and after Ok.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "office/DraftOrder.h"
#include "office/GeneralManagers.h"
#include "office/ui/GeneralManagersForm.h"
#include "platform/TextTrim.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

class GeneralManagersFormTest : public ::testing::Test {
 protected:
  GeneralManagersFormTest() { test::QtApp(); }

  DraftLog OnDisk() {
    DraftLog log;
    EXPECT_TRUE(LoadDraftLog(demo_.league.Folder(), log, demo_.prompt));
    return log;
  }

  test::DemoSeason demo_;
};

TEST_F(GeneralManagersFormTest, PrioritiesAreWrittenAtOnceAndKindsOnOk) {
  // The list follows the draft team order, so row i belongs to team slot order[i], which need not
  // be i.
  const std::vector<int> order = BuildDraftTeamOrder(demo_.season.teams.TeamCities);
  ASSERT_GE(order.size(), 2u);
  FBDRAFTGENERALMANAGERS form(demo_.league.Folder(), demo_.season.teams.TeamCities, demo_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  auto* list = form.findChild<QListWidget*>("TeamList");
  ASSERT_EQ(list->count(), static_cast<int>(order.size()));
  const std::string second(TrimBlanks(demo_.season.teams.TeamCities[order[1]]));
  EXPECT_EQ(list->item(1)->text().toStdString(), " " + second);
  list->setCurrentRow(1);
  EXPECT_EQ(form.findChild<QGroupBox*>("Frame1")->title().toStdString(), second + " General Manager");
  EXPECT_EQ(form.findChild<QLabel*>("TeamLabel")->text().toStdString(), second);

  // Taken before the change, to show that writing one priority leaves the colour, logo and sound
  // of the same record as they were.
  const auto before = ReadTeamMiscRecord(demo_.league.Folder(), order[1]);
  auto* youth = form.findChild<QScrollBar*>("PriorityScroll3");
  EXPECT_EQ(youth->maximum(), kMaxManagerPriority);
  // Setting the value emits valueChanged just as dragging would, so the window writes the priority
  // without a further step. Scroll bar 3 belongs to entry 3 of the priorities.
  youth->setValue(8);
  EXPECT_EQ(form.findChild<QLabel*>("PriorityCountLabel3")->text(), "8");
  TeamMiscRecord after = ReadTeamMiscRecord(demo_.league.Folder(), order[1]);
  EXPECT_EQ(ManagerPriorities(after)[3], 8) << "written before Ok";
  EXPECT_EQ(after.primaryColor, before.primaryColor) << "the rest of the record stays";
  EXPECT_EQ(after.logoFileName, before.logoFileName);
  EXPECT_EQ(after.soundName, before.soundName);

  // Showing a team also moves the scroll bars. The 8 set for the second team must not spill into
  // the first, so the bar is compared with the first team's record on disk.
  list->setCurrentRow(0);
  EXPECT_EQ(youth->value(), ManagerPriorities(ReadTeamMiscRecord(demo_.league.Folder(), order[0]))[3])
      << "showing another team stores nothing";

  form.findChild<QAction*>("AllComputerMenu")->trigger();
  EXPECT_TRUE(form.findChild<QRadioButton*>("GMOption2")->isChecked());
  // The menu has just made every team a computer team. This click turns back only the team shown,
  // which is row 0, so after Ok order[0] is human and the rest are computer.
  QTest::mouseClick(form.findChild<QRadioButton*>("GMOption1"), Qt::LeftButton);
  EXPECT_EQ(OnDisk().state.GeneralManager(order[1]), kHumanGeneralManager) << "kinds wait for Ok";
  QTest::mouseClick(form.findChild<QPushButton*>("OkCommand"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  const DraftLog log = OnDisk();
  EXPECT_EQ(log.state.GeneralManager(order[0]), kHumanGeneralManager);
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_EQ(log.state.GeneralManager(order[i]), kComputerGeneralManager);
}

TEST_F(GeneralManagersFormTest, EligibilityIsSavedWithTheRulesAndKeepsItsRange) {
  // A separate copy, so that the window changes this one and demo_.season.rules can change only
  // through the reload below.
  LeagueRulesRecord rules = demo_.season.rules;
  FbDraftEligibility form(demo_.league.Folder(), rules, demo_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "Set Player Draft Eligibility");
  EXPECT_EQ(form.findChild<QLineEdit*>("YearMaxText")->text().toStdString(), std::to_string(rules.DraftYearMaximum));
  // The minimum is set above the maximum on purpose: 2015 to 2010 is stored as 0 to 2010, so the
  // minimum gives way. The text abc is no number and is stored as 0.
  form.findChild<QLineEdit*>("YearMinText")->setText("2015");
  form.findChild<QLineEdit*>("YearMaxText")->setText("2010");
  form.findChild<QLineEdit*>("AgeMinText")->setText("abc");
  form.findChild<QLineEdit*>("AgeMaxText")->setText("30");
  QTest::mouseClick(form.findChild<QPushButton*>("OkCommand"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(rules.DraftYearMinimum, 0);
  EXPECT_EQ(rules.DraftYearMaximum, 2010);
  EXPECT_EQ(rules.DraftAgeMinimum, 0);
  EXPECT_EQ(rules.DraftAgeMaximum, 30);
  // Reads the season again from disk, which shows that Ok saved the rules and did not just change
  // the copy in memory.
  demo_.Open();
  EXPECT_EQ(demo_.season.rules.DraftYearMinimum, 0);
  EXPECT_EQ(demo_.season.rules.DraftYearMaximum, 2010);
  EXPECT_EQ(demo_.season.rules.DraftAgeMaximum, 30);
}

}  // namespace
}  // namespace fb

/*
 * Drives the conference chooser with key presses and mouse clicks and checks what reaches the
 * shared ReportState. Toggling a row sets the conference's flag at once, while the team slots stay
 * as they are until Ok is clicked. The single test is one running sequence, so each step starts
 * from the choices the step before left behind.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "reports/output/ui/ConferenceChooserDialog.h"
#include "support/QtApp.h"

namespace fb {
namespace {

QPushButton* Button(QDialog& dialog, const QString& text) {
  for (auto* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  ADD_FAILURE() << text.toStdString();
  return nullptr;
}

int ChosenSlotCount(const ReportState& reports) {
  int count = 0;
  // Team slots count from 1, so index 0 is passed over.
  for (int slot = 1; slot <= kReportTeamSlots; ++slot) count += reports.ChosenTeams[slot] ? 1 : 0;
  return count;
}

TEST(ConferenceChooserDialog, SpaceAndClicksToggleOkDerivesTheTeams) {
  test::QtApp();
  ReportState reports;
  DivisionNameTable names;
  names[1] = "Eastern";
  names[4] = "Northern";
  FBREPORTVALID dialog(reports, names);
  EXPECT_EQ(dialog.windowTitle(), "Choose conferences for this report,");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QListWidget* list = dialog.List1();
  ASSERT_EQ(list->count(), 18);
  EXPECT_EQ(list->item(1)->text(), "    ---");

  // Rows count from 0 and conferences from 1, so row 3 is conference 4.
  list->setCurrentRow(3);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->item(3)->text(), " > Northern");
  EXPECT_TRUE(reports.ChosenDivisions[4]);
  // The close box changes no team.
  EXPECT_EQ(ChosenSlotCount(reports), 0);

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(list->item(0)->text(), " > Eastern");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_FALSE(reports.ChosenDivisions[1]);

  QTest::mouseClick(Button(dialog, "&Ok"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  // Conference 1 was switched off again, so these eight teams come from conference 4 alone.
  EXPECT_EQ(ChosenSlotCount(reports), 8);
  EXPECT_TRUE(reports.ChosenTeams[9] && reports.ChosenTeams[16]);

  dialog.show();
  QTest::mouseClick(Button(dialog, "Select &All"), Qt::LeftButton);
  // Select All also marks conferences without a name.
  EXPECT_EQ(list->item(17)->text(), " > ---");
  QTest::mouseClick(Button(dialog, "&Unselect All"), Qt::LeftButton);
  EXPECT_EQ(list->item(3)->text(), "    Northern");
  QTest::mouseClick(Button(dialog, "&Ok"), Qt::LeftButton);
  EXPECT_EQ(ChosenSlotCount(reports), 0);
}

}  // namespace
}  // namespace fb

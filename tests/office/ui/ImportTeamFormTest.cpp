/*
 * Imports a team from one generated league into an unused slot of another. The import button is
 * pressed first with nothing selected, which must only give a message, and then with a team chosen
 * from the source folder. The source folder is compared with a snapshot to show that the import
 * only reads it.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "office/ui/ImportTeamForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/SavingLeague.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::QtApp;
using test::SnapshotFolder;
using test::TestLeague;

TEST(ImportTeamForm, AChosenTeamIsImportedIntoTheEmptySlot) {
  QtApp();
  DemoSeason season(4, 31);
  TestLeague source(4, 57);
  const auto sourceBefore = SnapshotFolder(source.Folder());
  TeamSlotContext context{season.program, season.season, season.prompt};
  // The demo league has just four teams, so this slot is free to take the import.
  constexpr int kSlot = 50;

  IMPORTTEAMFORM window(context, kSlot);
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Import Team");
  window.findChild<QPushButton*>("IMPORTCommand")->click();
  ASSERT_EQ(season.prompt.History().size(), 1u);
  EXPECT_EQ(season.prompt.History()[0].text, "A team has not been selected!");
  EXPECT_EQ(season.prompt.History()[0].title, "No team selected!");

  window.ChooseFolder(source.Folder());
  auto* list = window.findChild<QListWidget*>("TEAMLIST");
  ASSERT_EQ(list->count(), 4);
  // Selecting the row is enough here: the window then reports a source slot above 0, as slots
  // count from 1.
  list->setCurrentRow(3);
  EXPECT_GT(window.ImportSourceSlot(), 0);
  // Copied before the import, so the city now in the slot can be compared with the one that was
  // listed.
  const std::string city = list->item(3)->text().toStdString();
  window.findChild<QPushButton*>("IMPORTCommand")->click();

  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(season.season.teams.TeamCities[kSlot], city);
  // Still the one message from the first press: a successful import closes the window as accepted
  // without saying anything.
  EXPECT_EQ(season.prompt.History().size(), 1u);
  EXPECT_EQ(SnapshotFolder(source.Folder()), sourceBefore);
}

}  // namespace
}  // namespace fb

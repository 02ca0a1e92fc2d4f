/*
 * Covers three windows that read players from league folders: one copies a player into the loaded
 * team, one searches the season, and one browses the teams and players of a folder. The import
 * test loads a target team, opens a second league as the source and compares the team before and
 * after. List clicks are sent as itemClicked signals, because selecting a row in code does not
 * emit that signal. The other two tests check that counts and lists follow what was last searched
 * or chosen.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "office/ui/ImportPlayerForm.h"
#include "office/ui/PlayerSearchForm.h"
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

constexpr int kHome = 2;

// Importing must add exactly one player to the team in memory, give one message and leave the
// source league's files untouched.
TEST(ImportPlayerForm, AClickOnAPlayerCopiesHimIntoTheTeamShown) {
  QtApp();
  DemoSeason season(4, 31);
  TestLeague source(4, 57);
  const auto sourceBefore = SnapshotFolder(source.Folder());
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load{season.Folder(),      season.season.rules,      season.season.teams.TeamCities,
                       season.program.parks, season.program.eraTables, season.prompt};
  // The team must be loaded first, because the window adds the player to this side and not to a
  // file read later.
  ASSERT_TRUE(LoadTeam(*side, kHome, load));
  int players = 0;
  // A slot counts as filled when its team number is the home team's; empty slots are skipped that
  // way.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) players += side->players[slot].player.teamNumber == kHome;
  // Drops whatever loading may have reported, so that the single entry expected later comes from
  // the import.
  season.prompt.ClearHistory();

  FbImportPlayer window(season.program.folders.seasons, *side, kHome, load);
  window.show();
  // rfind with start position 0 can match only at the beginning, so this checks the prefix of the
  // title and leaves the team name open.
  EXPECT_EQ(window.windowTitle().toStdString().rfind("Import A Player To ", 0), 0u);
  window.ChooseFolder(source.Folder());
  auto* teams = window.findChild<QListWidget*>("TEAMLIST");
  auto* list = window.findChild<QListWidget*>("PlayerList");
  ASSERT_EQ(teams->count(), 4);
  // The player list is filled by the click on a team, so this signal has to come before the one
  // for a player.
  Q_EMIT teams->itemClicked(teams->item(0));
  ASSERT_GT(list->count(), 30);
  Q_EMIT list->itemClicked(list->item(0));
  window.hide();

  int after = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) after += side->players[slot].player.teamNumber == kHome;
  EXPECT_EQ(after, players + 1);
  ASSERT_EQ(season.prompt.History().size(), 1u);
  EXPECT_NE(season.prompt.History()[0].text.find(" has been imported!"), std::string::npos);
  EXPECT_EQ(SnapshotFolder(source.Folder()), sourceBefore);
}

TEST(PlayerSearchForm, TheSearchListsMatchesAndCountsThem) {
  QtApp();
  DemoSeason season(4, 31);
  searchform window(season.program, season.prompt);
  window.findChild<QLineEdit*>("OFFText")->setText("Q");
  window.findChild<QPushButton*>("SEARCHCommand")->click();
  const auto count = window.findChild<QListWidget*>("List1")->count();
  EXPECT_GT(count, 0);
  // The label is compared with the number of rows actually listed, so the test does not depend on
  // how many players the demo league happens to have.
  EXPECT_EQ(window.findChild<QLabel*>("FOUNDLabel")->text().toStdString(), std::to_string(count) + " Players Found");
  window.findChild<QPushButton*>("Command2")->click();
  EXPECT_TRUE(window.findChild<QLineEdit*>("OFFText")->text().isEmpty());
}

TEST(PlayerResearchForm, AFolderWithoutTeamsLeavesBothListsEmpty) {
  QtApp();
  DemoSeason season(4, 31);
  FbPlayerResearch window(season.program.folders.seasons, season.Folder(), season.prompt);
  auto* teams = window.findChild<QListWidget*>("TeamList");
  // The window starts on the season folder, so its four teams are listed before any folder is
  // chosen.
  ASSERT_EQ(teams->count(), 4);
  Q_EMIT teams->itemClicked(teams->item(1));
  EXPECT_GT(window.findChild<QListWidget*>("PlayerList")->count(), 30);
  // The parent of the season folders holds no teams itself. The player list was filled just above,
  // so this also shows that players of the earlier folder do not stay behind.
  window.ChooseFolder(season.program.folders.seasons);
  EXPECT_EQ(teams->count(), 0);
  EXPECT_EQ(window.findChild<QListWidget*>("PlayerList")->count(), 0);
}

}  // namespace
}  // namespace fb

/*
 * Imports a team from one league folder into an empty slot of the open league and compares both
 * sides. The path runs from listing the source's teams, through choosing one, to ImportTeam, which
 * writes into the open league; the league is then opened again or its roster read back to see what
 * reached the disk. Folder snapshots show that the browsed league, or on a refusal the receiving
 * one, hasn't changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "office/TeamImport.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::SnapshotFolder;
using test::TestLeague;

// Free in the four-team league used here; the first test asserts this before importing.
constexpr int kEmptySlot = 40;

class TeamImport : public ::testing::Test {
 protected:
  // season_ is the open league that receives the team, and source_ is a separate one that is only
  // browsed.
  TeamImport() : season_(4, 31), source_(4, 57) {}

  TeamSlotContext Context() { return {season_.program, season_.season, season_.prompt}; }

  DemoSeason season_;
  TestLeague source_;
};

TEST_F(TeamImport, TheTeamArrivesWholeAndTheBrowsedFolderStaysAsItWas) {
  const auto sourceBefore = SnapshotFolder(source_.Folder());
  const auto teams = ImportTeamChoices(source_.Folder(), season_.prompt);
  ASSERT_TRUE(teams);
  ASSERT_EQ(teams->size(), 4u);
  // The import list runs by slot number, with no slot listed twice.
  for (std::size_t i = 1; i < teams->size(); ++i) EXPECT_LT((*teams)[i - 1].teamNumber, (*teams)[i].teamNumber);
  const BrowsedTeam& chosen = (*teams)[1];
  ASSERT_FALSE(SlotHoldsTeam(season_.season, kEmptySlot));

  auto context = Context();
  ASSERT_TRUE(ImportTeam(source_.Folder(), chosen, context, kEmptySlot));
  EXPECT_TRUE(season_.prompt.History().empty());
  EXPECT_EQ(SnapshotFolder(source_.Folder()), sourceBefore);
  EXPECT_EQ(season_.season.teams.TeamCities[kEmptySlot], chosen.city);

  // The league reads the new team as its own: its players, its city, and a
  // game plan that names the new slot.
  auto original = ReadSeasonRoster(source_.Folder(), chosen.teamNumber, season_.prompt);
  ASSERT_TRUE(original);
  // Opening again makes the city and the team below come from the files, not from what the import
  // left in memory.
  season_.Open();
  EXPECT_EQ(season_.season.teams.TeamCities[kEmptySlot], chosen.city);
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load = TeamSlotLoadContext(context);
  ASSERT_TRUE(LoadTeam(*side, kEmptySlot, load));
  int expected = 0;
  int arrived = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    // Each comparison adds 1 or 0. A player keeps his slot and only his team number changes to 40,
    // so the same index finds him in both rosters.
    expected += original->players[slot].player.teamNumber == chosen.teamNumber;
    arrived += side->players[slot].player.teamNumber == kEmptySlot;
    if (side->players[slot].player.teamNumber == kEmptySlot) {
      EXPECT_EQ(side->players[slot].player.fullName, original->players[slot].player.fullName);
    }
  }
  EXPECT_GT(expected, 30);
  EXPECT_EQ(arrived, expected);
  EXPECT_EQ(side->team.nickname, original->team.nickname);
  EXPECT_EQ(side->plan.PlanTeamNumber, kEmptySlot);
}

TEST_F(TeamImport, AFilledSlotOrNoSlotIsRefusedAndNothingChanges) {
  const auto before = SnapshotFolder(season_.Folder());
  const auto teams = ImportTeamChoices(source_.Folder(), season_.prompt);
  ASSERT_TRUE(teams);
  auto context = Context();
  // Slot 1 already has a team, and 0 stands for no slot chosen. Each refusal gives its own
  // message, in this order.
  EXPECT_FALSE(ImportTeam(source_.Folder(), teams->front(), context, 1));
  EXPECT_FALSE(ImportTeam(source_.Folder(), teams->front(), context, 0));
  ASSERT_EQ(season_.prompt.History().size(), 2u);
  EXPECT_EQ(season_.prompt.History()[0].text, "There is already a team here!");
  EXPECT_EQ(season_.prompt.History()[1].text, "You must select a location for an imported team!");
  EXPECT_EQ(season_.prompt.History()[1].title, "Import Team");
  EXPECT_EQ(SnapshotFolder(season_.Folder()), before);
}

TEST_F(TeamImport, ImportingFromTheLeagueItselfCopiesTheTeam) {
  const auto teams = ImportTeamChoices(season_.Folder(), season_.prompt);
  ASSERT_TRUE(teams);
  auto context = Context();
  // Source and target share one folder here, so the roster is read before the import as a
  // reference for the source team afterwards.
  const BrowsedTeam source = teams->front();
  const auto sourceRoster = ReadSeasonRoster(season_.Folder(), source.teamNumber, season_.prompt);
  ASSERT_TRUE(ImportTeam(season_.Folder(), source, context, kEmptySlot));
  const auto after = ReadSeasonRoster(season_.Folder(), source.teamNumber, season_.prompt);
  const auto copy = ReadSeasonRoster(season_.Folder(), kEmptySlot, season_.prompt);
  ASSERT_TRUE(after && copy);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    EXPECT_EQ(after->players[slot].player.teamNumber, sourceRoster->players[slot].player.teamNumber);
    // Players who belong to the source team take the new slot's number. Other slots in its roster
    // become kNoTeam in the copy, so no foreign team number is carried along.
    const bool own = sourceRoster->players[slot].player.teamNumber == source.teamNumber;
    EXPECT_EQ(copy->players[slot].player.teamNumber, own ? kEmptySlot : kNoTeam);
  }
}

TEST_F(TeamImport, AFolderWithoutALeagueListsNothingAndGetsNoFiles) {
  test::TempFolder empty;
  const auto teams = ImportTeamChoices(empty.Path(), season_.prompt);
  ASSERT_TRUE(teams);
  EXPECT_TRUE(teams->empty());
  EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

}  // namespace
}  // namespace fb

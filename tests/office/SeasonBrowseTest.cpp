/*
 * Exercises the reading of a season folder's team list and rosters without loading the league. The
 * team list comes first, because a roster is asked for by a team number taken from it. Folder
 * snapshots on either side of the calls show whether a file was touched, and the scripted prompt's
 * history shows whether the user was told anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "office/SeasonBrowse.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

using test::SnapshotFolder;
using test::TempFolder;
using test::TestLeague;

TEST(SeasonBrowse, ReadsTeamsAndRostersAndWritesNothing) {
  TestLeague league(4, 57);
  ScriptedPrompt prompt;
  int lastSlot = 0;
  const auto listed = ReadSeasonTeams(league.Folder(), prompt);
  ASSERT_TRUE(listed);
  for (const auto& team : *listed) lastSlot = std::max(lastSlot, team.teamNumber);
  // A city list cut short is completed by the league's own load; a browse
  // must leave it so.
  ASSERT_LT(lastSlot, 50);
  const auto cityPath = league.Folder() / "CITY";
  const auto city = *ReadWholeFile(cityPath, 1 << 20);
  // City records sit in slot order, so with a last slot of 4 only the first four records remain.
  // The snapshot has to follow this cut, or the cut itself would count as a change.
  ReplaceFileAtomically(cityPath, std::span(city).first(static_cast<std::size_t>(lastSlot) * CityRecord::kLength));
  const auto before = SnapshotFolder(league.Folder());

  const auto teams = ReadSeasonTeams(league.Folder(), prompt);
  ASSERT_TRUE(teams);
  ASSERT_EQ(teams->size(), 4u);
  for (std::size_t i = 1; i < teams->size(); ++i) EXPECT_LE((*teams)[i - 1].city, (*teams)[i].city);
  const auto roster = ReadSeasonRoster(league.Folder(), teams->front().teamNumber, prompt);
  ASSERT_NE(roster, nullptr);
  int players = 0;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) players += PlaysForBrowsedTeam(*roster, slot) ? 1 : 0;
  EXPECT_GT(players, 30);
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_EQ(SnapshotFolder(league.Folder()), before);
}

TEST(SeasonBrowse, AFolderWithoutTeamsListsNone) {
  TempFolder folder;
  ScriptedPrompt prompt;
  // An existing empty folder and a path that isn't there both give an empty list, not a failed
  // read, and the missing one must not be created.
  for (const auto& path : {folder.Path(), folder.Path() / "missing"}) {
    const auto teams = ReadSeasonTeams(path, prompt);
    ASSERT_TRUE(teams);
    EXPECT_TRUE(teams->empty());
  }
  EXPECT_TRUE(prompt.History().empty());
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SeasonBrowse, ADamagedRosterIsReportedAndLeftAlone) {
  TestLeague league(4, 57);
  ScriptedPrompt prompt;
  const int team = ReadSeasonTeams(league.Folder(), prompt)->front().teamNumber;
  const auto path = league.Folder() / RosterFileName(team);
  ReplaceFileAtomically(path, std::string_view("short"));
  const auto before = SnapshotFolder(league.Folder());

  EXPECT_EQ(ReadSeasonRoster(league.Folder(), team, prompt), nullptr);
  ASSERT_EQ(prompt.History().size(), 1u);
  EXPECT_NE(prompt.History()[0].text.find("damaged"), std::string::npos);
  EXPECT_EQ(SnapshotFolder(league.Folder()), before);
}

TEST(SeasonBrowse, TheExchangeSortSettlesEqualKeysItsOwnWay) {
  // A stable sort would give 2, 4, 1, 3, 5. The expected order puts B3 ahead of B1, because
  // swapping A4 into second place throws B1 behind B3. Lower-case "a" sorts last, so keys compare
  // by character code.
  std::vector<std::pair<std::string, int>> teams = {{"B", 1}, {"A", 2}, {"B", 3}, {"A", 4}, {"a", 5}};
  ExchangeSort(teams, [](const auto& t) -> const std::string& { return t.first; });
  std::vector<int> order;
  for (const auto& t : teams) order.push_back(t.second);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1, 5}));
}

}  // namespace
}  // namespace fb

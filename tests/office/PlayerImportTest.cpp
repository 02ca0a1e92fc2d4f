/*
 * Copies a player from one league into a team of another and checks the outcome, the prompts, the
 * side in memory and the files on disk. FillHomeTeamBut decides how much room the receiving team
 * has, SourcePlayer picks a player who is on a depth chart, and ImportPlayerCopy gets his block
 * together with the side and a load context. Tests that check messages clear the prompt history
 * after the preparation, so that it holds the import's own. The ImportPlayerList tests need no
 * files: they build a roster with RosterOf and check the order and text of its lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "office/PlayerImport.h"
#include "platform/FileCalls.h"
#include "platform/RecordFile.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TestLeague.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::SnapshotFolder;
using test::TestLeague;

constexpr int kHome = 2;

class PlayerImport : public ::testing::Test {
 protected:
  PlayerImport() : season_(4, 31), source_(4, 57), side_(std::make_unique<PlaySide>()) {}

  TeamLoadContext Load() {
    return TeamLoadContext{season_.Folder(),      season_.season.rules,      season_.season.teams.TeamCities,
                           season_.program.parks, season_.program.eraTables, season_.prompt};
  }

  // The receiving team with every slot but `freeSlot` holding one of its
  // players (0: every slot).
  void FillHomeTeamBut(int freeSlot) {
    auto load = Load();
    ASSERT_TRUE(LoadTeam(*side_, kHome, load));
    // The first player of the team serves as the pattern for the slots to be filled; he is looked
    // up before the loop below changes team numbers.
    int model = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot && model == 0; ++slot)
      if (side_->players[slot].player.teamNumber == kHome) model = slot;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      auto& p = side_->players[slot].player;
      if (slot == freeSlot) {
        p.teamNumber = kNoTeamAlternate;
      } else if (p.teamNumber != kHome) {
        side_->players[slot] = side_->players[model];
        // A copy would otherwise keep the pattern's places, and several players would claim the
        // same spot on a depth chart or as kicker.
        side_->players[slot].depth.depthValues.fill(0);
        side_->players[slot].player.kicker = 0;
      }
    }
    // Saved so that the files match the side, since tests snapshot them or read them back.
    ASSERT_TRUE(SaveTeam(*side_, load));
  }

  // A player of the source league with a place on its depth charts and in
  // its lineups.
  std::pair<std::unique_ptr<BrowsedRoster>, int> SourcePlayer() {
    ScriptedPrompt prompt;
    auto teams = ReadSeasonTeams(source_.Folder(), prompt);
    EXPECT_TRUE(teams && !teams->empty());
    auto roster = ReadSeasonRoster(source_.Folder(), teams->front().teamNumber, prompt);
    EXPECT_NE(roster, nullptr);
    // The place on the first chart matters: a copy with its charts at 0 proves something only if
    // the original had a value above 0.
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (PlaysForBrowsedTeam(*roster, slot) && roster->players[slot].depth.depthValues[0] > 0)
        return {std::move(roster), slot};
    // Reached when no slot qualifies; the failure is recorded, and slot 1 keeps the returned pair
    // usable.
    ADD_FAILURE() << "no player on a depth chart";
    return {std::move(roster), 1};
  }

  DemoSeason season_;
  TestLeague source_;
  std::unique_ptr<PlaySide> side_;
};

TEST_F(PlayerImport, TheCopyTakesTheOneFreeSlotAndLeavesTheSourceAsItWas) {
  FillHomeTeamBut(41);
  const auto sourceBefore = SnapshotFolder(source_.Folder());
  auto [roster, from] = SourcePlayer();
  // A reference into roster, which has to live until the last comparison.
  const PlayerBlock& original = roster->players[from];
  season_.prompt.ClearHistory();

  auto load = Load();
  const auto result = ImportPlayerCopy(original, *side_, kHome, load);

  ASSERT_EQ(result.outcome, ImportOutcome::Imported);
  EXPECT_EQ(result.slot, 41);
  EXPECT_EQ(SnapshotFolder(source_.Folder()), sourceBefore);
  EXPECT_FALSE(fs::exists(season_.Folder() / "ImportPlayer"));
  ASSERT_EQ(season_.prompt.History().size(), 1u);
  const std::string said = original.player.fullName + " has been imported!";
  EXPECT_EQ(season_.prompt.History()[0].text, said);
  EXPECT_EQ(season_.prompt.History()[0].title, said);

  // What the files now hold, read back as another team's window would.
  auto stored = ReadSeasonRoster(season_.Folder(), kHome, season_.prompt);
  ASSERT_NE(stored, nullptr);
  const PlayerBlock& copy = stored->players[41];
  EXPECT_EQ(copy.player.teamNumber, kHome);
  EXPECT_EQ(copy.player.fullName, original.player.fullName);
  EXPECT_EQ(copy.realSeason.stored, original.realSeason.stored);
  EXPECT_EQ(copy.replaySeason.games, original.replaySeason.games);
  for (int chart = 0; chart < kDepthChartCount; ++chart)
    EXPECT_EQ(copy.depth.depthValues[static_cast<std::size_t>(chart)], 0) << "chart " << chart + 1;
  for (auto formationSlot : copy.ratings.offenseFormationSlots) EXPECT_EQ(formationSlot, 0);
  for (auto formationSlot : copy.ratings.defenseFormationSlots) EXPECT_EQ(formationSlot, 0);
  EXPECT_EQ(side_->players[41].player.fullName, original.player.fullName);
}

TEST_F(PlayerImport, TheSamePlayerTwiceMakesTwoCopies) {
  auto [roster, from] = SourcePlayer();
  // No LoadTeam comes before: side_ goes in as constructed, and both imports must still succeed.
  auto load = Load();
  const auto first = ImportPlayerCopy(roster->players[from], *side_, kHome, load);
  const auto second = ImportPlayerCopy(roster->players[from], *side_, kHome, load);
  ASSERT_EQ(first.outcome, ImportOutcome::Imported);
  ASSERT_EQ(second.outcome, ImportOutcome::Imported);
  EXPECT_NE(first.slot, second.slot);
  EXPECT_EQ(side_->players[first.slot].player.fullName, side_->players[second.slot].player.fullName);
}

TEST_F(PlayerImport, AFullTeamIsToldSoAndKeepsItsFiles) {
  // 0 matches no slot, so none is left free. The snapshot has to follow, because filling the team
  // writes its files.
  FillHomeTeamBut(0);
  const auto before = SnapshotFolder(season_.Folder());
  auto [roster, from] = SourcePlayer();
  season_.prompt.ClearHistory();
  auto load = Load();

  EXPECT_EQ(ImportPlayerCopy(roster->players[from], *side_, kHome, load).outcome, ImportOutcome::TeamFull);
  ASSERT_EQ(season_.prompt.History().size(), 1u);
  EXPECT_EQ(season_.prompt.History()[0].text, "This team is full!");
  EXPECT_EQ(SnapshotFolder(season_.Folder()), before);
}

TEST_F(PlayerImport, AFailedSaveChangesNeitherTheFilesNorTheSide) {
  auto load = Load();
  ASSERT_TRUE(LoadTeam(*side_, kHome, load));
  const auto before = SnapshotFolder(season_.Folder());
  auto [roster, from] = SourcePlayer();
  // Asked before the import, so that the slot it would have used can be compared afterwards.
  const int target = ImportTargetSlot(*side_, kHome);
  const auto heldBefore = side_->players[target].player.stored;
  season_.prompt.ClearHistory();

  // Loads write nothing here; the first write is the save's.
  SetFileChangeHookForTests([] { throw FileError("disk", "The disk is full"); });
  const auto result = ImportPlayerCopy(roster->players[from], *side_, kHome, load);
  // Removed before the checks: a failing ASSERT leaves the test at once, and the hook would then
  // stay set for later ones.
  SetFileChangeHookForTests(nullptr);

  EXPECT_EQ(result.outcome, ImportOutcome::Failed);
  EXPECT_EQ(SnapshotFolder(season_.Folder()), before);
  EXPECT_EQ(side_->players[target].player.stored, heldBefore);
  ASSERT_FALSE(season_.prompt.History().empty());
  EXPECT_NE(season_.prompt.History().back().text.find("The disk is full"), std::string::npos);
}

// Builds a roster by hand: players of team 5 with the positions given.
struct ListCase {
  const char* offense;
  const char* defense;
  const char* special;
};

BrowsedRoster RosterOf(std::initializer_list<ListCase> players) {
  BrowsedRoster roster;
  roster.teamNumber = 5;
  int slot = 0;
  for (const ListCase& c : players) {
    // Slots are given out from 1 in the order of the list, so the third case is slot 3.
    auto& p = roster.players[++slot].player;
    p.teamNumber = 5;
    p.fullName = "Player" + std::to_string(slot) + ",A";
    p.offensePosition = c.offense;
    p.defensePosition = c.defense;
    p.specialTeamsPosition = c.special;
  }
  // One more player, of team 255, takes the next slot; he must not show up in a list for team 5.
  roster.players[++slot].player.fullName = "Elsewhere,A";
  roster.players[slot].player.teamNumber = 255;
  return roster;
}

TEST(ImportPlayerList, PlayersStandInTheFirstGroupThatTakesThem) {
  const auto roster = RosterOf({{"", "S", ""},
                                {"QB", "S", ""},
                                {"", "", "K"},
                                {"C-T", "", ""},
                                {"TE", "", ""},
                                {"", "", ""},
                                {"RB-WR", "", "KR"},
                                {" G ", "DE", ""}});
  std::vector<int> order;
  for (const auto& line : ImportPlayerList(roster)) order.push_back(line.slot);
  // Slot 2 is QB and S and stands at the head as QB, well before slot 1, who has only S. Slot 6,
  // with no position, closes the list, and slot 9 of the other team is absent.
  EXPECT_EQ(order, (std::vector<int>{2, 7, 5, 8, 4, 1, 3, 6}));
}

TEST(ImportPlayerList, ALineIsThePaddedNameAndThePositions) {
  const auto roster = RosterOf({{"QB", "S", "P"}, {"", "DE", ""}});
  const auto lines = ImportPlayerList(roster);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Player1,A            QB S P");
  // The empty offensive position still gives its separating blank, so DE starts one column to the
  // right of where QB does, and no blank follows it.
  EXPECT_EQ(lines[1].text, "Player2,A             DE");
  EXPECT_EQ(ImportTeamLine({3, "Stockton", 1962}), "1962 Stockton");
}

}  // namespace
}  // namespace fb

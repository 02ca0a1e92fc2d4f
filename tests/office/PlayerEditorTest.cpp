/*
 * Drives the player editor without its window: a test takes the boxes from InitialBoxes,
 * overwrites some by key and hands them to Save. The fixture loads the first named team of a demo
 * league into a side, and the editor works on that same side. Modify mode changes the side alone,
 * while Create also writes the team to disk. To prove that something stayed as it was, tests
 * snapshot the folder or the encoded player before the call and compare afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "office/PlayerEditor.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Keyed by path, so an added, a missing and a changed file each make two snapshots differ. Folders
// are not recorded.
std::map<fs::path, std::string> FilesUnder(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::vector<std::uint8_t> BlockBytes(const PlayerBlock& block) {
  std::vector<std::uint8_t> bytes(kPlayerBlockBytes + kPlayerRecordLength);
  // The block goes first and the player's own record after it, in one buffer, so a single
  // comparison covers both. Short names live in the side, outside the block, and are compared
  // apart.
  EncodePlayerBlock(block, std::span(bytes).first(kPlayerBlockBytes), std::span(bytes).subspan(kPlayerBlockBytes));
  return bytes;
}

// The demo league with its first team loaded as the roster screen loads it.
class PlayerEditorTest : public ::testing::Test {
 protected:
  PlayerEditorTest() {
    for (int t = 1; t <= kTeamSlotCount && team_ == 0; ++t)
      if (!TrimBlanks(demo_.season.teams.TeamCities[t]).empty()) team_ = t;
    load_.reset(new TeamLoadContext{demo_.Folder(), demo_.season.rules, demo_.season.teams.TeamCities,
                                    demo_.program.parks, demo_.program.eraTables, demo_.prompt});
    // A constructor cannot use ASSERT_TRUE, so the result is kept and each test begins by checking
    // it.
    loaded_ = LoadTeam(*side_, team_, *load_);
    demo_.prompt.ClearHistory();
  }

  int SlotPlaying(std::string_view position) const {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      const PlayerRecord& p = side_->players[slot].player;
      // The team number is checked because a slot need not belong to the team. Slots count from 1,
      // which leaves 0 to say that nobody plays there.
      if (p.teamNumber == team_ && TrimBlanks(p.offensePosition) == position) return slot;
    }
    return 0;
  }

  std::unique_ptr<RosterBlocks> OnDisk() const {
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(demo_.Folder(), team_, kSevenRecordRosterFormat, *blocks);
    return blocks;
  }

  // Declared first and so destroyed last: load_ is built from its members.
  test::DemoSeason demo_;
  int team_ = 0;
  std::unique_ptr<TeamLoadContext> load_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  bool loaded_ = false;
};

TEST_F(PlayerEditorTest, ARefusedSaveTellsOneMessageAndChangesNoRecordWhileASavedChangeStaysInTheSide) {
  ASSERT_TRUE(loaded_);
  const int slot = SlotPlaying("QB");
  ASSERT_NE(slot, 0);
  const std::vector<std::uint8_t> before = BlockBytes(side_->players[slot]);
  const std::string shortName = side_->shortNames[slot];
  const auto files = FilesUnder(demo_.Folder());

  PlayerEditor editor(*side_, *load_, PlayerEditorMode::Modify, slot);
  PlayerEntryBoxes boxes = editor.InitialBoxes();
  boxes["PACMTEXT"] = "12";
  boxes["PAATTEXT"] = "10";
  // The emptied STEXT makes Save refuse, and the two numbers changed with it must then be dropped
  // as well.
  boxes["STEXT"] = "";
  EXPECT_FALSE(editor.Save(boxes));
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].title, "Data entry error!");
  EXPECT_EQ(demo_.prompt.History()[0].text, "A Short Name Must Be Entered");
  EXPECT_EQ(BlockBytes(side_->players[slot]), before);
  EXPECT_EQ(side_->shortNames[slot], shortName);

  demo_.prompt.ClearHistory();
  boxes = editor.InitialBoxes();
  boxes["BREAKTEXT"] = "10";
  EXPECT_TRUE(editor.Save(boxes));
  EXPECT_TRUE(demo_.prompt.History().empty());
  // One box sets two fields: 10 goes into the rating as entered, and the base becomes 5.
  EXPECT_EQ(side_->players[slot].depth.breakawayRating, 10);
  EXPECT_EQ(side_->players[slot].player.breakawayBase, 5);
  EXPECT_EQ(FilesUnder(demo_.Folder()), files) << "the roster screen writes a changed player with the team";
}

TEST_F(PlayerEditorTest, TheStatisticsSetChosenRefillsAPlayerButNotANewOne) {
  ASSERT_TRUE(loaded_);
  const int slot = SlotPlaying("QB");
  PlayerEditor modify(*side_, *load_, PlayerEditorMode::Modify, slot);
  const auto replay = modify.ChooseStatsSet(StatsKindCode::ReplaySeason);
  ASSERT_TRUE(replay.has_value());
  EXPECT_EQ(*replay, LoadPlayerEntry(*side_, slot, StatsKindCode::ReplaySeason));

  PlayerEditor create(*side_, *load_, PlayerEditorMode::Create);
  EXPECT_EQ(create.InitialBoxes(), NewPlayerEntry());
  // In Create mode no boxes come back, so nothing replaces what has been typed; the editor still
  // remembers the set.
  EXPECT_FALSE(create.ChooseStatsSet(StatsKindCode::ReplaySeason).has_value());
  EXPECT_EQ(create.StatsSet(), StatsKindCode::ReplaySeason);
}

TEST_F(PlayerEditorTest, ACreatedPlayerReachesTheRosterFileWithTheTeam) {
  ASSERT_TRUE(loaded_);
  // Asked before Save, which fills this slot; 0 would mean a full team.
  const int expected = FirstFreePlayerSlot(*side_);
  ASSERT_NE(expected, 0);
  const int countBefore = TeamPlayerCount(*side_);

  PlayerEditor editor(*side_, *load_, PlayerEditorMode::Create);
  PlayerEntryBoxes boxes = editor.InitialBoxes();
  boxes["FTEXT"] = "Newcomb,Pat";
  boxes["STEXT"] = "Newcomb";
  boxes["POTEXT"] = "WR";
  boxes["CANOTEXT"] = "31";
  ASSERT_TRUE(editor.Save(boxes));
  EXPECT_TRUE(demo_.prompt.History().empty());
  EXPECT_EQ(editor.Slot(), expected);
  EXPECT_EQ(TeamPlayerCount(*side_), countBefore + 1);

  const auto disk = OnDisk();
  const PlayerBlock& stored = (*disk)[expected];
  EXPECT_EQ(stored.player.teamNumber, team_);
  EXPECT_EQ(stored.player.fullName, "Newcomb,Pat");
  // Values the test never entered are checked here too: usage 3, durability 4 and salary 100 are
  // what a new player gets by default.
  EXPECT_EQ(stored.player.usageSettings, (std::array<std::uint8_t, 3>{3, 3, 3}));
  EXPECT_EQ(stored.realSeason.receptions, 31);
  EXPECT_EQ(stored.depth.durabilityRating, 4);
  EXPECT_EQ(stored.player.salary, 100);
  EXPECT_FALSE(fs::exists(demo_.Folder() / std::string(kJournalFileName)));
}

TEST_F(PlayerEditorTest, ACreateThatCannotBeWrittenIsToldAndLeavesTheSideAndTheFilesAsTheyWere) {
  ASSERT_TRUE(loaded_);
  // A folder where the roster file should be: no file of the team can be
  // replaced by it, whoever runs the test.
  const fs::path roster = demo_.Folder() / RosterFileName(team_);
  ASSERT_TRUE(fs::remove(roster));
  fs::create_directory(roster);
  // Taken after the swap, and FilesUnder skips the folder now standing in the roster's place, so
  // the comparison is about the other files.
  const auto files = FilesUnder(demo_.Folder());
  const int slot = FirstFreePlayerSlot(*side_);
  const std::vector<std::uint8_t> before = BlockBytes(side_->players[slot]);

  PlayerEditor editor(*side_, *load_, PlayerEditorMode::Create);
  PlayerEntryBoxes boxes = editor.InitialBoxes();
  boxes["FTEXT"] = "Newcomb,Pat";
  boxes["STEXT"] = "Newcomb";
  boxes["POTEXT"] = "WR";
  EXPECT_FALSE(editor.Save(boxes));
  EXPECT_EQ(demo_.prompt.History().size(), 1u);
  // A failed creation leaves the editor without a slot.
  EXPECT_EQ(editor.Slot(), 0);
  EXPECT_EQ(BlockBytes(side_->players[slot]), before);
  EXPECT_NE(side_->shortNames[slot], "Newcomb");
  EXPECT_EQ(FilesUnder(demo_.Folder()), files);
}

TEST_F(PlayerEditorTest, TheEditorOpensOnlyForAPlayerChosenOrATeamWithRoom) {
  ASSERT_TRUE(loaded_);
  EXPECT_FALSE(CanModifyPlayer(0, demo_.prompt));
  EXPECT_TRUE(CanModifyPlayer(3, demo_.prompt));
  EXPECT_TRUE(CanCreatePlayer(*side_, demo_.prompt));
  // Setting the team number is enough to occupy a slot, so after this loop none of the 75 is free.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side_->players[slot].player.teamNumber = team_;
  EXPECT_FALSE(CanCreatePlayer(*side_, demo_.prompt));
  // Two messages for four calls: the permitted ones say nothing.
  ASSERT_EQ(demo_.prompt.History().size(), 2u);
  EXPECT_EQ(demo_.prompt.History()[0].title, "Modify Player");
  EXPECT_EQ(demo_.prompt.History()[0].text, "You must first select a player to modify");
  EXPECT_EQ(demo_.prompt.History()[1].title, "75 players!");
  EXPECT_EQ(demo_.prompt.History()[1].text, "This team is full!");
}

}  // namespace
}  // namespace fb

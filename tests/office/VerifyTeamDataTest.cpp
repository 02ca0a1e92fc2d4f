// The game's two teams against the team files of a folder: the first
// difference is named, players the files no longer hold are no difference,
// and the folder is only read.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "office/VerifyTeamData.h"
#include "platform/FolderSession.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class VerifyTeamDataTest : public ::testing::Test {
 protected:
  VerifyTeamDataTest() : season_(4, 31) {
    // The copy is made from the folder the teams are then loaded from, so both agree at the start.
    // Tests change only the copy, which leaves the loaded sides as the fixed point of comparison.
    fs::copy(season_.Folder(), copy_.Path(), fs::copy_options::recursive);
    TeamLoadContext load{season_.Folder(),      season_.season.rules,      season_.season.teams.TeamCities,
                         season_.program.parks, season_.program.eraTables, season_.prompt};
    EXPECT_TRUE(LoadTeam(*side1_, 1, load));
    EXPECT_TRUE(LoadTeam(*side2_, 2, load));
  }

  // Gives the first slot with a player of the side's own team, or 0 when there is none; callers
  // use the result as an index without checking.
  static int FirstPlayer(const PlaySide& side) {
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      if (side.players[slot].player.teamNumber == side.teamNumber) return slot;
    return 0;
  }

  // Changes team 2's stored roster in the copy.
  void ChangeStoredPlayer(int slot, const std::function<void(PlayerBlock&)>& change) {
    FolderSession folder(copy_.Path());
    // The roster is read in the format that the team's own record names, so the blocks are
    // understood as they were stored.
    const TeamRecord team = ReadTeamRecord(folder, 2);
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(folder, 2, team.rosterFormat, *blocks);
    change((*blocks)[slot]);
    WriteRoster(folder, 2, *blocks);
    folder.Commit();
  }

  // The optional can come back without a verdict, so it has to be checked before it is used.
  std::optional<TeamDataVerdict> Verify() { return VerifyTeamData(*side1_, *side2_, copy_.Path(), season_.prompt); }

  test::DemoSeason season_;
  test::TempFolder copy_;
  std::unique_ptr<PlaySide> side1_ = std::make_unique<PlaySide>();
  std::unique_ptr<PlaySide> side2_ = std::make_unique<PlaySide>();
};

TEST_F(VerifyTeamDataTest, TeamsLoadedFromTheFolderMatchIt) {
  // With nothing changed in the copy, any difference reported here would come from loading or
  // comparing.
  const auto verdict = Verify();
  ASSERT_TRUE(verdict);
  EXPECT_TRUE(verdict->match);
  EXPECT_EQ(verdict->title, "Teams match.");
  EXPECT_EQ(verdict->text, "Both teams match the files in " + copy_.Path().string());
  EXPECT_EQ(VerifyTeamDataPrompt(*side1_, *side2_),
            "Choose a folder to verify ratings and real life statistics for " +
                std::string(TrimBlanks(std::string_view(side1_->team.city))) + " and " +
                std::string(TrimBlanks(std::string_view(side2_->team.city))) + ".");
}

TEST_F(VerifyTeamDataTest, AChangedRatingIsNamedAndTheFolderStaysAsItWas) {
  const int slot = FirstPlayer(*side2_);
  ChangeStoredPlayer(slot, [](PlayerBlock& b) {
    // The sum is an int and is cut back to a byte. Even 255, which wraps to 0, ends up different
    // from the stored rating.
    b.ratings.runDefenseRating = static_cast<std::uint8_t>(b.ratings.runDefenseRating + 1);
  });
  // Taken after the planned change and before the check, so it catches anything the check itself
  // would write.
  const auto before = test::SnapshotFolder(copy_.Path());

  const auto verdict = Verify();
  ASSERT_TRUE(verdict);
  EXPECT_FALSE(verdict->match);
  EXPECT_EQ(verdict->title, "Teams DO NOT match!");
  const std::string team(TrimBlanks(std::string_view(side2_->team.city)));
  // The message names the player as the side in memory knows him, not as the changed file does.
  const std::string who(TrimBlanks(std::string_view(side2_->players[slot].player.shortName)));
  EXPECT_EQ(verdict->text, who + " (" + team + ") RATINGS don't match the current game files!");
  EXPECT_EQ(test::SnapshotFolder(copy_.Path()), before);
}

TEST_F(VerifyTeamDataTest, StatisticsAndTeamSettingsAreComparedAndNewPlayersAreNot) {
  const int slot = FirstPlayer(*side2_);
  const std::string team(TrimBlanks(std::string_view(side2_->team.city)));
  const std::string who(TrimBlanks(std::string_view(side2_->players[slot].player.shortName)));

  // These changes add up in the copy; nothing is put back between the steps.
  ChangeStoredPlayer(slot, [](PlayerBlock& b) { ++b.realSeason.longestPunt; });
  EXPECT_EQ(Verify()->text, who + " (" + team + ") REAL LIFE STATISTICS don't match the current game files!");

  // Under another name in the file he counts as a player added since.
  ChangeStoredPlayer(slot, [](PlayerBlock& b) { b.player.fullName = "Newcomer,Nate"; });
  // The changed punt is still in the file, yet the teams match: under a different name he is no
  // longer compared with the side's player.
  EXPECT_TRUE(Verify()->match);

  {
    // The block ends the folder session before Verify reads the same folder.
    FolderSession folder(copy_.Path());
    TeamRecord record = ReadTeamRecord(folder, 2);
    ++record.seasonYear;
    WriteTeamRecord(folder, 2, record);
    folder.Commit();
  }
  // The year is now the only difference that counts, and as a team setting it is reported without
  // a player's name.
  EXPECT_EQ(Verify()->text, team + " team year doesn't match!");
}

}  // namespace
}  // namespace fb

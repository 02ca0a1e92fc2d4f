/*
 * Builds a new season from an old season folder and a data folder, and checks the rosters, the
 * list of players not found and the state of the folders afterwards. The fixture copies the old
 * season to serve as the data folder, so by default each player is found there; tests then change
 * that copy or use another league. Results are read back from the new folder, while snapshots
 * taken before a run show whether its sources changed. A refused or failed run must leave nothing
 * new beside the seasons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "office/FreeAgentPool.h"
#include "office/LeagueModel.h"
#include "office/SeasonBrowse.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::kAnyTestFileLength;
using test::SnapshotFolder;
using test::TestLeague;

class LeagueModel : public ::testing::Test {
 protected:
  LeagueModel() : season_(4, 31) {
    // The data folder lies among the seasons, so one test can name it as the target as well.
    dataFolder_ = season_.program.folders.seasons / "Data";
    std::filesystem::copy(season_.Folder(), dataFolder_, std::filesystem::copy_options::recursive);
  }

  LeagueModelServices Services() {
    return {season_.program.folders.seasons, season_.program.parks, season_.program.eraTables, season_.prompt};
  }
  std::optional<LeagueModelResult> Run(const std::filesystem::path& source, const std::string& target = "Next") {
    return ModelLeague({season_.Folder(), source, target}, Services());
  }
  // Adds each slot's yes or no as 1 or 0. The roster is dereferenced directly, so the folder must
  // hold a readable roster for the team.
  int Players(const std::filesystem::path& folder, int team) {
    const auto roster = ReadSeasonRoster(folder, team, season_.prompt);
    int count = 0;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) count += PlaysForBrowsedTeam(*roster, slot);
    return count;
  }

  DemoSeason season_;
  std::filesystem::path dataFolder_;
};

TEST_F(LeagueModel, TheNewSeasonCarriesEveryFoundPlayerAndLeavesItsSourcesAlone) {
  // Both snapshots must be taken before the run, as they are the only record of the sources'
  // earlier state.
  const auto oldBefore = SnapshotFolder(season_.Folder());
  const auto dataBefore = SnapshotFolder(dataFolder_);
  const auto result = Run(dataFolder_);
  ASSERT_TRUE(result) << (season_.prompt.History().empty() ? "" : season_.prompt.History().back().text);
  EXPECT_EQ(result->folder, season_.program.folders.seasons / "Next");
  EXPECT_EQ(SnapshotFolder(season_.Folder()), oldBefore);
  EXPECT_EQ(SnapshotFolder(dataFolder_), dataBefore);
  EXPECT_TRUE(result->notFound.empty());

  for (int team = 1; team <= 4; ++team) {
    const TeamRecord before = ReadSeasonRoster(season_.Folder(), team, season_.prompt)->team;
    const TeamRecord after = ReadSeasonRoster(result->folder, team, season_.prompt)->team;
    // The new season is one year on and starts without results, while the number of players per
    // team stays the same.
    EXPECT_EQ(after.seasonYear, before.seasonYear + 1) << team;
    EXPECT_EQ(after.won + after.lost + after.tied, 0) << team;
    EXPECT_EQ(Players(result->folder, team), Players(season_.Folder(), team)) << team;
  }
  const auto notFound = ReadWholeFile(result->folder / std::string(kModelNotFoundFileName), kAnyTestFileLength);
  ASSERT_TRUE(notFound);
  // With nobody missing, the file still exists and holds the heading and an empty line.
  EXPECT_EQ(std::string(notFound->begin(), notFound->end()), "Players Not Moved Forward To New League\r\n\r\n");
  // Nothing of the build is left beside the new league.
  for (const auto& entry : std::filesystem::directory_iterator(season_.program.folders.seasons))
    EXPECT_NE(entry.path().filename().string().front(), '.');
}

TEST_F(LeagueModel, PlayersMissingFromTheDataFolderAreListed) {
  // A league from another seed has other players, so players of the old season go missing.
  TestLeague other(4, 57);
  const auto result = Run(other.Folder());
  ASSERT_TRUE(result);
  int oldPlayers = 0;
  for (int team = 1; team <= 4; ++team) oldPlayers += Players(season_.Folder(), team);
  ASSERT_FALSE(result->notFound.empty());
  // An upper bound only: an old player may be listed once at most, and some may still be found.
  EXPECT_LE(static_cast<int>(result->notFound.size()), oldPlayers);
  // The width of one line, columns and gaps added up: 56 characters.
  EXPECT_EQ(result->notFound[0].size(), 20u + 2 + 15 + 2 + 5 + 1 + 5 + 1 + 5);
  const auto report = ModelReportLines(*result);
  EXPECT_EQ(report[0], "Players Not Moved Forward To New League");
  EXPECT_EQ(report[2], "Model-Players-Not-Found.TXT file is saved in " + result->folder.string() + "/.");
  // Four fixed lines, among them the heading and the place of the file, and then one for each
  // player not found.
  EXPECT_EQ(report.size(), 4 + result->notFound.size());
}

TEST_F(LeagueModel, ATeamThatFindsMoreThanARosterHoldsSendsTheRestToThePool) {
  // Every team player of the data folder stands in its pool a second time.
  {
    // The session lives in its own block, so it is committed and closed before the run reads the
    // folder.
    FolderSession folder(dataFolder_);
    for (int team = 1; team <= 4; ++team) {
      const auto roster = ReadSeasonRoster(dataFolder_, team, season_.prompt);
      for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
        if (PlaysForBrowsedTeam(*roster, slot)) AppendFreeAgent(folder, roster->players[slot]);
    }
    folder.Commit();
  }
  const auto result = Run(dataFolder_);
  ASSERT_TRUE(result);
  int overflow = 0;
  for (int team = 1; team <= 4; ++team) {
    const int doubled = 2 * Players(season_.Folder(), team);
    // Each player is found twice, once on the team and once in the pool. If a team had 30 players
    // and a roster held 50, 60 would be found, 50 would stay and 10 would go to the pool.
    EXPECT_EQ(Players(result->folder, team), std::min(doubled, kMaxPlayerSlot)) << team;
    overflow += std::max(0, doubled - kMaxPlayerSlot);
  }
  // If no team went over the limit, the check on the pool below would prove nothing.
  ASSERT_GT(overflow, 0);
  // At least this many, because the new pool may hold other agents too.
  EXPECT_GE(FreeAgentCount(FileLength(result->folder / std::string(kAgentsFileName))), overflow);
}

TEST_F(LeagueModel, RefusalsAndFailuresLeaveNoNewFolder) {
  struct Case {
    LeagueModelRequest request;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"", dataFolder_, "Next"}, "You must specify an 'Original' folder for the new league file!"},
      {{season_.Folder(), "", "Next"}, "You must specify a folder to obtain data from!"},
      {{season_.Folder(), dataFolder_, "  "}, "You must specify a folder for the new league file!"},
      {{season_.Folder(), dataFolder_, "Data"},
       "The new league folder must not be the original folder or the folder data is taken from."},
  };
  for (const Case& c : cases) {
    season_.prompt.ClearHistory();
    // A Yes is ready in case a question comes up; the refusal must hold even then, also for
    // "Data", which already exists.
    season_.prompt.Script(PromptAnswer::Yes);
    EXPECT_FALSE(ModelLeague(c.request, Services()));
    ASSERT_FALSE(season_.prompt.History().empty());
    EXPECT_EQ(season_.prompt.History().back().text, c.message);
  }

  // A damaged roster in the data folder stops the run after it began.
  ResizeFile(dataFolder_ / RosterFileName(2), 150);
  // Counting the entries before and after catches any leftover among the seasons, whatever its
  // name, and not only the target folder.
  const auto seasonsBefore = std::distance(std::filesystem::directory_iterator(season_.program.folders.seasons),
                                           std::filesystem::directory_iterator());
  season_.prompt.ClearHistory();
  EXPECT_FALSE(Run(dataFolder_));
  EXPECT_FALSE(season_.prompt.History().empty());
  EXPECT_FALSE(std::filesystem::exists(season_.program.folders.seasons / "Next"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(season_.program.folders.seasons),
                          std::filesystem::directory_iterator()),
            seasonsBefore);
}

}  // namespace
}  // namespace fb

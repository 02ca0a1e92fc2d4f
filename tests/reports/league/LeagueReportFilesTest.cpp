// The league reports read the season folder and change nothing in it: no
// file is written, none is created, a missing one reads as empty.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "reports/league/DirectoryReport.h"
#include "reports/league/InjuryReports.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/PowerRankings.h"
#include "reports/league/SalaryCapReport.h"
#include "store/TeamFiles.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

std::map<std::string, std::vector<std::uint8_t>> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(folder).string()] = *ReadWholeFile(entry.path(), test::kAnyTestFileLength);
  return files;
}

TEST(LeagueReportFilesTest, TheReportsLeaveTheSeasonFolderAsItWas) {
  test::PlayedLeague league(4, 0);
  const auto before = Snapshot(league.Folder());
  EXPECT_TRUE(BuildPowerRankings(league.program, league.season, league.prompt));
  EXPECT_TRUE(BuildCurrentInjuries(league.program, league.season, league.prompt));
  EXPECT_TRUE(BuildInjuryHistory(league.Folder(), league.prompt));
  EXPECT_TRUE(BuildSalaryCapReport(league.program, league.season, league.prompt));
  EXPECT_TRUE(BuildDirectoryReport(league.program, league.season, league.prompt));
  EXPECT_EQ(Snapshot(league.Folder()), before);
  EXPECT_TRUE(league.prompt.History().empty()) << league.prompt.History().front().text;

  // Without TEAMS every listed team ranks without games, and no TEAMS is made.
  std::filesystem::remove(league.Folder() / std::string(kTeamsFileName));
  const auto power = BuildPowerRankings(league.program, league.season, league.prompt);
  ASSERT_TRUE(power);
  ASSERT_EQ(power->lines.size(), 3u + 4u);
  for (std::size_t i = 3; i < power->lines.size(); ++i)
    EXPECT_TRUE(power->lines[i].ends_with("   0.0       0.0")) << power->lines[i];
  EXPECT_FALSE(std::filesystem::exists(league.Folder() / std::string(kTeamsFileName)));
}

}  // namespace
}  // namespace fb

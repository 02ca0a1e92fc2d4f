// The web site's comparison and team pages as the program builds them from
// a league after two played weeks: every team with games is charted, every
// listed team gets its page, and nothing outside the site's folder changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/WebsiteTeamPages.h"
#include "platform/TextTrim.h"
#include "reports/compare/CompareCharts.h"
#include "support/DemoSeason.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Puts the lines into one text so that a single search covers the whole page. The line break keeps
// a name from matching across two lines.
std::string WebsitePagesJoined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Takes a snapshot of path and content, so comparing two of them reveals added, removed and
// changed files alike. Files directly in the site folder are left out by comparing paths as
// written, so site must be built from the same folder value that is passed in.
std::map<std::string, std::string> WebsiteFilesOutside(const fs::path& folder, const fs::path& site) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().parent_path() == site) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(WebsiteTeamPages, ChartsEveryTeamWithGamesAndWritesEveryTeamsPage) {
  test::DemoSeason league(8, 63);
  ASSERT_GT(league.MarkWeeks(2), 0);
  // The weeks are marked before they are played, and the league is opened only afterwards, so the
  // pages are built over a season that already has results.
  league.Play(515);
  league.Open();
  LeagueWebsiteTeamPages pages(league.program, league.season, league.prompt);

  const std::vector<CompareTeam> played = LoadAllCompareTeams(league.Folder(), league.season.teams.TeamCities);
  // Without this the loop below would pass with nothing to check, and front() would have no
  // element to return.
  ASSERT_FALSE(played.empty());
  for (const bool offense : {true, false}) {
    const auto charts = pages.CompareCharts(offense);
    ASSERT_TRUE(charts.has_value());
    const std::string text = WebsitePagesJoined(*charts);
    for (const CompareTeam& team : played)
      EXPECT_NE(text.find(std::string(TrimBlanks(league.season.teams.TeamCities[team.slot]))), std::string::npos)
          << offense << " " << team.slot;
  }

  const int slot = played.front().slot;
  const auto report = pages.TeamReport(slot);
  ASSERT_TRUE(report.has_value());
  EXPECT_GT(report->size(), 40u);
  EXPECT_NE(WebsitePagesJoined(*report).find(std::string(TrimBlanks(league.season.teams.TeamCities[slot]))), std::string::npos);
  EXPECT_FALSE(pages.TeamReport(kTeamSlotCount).has_value()) << "an empty slot has no report";

  const fs::path site = league.Folder() / kWebsiteFolderName;
  // Taken just before the build, so differences found at the end come from the build alone.
  const auto before = WebsiteFilesOutside(league.Folder(), site);
  WebsiteChoices choices;
  choices.teamCompare = true;
  choices.teamPages = true;
  const WebsiteBuild build = BuildLeagueWebsite(league.program, league.season, choices, &pages, league.prompt);
  EXPECT_TRUE(build.Complete()) << (build.failures.empty() ? "" : build.failures.front());
  EXPECT_TRUE(fs::exists(site / "offense.htm"));
  EXPECT_TRUE(fs::exists(site / "defense.htm"));
  // Slots count from 1 up to and including the limit. Those with a blank city hold no team and are
  // not expected to have a page.
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!TrimBlanks(league.season.teams.TeamCities[t]).empty()) {
      EXPECT_TRUE(fs::exists(site / ("teamPage" + std::to_string(t) + ".htm"))) << t;
    }
  }
  EXPECT_EQ(WebsiteFilesOutside(league.Folder(), site), before);
}

}  // namespace
}  // namespace fb

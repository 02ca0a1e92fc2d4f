// The team comparison charts, rankings and report on the played league and
// on small fixtures: chart cells against the teams' records, the League
// line, header sorts, stable rankings, and golden copies of the comparison
// and quick league reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/compare/CompareCharts.h"
#include "reports/compare/QuickLeagueReport.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/StandingsReport.h"
#include "support/DemoSeason.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

// Compares a report's lines, joined as the report file would hold them, with a golden copy. The
// folder is named twice, once from this source's own path and once relative to the source tree, so
// the search does not hang on the working directory alone.
void ExpectCompareGolden(std::string_view name, const std::vector<std::string>& lines) {
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/compare/golden"),
      name, test::ReportFileText(lines));
}

// Makes a team with wins alone: the games played equal the wins and the other totals keep their
// defaults. The casts narrow silently, so keep wins within 255 and points within 32,767.
CompareTeam CompareChartsTestFixtureTeam(int slot, std::string city, int won, int points) {
  CompareTeam t;
  t.slot = slot;
  t.team.city = std::move(city);
  t.team.won = static_cast<std::uint8_t>(won);
  t.games = won;
  t.team.Total(kPointsScored) = static_cast<std::int16_t>(points);
  return t;
}

// Checks the charts at both ends: cells against the teams loaded from the league folder, and those
// teams against the records held in memory.
TEST(CompareChartsTest, EveryTeamThatPlayedHasARowWithItsPoints) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const std::vector<CompareTeam> teams = LoadAllCompareTeams(played.Folder(), played.season.teams.TeamCities);
  ASSERT_EQ(teams.size(), static_cast<std::size_t>(test::PlayedLeague::kTeams));
  const CompareChart offense = BuildCompareChart(CompareChartKind::Offense, teams);
  const CompareChart defense = BuildCompareChart(CompareChartKind::Defense, teams);
  ASSERT_EQ(offense.rows.size(), teams.size());
  ASSERT_EQ(offense.headers.size(), 28u);
  long long games = 0;
  for (std::size_t i = 0; i < teams.size(); ++i) {
    // A team's slot, not its place in the loaded list, is its index in the records.
    const TeamRecord& record = played.season.teams.CompareTeams[static_cast<std::size_t>(teams[i].slot)];
    EXPECT_EQ(offense.rows[i][2], std::to_string(teams[i].team.Total(kPointsScored)));
    EXPECT_EQ(defense.rows[i][2], std::to_string(teams[i].team.Total(kPointsAllowed)));
    EXPECT_EQ(teams[i].team.Total(kPointsScored), record.Total(kPointsScored)) << "the charts read TEAMS";
    // The last of the 28 columns is left blank in the rows.
    EXPECT_EQ(offense.rows[i][27], "");
    games += teams[i].games;
  }
  EXPECT_EQ(offense.league[0], "League");
  // Each game was added once for either side, so half the sum is the number of games.
  EXPECT_EQ(offense.league[1], std::to_string(games / 2));
}

TEST(CompareChartsTest, TheLeagueLineCountsEachGameOnceAndAveragesPerTeam) {
  // The two teams have 14 + 13 = 27 team-games and 550 points. That gives 27 / 2 = 13.5 games, 550
  // / 2 = 275.0 points per team and 550 / 27 = 20.4 per team-game. Averaging the teams' own 21.43
  // and 19.23 would give 20.3, so the figures tell the two methods apart.
  const std::vector<CompareTeam> teams = {CompareChartsTestFixtureTeam(1, "Riverton", 14, 300),
                                          CompareChartsTestFixtureTeam(2, "Ashford", 13, 250)};
  const CompareChart chart = BuildCompareChart(CompareChartKind::Offense, teams);
  EXPECT_EQ(chart.league[1], "13.5");
  EXPECT_EQ(chart.league[2], "275.0") << "points per team";
  EXPECT_EQ(chart.league[3], "20.4") << "points per team-game, not the average of the averages";
  // A rate whose divisor is zero prints as 0.0 and does not divide.
  EXPECT_EQ(chart.rows[0][6], "0.0") << "no rushing attempt";
  EXPECT_EQ(chart.rows[0][18], "0.0") << "neither passes nor sacks";
  // Without teams there is no League line at all, not one full of zeros.
  EXPECT_TRUE(BuildCompareChart(CompareChartKind::Special, {}).league.empty());
}

// One CompareHeaderSort serves both charts and remembers the column clicked last, whichever chart
// it was on. A first click sorts ascending, a repeated one descending.
TEST(CompareChartsTest, HeaderClicksShareOneMemoryAcrossTheCharts) {
  const std::vector<CompareTeam> teams = {CompareChartsTestFixtureTeam(1, "Riverton", 2, 30),
                                          CompareChartsTestFixtureTeam(2, "Ashford", 2, 10),
                                          CompareChartsTestFixtureTeam(3, "Belmont", 2, 20)};
  CompareChart offense = BuildCompareChart(CompareChartKind::Offense, teams);
  CompareChart defense = BuildCompareChart(CompareChartKind::Defense, teams);
  CompareHeaderSort sort;
  const auto column = [](const CompareChart& chart, std::size_t c) {
    std::vector<std::string> cells;
    for (const auto& row : chart.rows) cells.push_back(row[c]);
    return cells;
  };
  sort.Click(offense, 2);
  EXPECT_EQ(column(offense, 2), (std::vector<std::string>{"10", "20", "30"}));
  sort.Click(offense, 2);
  EXPECT_EQ(column(offense, 2), (std::vector<std::string>{"30", "20", "10"}));
  // This click on another column starts ascending again, but in the defence chart. The next click,
  // on the offence chart, then counts as the repeat, so Riverton comes before Belmont and Ashford.
  sort.Click(defense, 0);
  sort.Click(offense, 0);
  EXPECT_EQ(offense.rows.front()[0].substr(0, 8), "Riverton") << "the second click on column 0 sorts descending";
}

// RankCompareTeams takes the previous order in `order`, leaves the new one there and returns the
// printed lines. The same order is passed through three rankings in a row, so each call starts
// from the result of the one before.
TEST(CompareChartsTest, RankingsAreStableAndFollowEachKeysDirection) {
  std::vector<CompareTeam> teams = {CompareChartsTestFixtureTeam(1, "Riverton", 2, 20),
                                    CompareChartsTestFixtureTeam(2, "Ashford", 2, 30),
                                    CompareChartsTestFixtureTeam(3, "Belmont", 2, 20)};
  teams[0].team.Total(kInterceptionsThrown) = 5;
  teams[1].team.Total(kInterceptionsThrown) = 1;
  teams[2].team.Total(kInterceptionsThrown) = 3;
  // Gives both sides the same figures 5, 1 and 3, so any difference between the two rankings comes
  // from the direction of the key.
  for (CompareTeam& t : teams) t.team.Total(kOpponentInterceptionsThrown) = t.team.Total(kInterceptionsThrown);
  // Belmont starts ahead of Riverton. Both have 20 points, so behind Ashford's 30 they must stay
  // in that order.
  std::vector<int> order = {2, 0, 1};
  const std::vector<std::string> points = RankCompareTeams(CompareChartKind::Offense, 2, teams, order);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0})) << "equal points keep the previous order";
  EXPECT_EQ(points[0], "  1 Ashford         30");
  RankCompareTeams(CompareChartKind::Offense, 14, teams, order);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0})) << "fewest interceptions first";
  RankCompareTeams(CompareChartKind::Defense, 14, teams, order);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1})) << "the defence with most interceptions first";
  // Key 21 is one figure seen from two sides, so its name depends on the chart.
  EXPECT_EQ(CompareKeyName(CompareChartKind::Defense, 21), "Sacks");
  EXPECT_EQ(CompareKeyName(CompareChartKind::Offense, 21), "Times Sacked");
}

TEST(CompareChartsTest, CountBoxesReadTheirLeadingNumberWithinAByte) {
  // The table fixes the edges: text after the number is ignored, no number gives 0, values are
  // held between 0 and 255, and a fraction is rounded, so 7.6 becomes 8.
  const std::pair<const char*, int> cases[] = {{"12abc", 12}, {"", 0},    {"abc", 0}, {"300", 255},
                                               {"-5", 0},     {"7.6", 8}, {" 3", 3}};
  for (const auto& [text, count] : cases) EXPECT_EQ(CompareCountOf(text), count) << text;
}

// The chart part follows the teams chosen, while the leader lists take the whole league as a
// separate argument.
TEST(CompareChartsTest, TheComparisonReportMatchesItsGoldenCopy) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const std::vector<CompareTeam> all = LoadAllCompareTeams(played.Folder(), played.season.teams.TeamCities);
  // The played league fills one division; the window's charts show the
  // teams chosen, here three of them.
  const std::vector<CompareTeam> chosen(all.begin(), all.begin() + 3);
  CompareDivisionChoice none{};
  // A choice with no division set loads no team, rather than falling back to the whole league.
  EXPECT_TRUE(LoadCompareTeams(played.Folder(), played.season.teams.TeamCities, none).empty());
  const CompareChart chart = BuildCompareChart(CompareChartKind::Defense, chosen);
  // More rows asked for than the chart has: only its own rows print, and
  // the leader lists rank every team of the league.
  const std::vector<std::string> lines =
      BuildCompareCharts({CompareChartKind::Defense, 50, 3, "Test League"}, chart, all);
  EXPECT_EQ(lines[0], "Test League Defense");
  EXPECT_EQ(lines[2].substr(0, 7), "Defense");
  EXPECT_EQ(lines[3 + chosen.size()], "") << "the chart's own rows only";
  ExpectCompareGolden("TeamCompareDefense.txt", lines);

  const std::vector<std::string> special = BuildCompareCharts({CompareChartKind::Special, 3, 5, "Test League"},
                                                              BuildCompareChart(CompareChartKind::Special, all), all);
  // Seven lines in all: two at the top, the column headings, the three rows asked for and a
  // closing line.
  EXPECT_EQ(special.size(), 2u + 1u + 3u + 1u) << "no leader lists for special teams";
}

// The quick report must open with the standings exactly as the standings report builds them, so a
// change to that layout shows here and in the golden copy.
TEST(CompareChartsTest, TheQuickLeagueReportMatchesItsGoldenCopy) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto report = BuildQuickLeagueReport(played.program, played.season, played.prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->kind, "TEAMCOMPARE");
  const auto standings = BuildStandings(played.program, played.season, played.prompt);
  ASSERT_TRUE(standings);
  EXPECT_TRUE(std::equal(standings->lines.begin(), standings->lines.end(), report->lines.begin()));
  ExpectCompareGolden("QuickLeague.txt", report->lines);
}

// The line is expected twice, once for each chart, so an empty league still gets a report.
TEST(CompareChartsTest, AFreshLeaguesQuickReportSaysNoGamesForBothCharts) {
  test::DemoSeason fresh(4, 7);
  const auto report = BuildQuickLeagueReport(fresh.program, fresh.season, fresh.prompt);
  ASSERT_TRUE(report);
  EXPECT_EQ(std::count(report->lines.begin(), report->lines.end(), "No games played."), 2);
}

}  // namespace
}  // namespace fb

/*
 * Produces web site pages as lists of text lines: comparison charts for one side of the ball, and
 * the report of one team. Each call loads its data afresh through the league and program state the
 * object refers to, so those must outlive it. The two methods share no results and can be called
 * in any order.
 */
#include "app/WebsiteTeamPages.h"

#include <algorithm>

#include "reports/compare/CompareCharts.h"
#include "reports/teamreports/TeamReportTabs.h"

namespace fb {

namespace {

// The offence ranks by this column largest first, the defence smallest
// first; the leader lists take at least five teams.
constexpr int kWebsiteSortColumn = 18;
constexpr int kWebsiteLeaderRows = 5;

}  // namespace

std::optional<std::vector<std::string>> LeagueWebsiteTeamPages::CompareCharts(bool offense) {
  const std::vector<CompareTeam> teams = LoadAllCompareTeams(state_.setup.LeagueFolder, league_.teams.TeamCities);
  const CompareChartKind kind = offense ? CompareChartKind::Offense : CompareChartKind::Defense;
  CompareChart chart = BuildCompareChart(kind, teams);
  // A chart with 18 headers or fewer has no column 18, so its rows keep the order they were built
  // in.
  if (kWebsiteSortColumn < static_cast<int>(chart.headers.size()))
    SortRowsByColumn(chart.rows, kWebsiteSortColumn, offense);
  // The setup's option sets the list length but five is the floor: an option of 3 gives 5, one of
  // 12 gives 12.
  const CompareReportRequest request{kind, static_cast<int>(teams.size()),
                                     std::max<int>(kWebsiteLeaderRows, state_.setup.record.CompareOptionValue),
                                     league_.rules.LeagueName};
  return BuildCompareCharts(request, chart, teams);
}

std::optional<std::vector<std::string>> LeagueWebsiteTeamPages::TeamReport(int slot) {
  const std::optional<LoadedTeamReport> loaded = LoadTeamForReport(state_, league_, prompt_, slot);
  if (!loaded) return std::nullopt;
  TeamReportSections sections{};
  for (const TeamReportSection section :
       {TeamReportSection::TeamStats, TeamReportSection::PlayerStats, TeamReportSection::Roster})
    sections[static_cast<std::size_t>(section)] = true;
  return BuildReport(loaded->Subject(league_.teams.TeamCities), sections, StatsKindCode::ReplaySeason).lines;
}

}  // namespace fb

/*
 * Joins the standings and the offence and defence comparison charts into one list of lines, so
 * that they go out as a single report. When the standings fail, the build stops before the charts'
 * team data is loaded, and nothing is sent to the report output.
 */
#include "reports/compare/QuickLeagueReport.h"

#include "reports/compare/CompareCharts.h"
#include "reports/league/StandingsReport.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr int kQuickLeagueChartRows = 10;

}  // namespace

std::optional<Report> BuildQuickLeagueReport(const ProgramState& state, const League& league, Prompt& prompt) {
  std::optional<Report> report = BuildStandings(state, league, prompt);
  if (!report) return std::nullopt;
  report->kind = "TEAMCOMPARE";
  report->setsKind = true;
  report->lines.emplace_back();
  // The charts are filled from the league's files here, whatever a
  // comparison window last showed.
  const std::vector<CompareTeam> teams = LoadAllCompareTeams(state.setup.LeagueFolder, league.teams.TeamCities);
  for (const CompareChartKind kind : {CompareChartKind::Offense, CompareChartKind::Defense}) {
    // Zero leader rows leave out the ranking lists. Ten chart rows is an upper limit: with six
    // teams that have played, six rows print.
    const CompareReportRequest request{kind, kQuickLeagueChartRows, 0, league.rules.LeagueName};
    for (std::string& line : BuildCompareCharts(request, BuildCompareChart(kind, teams), teams))
      report->lines.push_back(std::move(line));
  }
  report->lines.emplace_back();
  return report;
}

void RunQuickLeagueReport(ReportContext& context) {
  if (const auto report = BuildQuickLeagueReport(context.state, context.league, context.prompt))
    StatReportXXX(context, *report);
}

}  // namespace fb

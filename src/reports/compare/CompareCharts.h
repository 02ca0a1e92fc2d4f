#pragma once
// The team comparison charts: offence, defence (the same columns, filled
// with what the opponents did) and special teams, one row per team that has
// played, each with a "League" line of per-team averages and league-wide
// ratios; the rankings of the teams by 30 statistics; and the comparison
// report (`BuildCompareCharts`) that the comparison window, the quick
// league report and the league web site print.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output/GridCellOrder.h"
#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

enum class CompareChartKind { Offense, Defense, Special };

// One team of the comparison tables.
struct CompareTeam {
  int slot = 0;
  TeamRecord team;
  TeamMiscRecord misc;
  int games = 0;  // won + lost + tied
};

// Entry 0 "All Teams", entries 1..18 the divisions.
using CompareDivisionChoice = std::array<bool, kDivisionCount + 1>;

// The teams of the chosen divisions (every team with "All Teams") that have
// played, in slot order, read from "TEAMS" and "TEAMMISC". A file that
// cannot be read gives no teams.
std::vector<CompareTeam> LoadCompareTeams(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                                          const CompareDivisionChoice& chosen);
// Every listed team of the league that has played.
std::vector<CompareTeam> LoadAllCompareTeams(const std::filesystem::path& leagueFolder, const TeamCityTable& cities);

struct CompareChart {
  CompareChartKind kind = CompareChartKind::Offense;
  std::vector<std::string> headers;
  // One row of cell texts per team, in the order a header sort left them.
  GridCellRows rows;
  // The "League" line; empty when the chart has no team.
  std::vector<std::string> league;
};

CompareChart BuildCompareChart(CompareChartKind kind, const std::vector<CompareTeam>& teams);

// The window's column widths in design twips, by header.
int CompareColumnTwips(CompareChartKind kind, std::string_view header);

// Header clicks: the same column twice turns ascending into descending; the
// memory is one for all three charts. The League line stays.
struct CompareHeaderSort {
  int lastColumn = -1;
  int lastOrder = 0;  // 1 ascending, 2 descending
  void Click(CompareChart& chart, int column);
};

// The stats list of the offence or defence view (`List1`): rank, city,
// rushing, net passing and total yards per game and yards per play, teams
// ordered by yards per play (offence largest first, defence smallest first).
// `order` (positions into `teams`) is reordered in place and gives the list.
std::vector<std::string> CompareStatsLines(CompareChartKind kind, const std::vector<CompareTeam>& teams,
                                           std::vector<int>& order);
inline constexpr std::string_view kCompareStatsHeader = "  Run   Pass  Total  Play";

inline constexpr int kCompareKeyCount = 30;
std::string_view CompareKeyName(CompareChartKind kind, int key);

// `OffenseSort` / `DefenseSort`: the teams ranked by key 0..29, stably from
// the order `order` holds, which is left sorted; one line per team.
std::vector<std::string> RankCompareTeams(CompareChartKind kind, int key, const std::vector<CompareTeam>& teams,
                                          std::vector<int>& order);

// The number a count box of the window starts with, rounded, held to
// 0..255 (the counts are stored as bytes); an empty or non-numeric text
// gives 0.
int CompareCountOf(std::string_view text);

// What a comparison report prints: `mainRows` team rows of the chart as it
// stands and, for offence and defence, leader lists of `leaderRows` teams by
// every key, ranked over `allTeams` (every team of the league that has
// played) in tables of their own. `mainRows` is held to the chart's rows
// and `leaderRows` to the ranked teams.
struct CompareReportRequest {
  CompareChartKind kind = CompareChartKind::Offense;
  int mainRows = 10;
  int leaderRows = 0;
  std::string leagueName;
};

// `BuildCompareCharts`: the report's lines, to be appended to a report of
// kind "TEAMCOMPARE". With no team in `allTeams`, "No games played.".
std::vector<std::string> BuildCompareCharts(const CompareReportRequest& request, const CompareChart& chart,
                                            const std::vector<CompareTeam>& allTeams);

}  // namespace fb

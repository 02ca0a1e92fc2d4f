/*
 * Fills two grids that don't depend on each other. The schedule lists the stored results first,
 * counting the team's record along the way, and then the games still open in the league schedule;
 * if the results can't be read, the open games are still listed. The ranks come from sorting the
 * league's statistic tables once for each statistic and looking up where the team landed. Those
 * tables stay sorted from one statistic to the next, so the order of the statistics decides how
 * ties fall.
 */
#include "rosterscreen/TeamTab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "reports/league/StandingsReportFiles.h"
#include "team/LeagueWidePass.h"

namespace fb {

namespace {

constexpr std::string_view kScoresErrorTitle = "Team Schedule";
// "SCORES" holds whole 40-byte records; a torn last one counts from half a
// record on.
constexpr double kPartialResultRounding = 0.5;
constexpr int kNicknameWidth = 15;

// Above these widths the rank headings are pushed right by one blank, or two.
constexpr double kOneBlankRankWidth = 6000;
constexpr double kTwoBlankRankWidth = 7500;

// Rounds to the nearest whole unit: 0.08 of 4560 is 364.8 and becomes 365.
int TeamTabShare(double fraction, int width) { return static_cast<int>(std::nearbyint(fraction * width)); }

// Which order ranks a team first on one statistic.
enum class Best { Highest, Lowest };

// `offense` is the better direction for the offense; `BuildRanks` takes the opposite one for the
// defense.
struct RankedStatistic {
  std::string_view label;
  int column;  // of the team statistic grids
  Best offense;
};

// The position here is both the row in the rank grid and the turn in the sorting. Moving an entry
// therefore moves its row and can also change the places of teams with equal figures.
constexpr std::array<RankedStatistic, 12> kRankedStatistics{{
    {"Points", 23, Best::Highest},
    {"Yards", 17, Best::Highest},
    {"Rushing", 15, Best::Highest},
    {"Passing", 16, Best::Highest},
    {"Rush Ave", 3, Best::Highest},
    {"Comp%", 7, Best::Highest},
    {"TD%", 13, Best::Highest},
    // Fewer interceptions thrown is the better offence, more taken the
    // better defence; the same holds for turnovers.
    {"Int%", 11, Best::Lowest},
    {"Pass Rate", 14, Best::Highest},
    {"Turnovers", 22, Best::Lowest},
    {"Third Down%", 21, Best::Highest},
    {"Yards/Play", 18, Best::Highest},
}};
// Holds the team's number as text in each table row; `RankOn` finds the shown team by it after
// sorting.
constexpr int kTeamNumberColumn = 24;

std::string RecordText(int won, int lost, int tied, bool showTies) {
  std::string text = std::to_string(won) + "-" + std::to_string(lost);
  if (showTies) text += "-" + std::to_string(tied);
  return text;
}

// Slots count from 1. A number outside the league gives an empty name instead of an index outside
// the list.
std::string City(const LeagueTeamList& teams, int slot) {
  return slot >= 1 && slot <= kTeamSlotCount ? teams.TeamCities[slot] : std::string();
}

void AddPlayedGames(RosterContext& context, TextGrid& grid) {
  const int team = context.side.teamNumber;
  const LeagueTeamList& teams = context.league.teams;
  std::vector<GameResultRecord> results;
  try {
    results = ReadReportGameResults(context.program.setup.LeagueFolder, kPartialResultRounding);
  } catch (const FileError& e) {
    context.prompt.Inform("The results of the season could not be read.\n" + std::string(e.what()), kScoresErrorTitle);
    return;
  }
  int won = 0;
  int lost = 0;
  int tied = 0;
  // Taken from the team's total record, so every row has the same form: a team with one tie late
  // in the season already shows "1-0-0" after winning its opener.
  const bool showTies = context.side.team.tied > 0;
  for (const GameResultRecord& r : results) {
    // Only records stored under the team's own number count; taking those where it is the opponent
    // as well could count a game twice.
    if (r.TeamNumber != team) continue;
    // A result is stored from the side of `TeamNumber` but shown with the visitor first. If the
    // team wins 24 to 17 away, its own 24 comes first; at home the 17 does.
    const bool atHome = r.HomeTeamNumber == team;
    const int visitor = atHome ? r.OpponentNumber : r.TeamNumber;
    const int visitorPoints = atHome ? r.OpponentPoints : r.Points;
    const int home = atHome ? r.TeamNumber : r.OpponentNumber;
    const int homePoints = atHome ? r.Points : r.OpponentPoints;
    // Compares the stored points, not the turned ones, so a win is the team's own wherever it was
    // played.
    if (r.Points > r.OpponentPoints) {
      ++won;
    } else if (r.Points < r.OpponentPoints) {
      ++lost;
    } else {
      ++tied;
    }
    // The third cell is the record after this game, which makes it depend on the order of the
    // results in the file.
    grid.rows.push_back({std::to_string(r.Week),
                         " " + City(teams, visitor) + " " + std::to_string(visitorPoints) + "  " + City(teams, home) +
                             " " + std::to_string(homePoints),
                         RecordText(won, lost, tied, showTies)});
    grid.rowSlots.push_back(0);
  }
}

void AddGamesToPlay(const RosterContext& context, TextGrid& grid) {
  const int team = context.side.teamNumber;
  const LeagueTeamList& teams = context.league.teams;
  for (const ScheduleGame& game : context.league.schedule.ScheduleGames) {
    // Games in any other state are passed over, so this part lists only what is still ahead.
    if (game.GameStatus != kGameUnplayed && game.GameStatus != kGamePlayNext) continue;
    std::string opponent;
    if (game.HomeTeam == team) {
      opponent = " " + City(teams, game.VisitorTeam);
    } else if (game.VisitorTeam == team) {
      // The "@" marks a game at the opponent's place.
      opponent = " @" + City(teams, game.HomeTeam);
    } else {
      continue;
    }
    grid.rows.push_back({std::to_string(game.Week), opponent, ""});
    grid.rowSlots.push_back(0);
  }
}

TextGrid BuildSchedule(RosterContext& context) {
  TextGrid grid;
  grid.fixedForeColor = context.side.misc.primaryColor;
  grid.fixedBackColor = context.side.misc.secondaryColor;
  const int w = kScheduleGridDesignWidth;
  grid.columns = {{"", TeamTabShare(0.08, w)},
                  {" " + std::string(TrimBlanks(context.side.team.city)) + " Schedule", TeamTabShare(0.71, w)},
                  {"", TeamTabShare(0.18, w)}};
  AddPlayedGames(context, grid);
  AddGamesToPlay(context, grid);
  return grid;
}

// Sorts `rows` on the statistic, best first, and writes the team's figure
// and place into the two cells. The sort keeps the order of equal figures
// from the sort before, as the main window's table does.
void RankOn(std::vector<TeamGridRow>& rows, int column, Best best, const std::string& team, std::string& figure,
            std::string& place) {
  const auto c = static_cast<std::size_t>(column);
  std::stable_sort(rows.begin(), rows.end(), [&](const TeamGridRow& a, const TeamGridRow& b) {
    // Highest first is done by swapping the arguments, not by reversing the result, so equal
    // figures still compare as equal and the stable sort keeps their order.
    return best == Best::Highest ? GridTextLess(b[c], a[c]) : GridTextLess(a[c], b[c]);
  });
  // The place is the position after sorting, so teams with equal figures get different places. If
  // the team isn't in the table, both cells stay as they were.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (TrimBlanks(rows[i][kTeamNumberColumn]) != team) continue;
    figure = rows[i][c];
    place = std::to_string(i + 1);
    return;
  }
}

TextGrid BuildRanks(RosterContext& context) {
  TextGrid grid;
  grid.fixedForeColor = context.side.misc.primaryColor;
  grid.fixedBackColor = context.side.misc.secondaryColor;
  const double shownWidth = kRankGridDesignWidth * context.program.layout.ScreenScaleX;
  // With a design width of 4875, one blank comes in above a scale of about 1.23 and two above
  // about 1.54.
  const std::string p = shownWidth > kTwoBlankRankWidth ? "  " : shownWidth > kOneBlankRankWidth ? " " : "";
  const int w = kRankGridDesignWidth;
  grid.columns = {{PadCut(context.side.team.nickname, kNicknameWidth), 0},
                  {p + " Offense", TeamTabShare(0.19, w)},
                  {p + "   Rank", TeamTabShare(0.16, w)},
                  {p + "Defense", TeamTabShare(0.185, w)},
                  {p + "   Rank", TeamTabShare(0.16, w)},
                  {"", TeamTabShare(0.02, w)}};
  // The label column takes what the others leave, so rounding their shares can't change the total
  // width.
  int rest = w;
  for (std::size_t c = 1; c < grid.columns.size(); ++c) rest -= grid.columns[c].width;
  grid.columns[0].width = rest;

  for (const RankedStatistic& s : kRankedStatistics) {
    grid.rows.push_back({std::string(s.label), "", "", "", "", ""});
    grid.rowSlots.push_back(0);
  }
  const TeamRecord& record = context.side.team;
  // The labels are in place by now, so a team that hasn't played gets the full list with empty
  // figures and ranks.
  if (record.won + record.lost + record.tied == 0) return grid;

  // A local copy for this call, which `RankOn` is free to reorder.
  TeamStatisticGrids tables;
  BuildTeamStatisticGrids(context.league.teams, tables);
  const std::string team = std::to_string(context.side.teamNumber);
  for (std::size_t i = 0; i < kRankedStatistics.size(); ++i) {
    const RankedStatistic& s = kRankedStatistics[i];
    std::vector<std::string>& row = grid.rows[i];
    // The defense table is ranked the other way round: most points is best for the offense, fewest
    // for the defense.
    const Best defense = s.offense == Best::Highest ? Best::Lowest : Best::Highest;
    RankOn(tables.offense, s.column, s.offense, team, row[1], row[2]);
    RankOn(tables.defense, s.column, defense, team, row[3], row[4]);
  }
  return grid;
}

}  // namespace

TeamTabGrids BuildTeamTab(RosterContext& context) {
  TeamTabGrids grids;
  grids.schedule = BuildSchedule(context);
  grids.ranks = BuildRanks(context);
  return grids;
}

}  // namespace fb

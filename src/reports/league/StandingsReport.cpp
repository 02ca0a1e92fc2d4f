/*
 * Produces the league standings by division from the files of one season folder. BuildStandings
 * picks the folder, which for a playoff league is that of its regular season, found by
 * RegularSeasonFolder. ReadFigures then gathers names, records, ranking and remaining games into
 * one StandingsFigures, and WriteStandings prints from that alone without reading further files.
 * File errors raised on the way are caught in BuildStandings and end the report.
 */
#include "reports/league/StandingsReport.h"

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/StandingsReportFiles.h"
#include "season/Standings.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/ScheduleFile.h"

namespace fb {

namespace {

constexpr const char* kStandingsKind = "STANDINGS";
constexpr const char* kStandingsMessageTitle = "Standings";

// Conference 1's divisions, then conference 2's, then the rest.
constexpr std::array<int, kDivisionCount> kDivisionWalk = {1,  2,  3,  7,  4,  5,  6,  8,  9,
                                                           10, 11, 12, 13, 14, 15, 16, 17, 18};

constexpr std::uint8_t kRegularLeague = 0;
constexpr std::uint8_t kPlayoffLeague = 1;

constexpr std::size_t kStandingsReportCityWidth = 15;
constexpr int kTeamFieldsColumn = 20;
constexpr int kHeadingsColumn = 21;
constexpr std::string_view kColumnHeadings = " W  L  T   Pct Pts  Ave Opp  Ave  Diff     Home      Div      Conf  ";
constexpr std::string_view kInternetHeading = "  Internet";
constexpr std::string_view kClinchedMark = "x-";
constexpr std::string_view kNoMark = "  ";

// More internet games than a season holds: the counters are left over from
// something else and are not shown.
constexpr int kMaxInternetWins = 20;
constexpr int kMaxInternetLosses = 20;
constexpr int kMaxInternetTies = 10;

struct StandingsWonLost {
  int won = 0;
  int lost = 0;
  int tied = 0;
  int Games() const { return won + lost + tied; }
};

// A split that claims more wins, losses or ties than the club has in all
// shows 0 for them.
StandingsWonLost WithinOverall(StandingsWonLost split, const StandingsWonLost& overall) {
  // Each figure is judged by itself: a split of 5-2-0 against 4-3-0 overall becomes 0-2-0.
  if (split.won > overall.won) split.won = 0;
  if (split.lost > overall.lost) split.lost = 0;
  if (split.tied > overall.tied) split.tied = 0;
  return split;
}

// Everything the layout needs, indexed by slot or division number from one. The plain vector of
// team records is indexed by slot number as well, so slot 1 is element 1, not element 0.
struct StandingsFigures {
  TeamCityTable cities;
  DivisionNameTable divisionNames;
  OneBased<bool, kTeamSlotCount> listed{};
  OneBased<int, kDivisionCount> divisionTeamCount{};
  std::vector<TeamRecord> teams;
  OneBased<StandingsWonLost, kTeamSlotCount> internet{};
  bool internetShown = false;
  // Scheduled games not yet played, by team.
  OneBased<int, kTeamSlotCount> remaining{};
  StandingsTable ranking;
};

StandingsWonLost Overall(const TeamRecord& r) { return {r.won, r.lost, r.tied}; }

// The order of steps matters. The city names decide which slots are listed, and the ranking takes
// them too; the team records must be there before the internet counts can be held against them;
// the listed flags must be set before the schedule is counted.
StandingsFigures ReadFigures(const fs::path& folder, int rulesYear) {
  StandingsFigures f;
  f.cities = ReadReportTeamCities(folder);
  f.divisionNames = ReadReportDivisionNames(folder);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    f.listed[t] = !TrimBlanks(f.cities[t]).empty();
    if (f.listed[t]) ++f.divisionTeamCount[TeamSlotDivision(t)];
  }
  f.ranking = RankStandings(folder, f.cities, rulesYear);
  f.teams = ReadReportTeamRecords(folder);

  const std::vector<TeamMiscRecord> misc = ReadReportTeamMiscRecords(folder);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (!f.listed[t]) continue;
    const TeamMiscRecord& m = misc[static_cast<std::size_t>(t)];
    // The team load already drops an internet count above the season's.
    StandingsWonLost internet =
        WithinOverall({m.furtherWon, m.furtherLost, m.furtherTied}, Overall(f.teams[static_cast<std::size_t>(t)]));
    // One figure over its limit drops the whole internet record, unlike WithinOverall, which
    // clears just the figure at fault.
    if (internet.tied > kMaxInternetTies || internet.lost > kMaxInternetLosses || internet.won > kMaxInternetWins)
      internet = {};
    f.internet[t] = internet;
    // A single club with an internet game is enough to give every division the extra column.
    if (internet.Games() > 0) f.internetShown = true;
  }

  for (const ScheduledPairing& game : ReadReportSchedule(folder)) {
    // Games already played are in the team records; counting them again would overstate what a
    // club can still win.
    if (game.status != kGameUnplayed && game.status != kGamePlayNext) continue;
    // A game of an empty slot is no game, as the season load marks it.
    const auto listed = [&](int t) { return t >= 1 && t <= kTeamSlotCount && f.listed[t]; };
    // The range test comes first in the check, so a slot number outside the table is never used as
    // an index.
    if (!listed(game.visitor) || !listed(game.home)) continue;
    ++f.remaining[game.visitor];
    // A pairing of a club with itself counts as one remaining game, not two.
    if (game.home != game.visitor) ++f.remaining[game.home];
  }
  return f;
}

// A tie is worth half a win: 9-6-1 gives 9.5.
double StandingValue(const TeamRecord& r) { return r.won + r.tied / 2.0; }

// Whether the division's first club can no longer be caught: every other
// club of the division, winning all its remaining games, stays below it. A
// possible tie keeps the leader unmarked.
bool Clinched(const StandingsFigures& f, int division, int leader) {
  // The leader is taken at its present value, as if it lost all its remaining games. With a leader
  // at 11, a rival at 8 with two games left reaches 10 and the leader is marked; with three left
  // it reaches 11 and the mark stays off.
  const double value = StandingValue(f.teams[static_cast<std::size_t>(leader)]);
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    // Only listed clubs of the same division can catch the leader; with no such rival the result
    // is true.
    if (t == leader || !f.listed[t] || TeamSlotDivision(t) != division) continue;
    if (StandingValue(f.teams[static_cast<std::size_t>(t)]) + f.remaining[t] >= value) return false;
  }
  return true;
}

void PutMasked(FixedColumnText& line, int width, double value, std::string_view mask) {
  line.RightAligned(width, FormatMask(value, mask));
}

// Takes ten columns, one blank and three figures of three, which is also the width of the internet
// heading.
void PutSplit(FixedColumnText& line, const StandingsWonLost& split) {
  constexpr int kWidth = 3;
  line.Blanks(1);
  PutMasked(line, kWidth, split.won, "#0");
  PutMasked(line, kWidth, split.lost, "#0");
  PutMasked(line, kWidth, split.tied, "0");
}

void WriteTeamLine(FixedColumnText& text, const StandingsFigures& f, int team, bool clinched, int rulesYear) {
  const TeamRecord& r = f.teams[static_cast<std::size_t>(team)];
  const StandingsWonLost overall = Overall(r);
  const int games = overall.Games();
  const bool tiesIgnored = rulesYear <= kLastYearTiesIgnored;
  // Under the older rule ties drop out of the percentage: 9-6-1 gives 9/15 = .600, while otherwise
  // it gives 9.5/16 = .594. The averages divide by all games under both rules.
  const int percentageGames = tiesIgnored ? r.won + r.lost : games;
  const double scored = r.Total(kPointsScored);
  const double allowed = r.Total(kPointsAllowed);

  double percentage = 0;
  double scoredAverage = 0;
  double allowedAverage = 0;
  double difference = 0;
  // percentageGames is at most the number of games, so this one test keeps both divisors above
  // zero. When it fails, the figures stay 0.
  if (percentageGames > 0) {
    percentage = tiesIgnored ? static_cast<double>(r.won) / percentageGames : StandingValue(r) / games;
    scoredAverage = scored / games;
    allowedAverage = allowed / games;
    difference = (scored - allowed) / games;
  }

  const std::string_view city = TrimBlanks(f.cities[team]);
  // The two-character mark and at most 15 characters of the city end before the first figure
  // column, so a long name cannot push the figures aside.
  text.Text(clinched ? kClinchedMark : kNoMark).Text(city.substr(0, kStandingsReportCityWidth)).Tab(kTeamFieldsColumn);
  PutMasked(text, 3, r.won, "#0");
  PutMasked(text, 3, r.lost, "#0");
  PutMasked(text, 3, r.tied, "#0");
  PutMasked(text, 6, percentage, "#.000");
  PutMasked(text, 4, scored, "##0");
  PutMasked(text, 5, scoredAverage, "#0.0");
  PutMasked(text, 4, allowed, "##0");
  PutMasked(text, 5, allowedAverage, "#0.0");
  PutMasked(text, 6, difference, "##0.0");

  // The splits come from the ranking's counters, not from the team record, so the conference split
  // is held to the overall record before it is printed.
  const StandingsCounters& c = f.ranking.Counters[team];
  PutSplit(text, {c.HomeWins, c.HomeLosses, c.HomeTies});
  PutSplit(text, {c.DivisionWins, c.DivisionLosses, c.DivisionTies});
  PutSplit(text, WithinOverall({c.ConferenceWins, c.ConferenceLosses, c.ConferenceTies}, overall));
  if (f.internetShown) PutSplit(text, WithinOverall(f.internet[team], overall));
  text.End();
}

std::vector<std::string> WriteStandings(const StandingsFigures& f, const LeagueRulesRecord& rules) {
  FixedColumnText text;
  const std::string_view leagueName = TrimBlanks(rules.LeagueName);
  // Any other value of the folder flag prints no title line, only the blank line after it.
  if (rules.IsPlayoffFolder == kRegularLeague)
    text.Text(leagueName).Text(" Standings").End();
  else if (rules.IsPlayoffFolder == kPlayoffLeague)
    text.Text(leagueName).Text(" Regular Season Standings").End();
  text.End();

  for (const int d : kDivisionWalk) {
    const int count = f.divisionTeamCount[d];
    // A division without listed clubs gets neither a heading nor lines.
    if (count == 0) continue;
    text.End();
    text.Text("  ").Text(f.divisionNames[d]).Tab(kHeadingsColumn).Text(kColumnHeadings);
    if (f.internetShown) text.Text(kInternetHeading);
    text.End();
    bool first = true;
    // Bounded by the club count and also by the size of the order table, whichever ends first.
    for (int place = 1; place <= count && place <= kLargestDivision; ++place) {
      const int team = f.ranking.DivisionOrder[d][place];
      // A place that is empty or holds a club of another division is passed over without using up
      // the "first" flag, so the mark can still go to the first club really printed.
      if (team == 0 || TeamSlotDivision(team) != d) continue;
      // Clinched is worked out just for the first printed club, as the test stops early for the
      // others.
      WriteTeamLine(text, f, team, first && Clinched(f, d, team), rules.RulesYear);
      first = false;
    }
  }
  return text.Lines();
}

}  // namespace

// Turns the stored path of a regular season into an existing folder below the seasons folder, or
// gives nothing. Blank text, a path that cannot be resolved, one that leads elsewhere and one that
// is no directory all end the same way, and the caller tells the user.
std::optional<fs::path> RegularSeasonFolder(std::string_view storedPath, const fs::path& seasonsFolder) {
  const std::string_view trimmed = TrimBlanks(storedPath);
  if (trimmed.empty() || seasonsFolder.empty()) return std::nullopt;
  fs::path folder(trimmed);
  // A relative path is meant from the seasons folder; without this step it would be resolved from
  // the working directory.
  if (folder.is_relative()) folder = seasonsFolder / folder;
  std::error_code error;
  // Both paths are resolved before they are compared, because lexically_relative looks only at the
  // text. The error code form reports a failure here instead of throwing.
  const fs::path resolved = fs::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  const fs::path seasons = fs::weakly_canonical(seasonsFolder, error);
  if (error) return std::nullopt;
  // Strictly below the seasons folder, whatever "..", links or trailing
  // separators the stored text holds.
  const fs::path relative = resolved.lexically_relative(seasons);
  // Stored text such as "abc/.." resolves to the seasons folder itself and gives ".", while
  // "../abc" gives a path that begins with ".."; both are refused. An empty result means the two
  // paths have no common base.
  if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
  if (!fs::is_directory(resolved, error)) return std::nullopt;
  return resolved;
}

std::optional<Report> BuildStandings(const ProgramState& state, const League& league, Prompt& prompt) {
  const LeagueRulesRecord& rules = league.rules;
  fs::path folder = state.setup.LeagueFolder;
  // Only the folder changes for a playoff league. The league name, the rules year and the title
  // still come from the loaded playoff rules.
  if (rules.IsPlayoffFolder == kPlayoffLeague) {
    const auto regular = RegularSeasonFolder(rules.PlayoffSourceFolder, state.folders.seasons);
    if (!regular) {
      prompt.Inform("The regular season of this playoff league (\"" +
                        std::string(TrimBlanks(rules.PlayoffSourceFolder)) + "\") is not a league folder in " +
                        state.folders.seasons.string() + ", so no standings can be shown.",
                    kStandingsMessageTitle);
      return std::nullopt;
    }
    folder = *regular;
  }
  try {
    const StandingsFigures figures = ReadFigures(folder, rules.RulesYear);
    // A problem noted by the ranking is told to the user but does not stop the report, which is
    // written with what could be ranked.
    if (!figures.ranking.ReadProblem.empty()) prompt.Inform(figures.ranking.ReadProblem, kStandingsMessageTitle);
    Report report;
    report.kind = kStandingsKind;
    report.lines = WriteStandings(figures, rules);
    return report;
  } catch (const FileError& e) {
    prompt.Inform("The standings could not be made.\n" + std::string(e.what()), kStandingsMessageTitle);
    return std::nullopt;
  }
}

}  // namespace fb

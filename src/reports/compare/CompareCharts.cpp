/*
 * Turns the teams' season records into comparison tables, rankings and a plain text report.
 * LoadCompareTeams picks the teams; BuildCompareChart makes one row of ready-formatted text per
 * team and a league row from those texts. The rankings work from the numbers instead: FiguresOf
 * selects a team's own or its opponents' figures, KeyValue derives one figure from them, and
 * RankCompareTeams sorts a list of positions, never the teams themselves. BuildCompareCharts joins
 * title, table and leader lists. Column order ties the header arrays, the row builders and the
 * league builders together, and key numbers do the same for the rankings, so these have to change
 * together.
 */
#include "reports/compare/CompareCharts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "reports/league/StandingsReportFiles.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

constexpr std::size_t kCompareCityWidth = 15;
constexpr std::size_t kCompareSeason = kSeasonElement;
// Red-zone pairs of TeamMiscRecord: trips, touchdowns and field goals of the
// team, then of its opponents, each a season and game pair.
constexpr std::size_t kRedZoneTrips = 0;
constexpr std::size_t kRedZoneTouchdowns = 2;
constexpr std::size_t kRedZoneFieldGoals = 4;
// The opponents' half begins three pairs on, so their touchdown pair starts at 6 + 2 = 8.
constexpr std::size_t kRedZoneOpponents = 6;

// The wholes are counts, so the test catches zero and a team without attempts shows 0 instead of
// dividing by it.
double CompareRatio(double part, double whole) { return whole < 1 && whole > -1 ? 0 : part / whole; }
double PerGame(double value, int games) { return games > 0 ? value / games : 0; }

// The figures of one side of a team's record: its own, or its opponents'.
struct CompareSideFigures {
  // passYards is gross, before sack yards are taken off. For the defence every field holds what
  // opponents did, so `points` are points allowed and `interceptions` are those the opponents
  // threw.
  int points = 0, rushAttempts = 0, rushYards = 0, rushTouchdowns = 0, passAttempts = 0, completions = 0, passYards = 0,
      sackYards = 0, passTouchdowns = 0, interceptions = 0, sacked = 0, turnovers = 0, firstDowns = 0,
      thirdConverted = 0, thirdPlayed = 0, fumbles = 0, penalties = 0, redZoneTrips = 0, redZoneTouchdowns = 0,
      redZoneFieldGoals = 0;
  int NetPassing() const { return passYards - sackYards; }
  // Sacks are added because they are not part of the pass attempts: 30 runs, 35 passes and 3 sacks
  // make 68 plays.
  int Plays() const { return rushAttempts + passAttempts + sacked; }
};

// Only Defense reads the opponents' totals; any other kind reads the team's own.
CompareSideFigures FiguresOf(const CompareTeam& t, CompareChartKind kind) {
  const TeamRecord& r = t.team;
  const bool own = kind != CompareChartKind::Defense;
  const auto pick = [&r, own](TeamTotal mine, TeamTotal theirs) { return r.Total(own ? mine : theirs); };
  CompareSideFigures f;
  f.points = pick(TeamTotal::kPointsScored, TeamTotal::kPointsAllowed);
  f.rushAttempts = pick(TeamTotal::kRushingAttempts, TeamTotal::kOpponentRushingAttempts);
  f.rushYards = pick(TeamTotal::kRushingYards, TeamTotal::kOpponentRushingYards);
  f.rushTouchdowns = pick(TeamTotal::kRushingTouchdowns, TeamTotal::kOpponentRushingTouchdowns);
  f.passAttempts = pick(TeamTotal::kPassAttempts, TeamTotal::kOpponentPassAttempts);
  f.completions = pick(TeamTotal::kCompletions, TeamTotal::kOpponentCompletions);
  f.passYards = pick(TeamTotal::kPassingYards, TeamTotal::kOpponentPassingYards);
  f.sackYards = pick(TeamTotal::kSackYardsLost, TeamTotal::kOpponentSackYardsLost);
  f.passTouchdowns = pick(TeamTotal::kTouchdownPasses, TeamTotal::kOpponentTouchdownPasses);
  f.interceptions = pick(TeamTotal::kInterceptionsThrown, TeamTotal::kOpponentInterceptionsThrown);
  f.sacked = pick(TeamTotal::kTimesSacked, TeamTotal::kOpponentTimesSacked);
  f.turnovers = pick(TeamTotal::kTurnovers, TeamTotal::kOpponentTurnovers);
  f.firstDowns = pick(TeamTotal::kFirstDowns, TeamTotal::kOpponentFirstDowns);
  f.thirdConverted = pick(TeamTotal::kThirdDownsConverted, TeamTotal::kOpponentThirdDownsConverted);
  f.thirdPlayed = pick(TeamTotal::kThirdDownsPlayed, TeamTotal::kOpponentThirdDownsPlayed);
  f.fumbles = pick(TeamTotal::kFumbles, TeamTotal::kOpponentFumbles);
  f.penalties = pick(TeamTotal::kPenalties, TeamTotal::kOpponentPenalties);
  // Moves all three red-zone reads to the opponents' half at once; kCompareSeason then picks the
  // season element of each pair.
  const std::size_t base = own ? 0 : kRedZoneOpponents;
  const auto& redZone = t.misc.bytePairs615;
  f.redZoneTrips = redZone[base + kRedZoneTrips + kCompareSeason];
  f.redZoneTouchdowns = redZone[base + kRedZoneTouchdowns + kCompareSeason];
  f.redZoneFieldGoals = redZone[base + kRedZoneFieldGoals + kCompareSeason];
  return f;
}

// Exactly 15 characters, cut or padded, so that the columns after it line up in fixed-width lines.
std::string CompareCity(const CompareTeam& t) {
  std::string city = t.team.city.substr(0, kCompareCityWidth);
  city.resize(kCompareCityWidth, ' ');
  return city;
}

std::string Decimal(double value, std::string_view mask) { return FormatMask(value, mask); }

// Games of the loaded teams, each game counted once: a half shows.
std::string HalfText(long long twice) {
  // Takes the sum of all teams' games, in which a game between two listed teams counts twice: 32
  // gives "16", 33 gives "16.5".
  return twice % 2 == 0 ? PlainNumber(twice / 2) : PlainNumber(twice / 2) + ".5";
}

// The positions must match the cells of ScrimmageRow and the column numbers in ScrimmageLeague.
// BuildCompareChart fills in the first header; the last stays empty and gets no width on the
// screen. Leading blanks are only for looks, since width lookups trim them.
constexpr std::array<std::string_view, 28> kScrimmageHeaders = {
    "",      "  G",     "   Pts", "  Avg",  "  Run",  "  Yards", "  Avg", "  TD", "Pass",  " Cmp",
    "    %", "  Yards", "  Avg",  "  TD",   "    %",  "   Int",  "    %", "  Sk", "    %", "  Rate",
    "   To", "   FD",   "    3%", "   R/G", "   P/G", "   Tot",  "Play",  ""};
// The same bond holds with SpecialRow and SpecialLeague, which expects averages in columns 4, 7
// and 10 and percentages in 13 and 16.
constexpr std::array<std::string_view, 17> kSpecialHeaders = {"Special", "  G",   " KR",  " Yards", "  Avg", " PR",
                                                              " Yards",  "  Avg", " PT",  " Yards", "  Avg", " XPM",
                                                              "  XPA",   "    %", " FGM", " FGA",   "    %"};

// Builds the 28 cells in header order. Yards and average per pass are net of sacks, while the
// rating takes the gross yards. The sack percentage divides by attempts plus sacks, since a sack
// is no attempt: 3 sacks with 35 attempts give 100 * 3 / 38 = 7.9.
std::vector<std::string> ScrimmageRow(const CompareTeam& t, CompareChartKind kind) {
  const CompareSideFigures f = FiguresOf(t, kind);
  const int g = t.games;
  const int net = f.NetPassing();
  const int pa = f.passAttempts;
  return {CompareCity(t),
          PlainNumber(g),
          PlainNumber(f.points),
          Decimal(PerGame(f.points, g), "##0.0"),
          PlainNumber(f.rushAttempts),
          PlainNumber(f.rushYards),
          Decimal(CompareRatio(f.rushYards, f.rushAttempts), "#0.0"),
          PlainNumber(f.rushTouchdowns),
          PlainNumber(pa),
          PlainNumber(f.completions),
          Decimal(100 * CompareRatio(f.completions, pa), "#0.0"),
          PlainNumber(net),
          Decimal(CompareRatio(net, pa), "#0.0"),
          PlainNumber(f.passTouchdowns),
          Decimal(100 * CompareRatio(f.passTouchdowns, pa), "#0.0"),
          PlainNumber(f.interceptions),
          Decimal(100 * CompareRatio(f.interceptions, pa), "#0.0"),
          PlainNumber(f.sacked),
          Decimal(100 * CompareRatio(f.sacked, pa + f.sacked), "#0.0"),
          Decimal(TeamPassRate(pa, f.completions, f.passYards, f.passTouchdowns, f.interceptions), "##0.0"),
          PlainNumber(f.turnovers),
          Decimal(PerGame(f.firstDowns, g), "#0.0"),
          Decimal(100 * CompareRatio(f.thirdConverted, f.thirdPlayed), "##0.0"),
          Decimal(PerGame(f.rushYards, g), "##0.0"),
          Decimal(PerGame(net, g), "##0.0"),
          Decimal(PerGame(f.rushYards + net, g), "##0.0"),
          Decimal(CompareRatio(f.rushYards + net, f.Plays()), "#0.0"),
          ""};
}

// Adds up the count columns from the row texts and works the rates out anew from the sums. `teams`
// and `rows` must cover the same teams, though their order does not matter, and must not be empty,
// because the means divide by the number of teams.
std::vector<std::string> ScrimmageLeague(const std::vector<CompareTeam>& teams, CompareChartKind kind,
                                         const GridCellRows& rows) {
  std::array<double, 28> T{};
  for (const auto& row : rows)
    for (std::size_t c = 1; c < T.size(); ++c) T[c] += std::atof(row[c].c_str());
  // Columns 21 and 22 hold a rate and a percentage, which cannot be added up, so the counts behind
  // them are summed from the records.
  double firstDowns = 0, thirdConverted = 0, thirdPlayed = 0;
  for (const CompareTeam& t : teams) {
    const CompareSideFigures f = FiguresOf(t, kind);
    firstDowns += f.firstDowns;
    thirdConverted += f.thirdConverted;
    thirdPlayed += f.thirdPlayed;
  }
  const double n = static_cast<double>(teams.size());
  std::vector<std::string> league(T.size());
  league[0] = "League";
  league[1] = HalfText(std::llround(T[1]));
  // These columns are plain counts; the league shows their mean per team.
  for (std::size_t c : {2, 4, 5, 8, 9, 11, 13, 15, 17, 20}) league[c] = Decimal(T[c] / n, "##0.0");
  league[7] = Decimal(T[7] / n, "###.0");
  // Also a mean per team. The rates that follow are taken from the sums, not averaged over the
  // teams: 10 of 20 and 30 of 40 completions give 40 of 60, or 66.7, where the mean of 50 and 75
  // would be 62.5.
  league[3] = Decimal(CompareRatio(T[2], T[1]), "#0.0");
  league[6] = Decimal(CompareRatio(T[5], T[4]), "#0.0");
  league[10] = Decimal(100 * CompareRatio(T[9], T[8]), "##0.0");
  league[12] = Decimal(CompareRatio(T[11], T[8]), "###.0");
  league[14] = Decimal(100 * CompareRatio(T[13], T[8]), "###.0");
  league[16] = Decimal(100 * CompareRatio(T[15], T[8]), "###.0");
  league[18] = Decimal(100 * CompareRatio(T[17], T[8] + T[17]), "###.0");
  league[19] = Decimal(TeamPassRate(static_cast<int>(T[8]), static_cast<int>(T[9]), static_cast<int>(T[11]),
                                    static_cast<int>(T[13]), static_cast<int>(T[15])),
                       "##0.0");
  // T[1] counts each team's games, so this and the other per-game columns are per team and game,
  // comparable with the rows above.
  league[21] = Decimal(CompareRatio(firstDowns, T[1]), "##0.0");
  league[22] = Decimal(100 * CompareRatio(thirdConverted, thirdPlayed), "###.0");
  league[23] = Decimal(CompareRatio(T[5], T[1]), "##0.0");
  league[24] = Decimal(CompareRatio(T[11], T[1]), "##0.0");
  league[25] = Decimal(CompareRatio(T[5] + T[11], T[1]), "##0.0");
  league[26] = Decimal(CompareRatio(T[5] + T[11], T[4] + T[8] + T[17]), "#0.0");
  return league;
}

// Reads the team's own totals straight from the record; there is no opponents' side to this chart.
std::vector<std::string> SpecialRow(const CompareTeam& t) {
  const TeamRecord& r = t.team;
  const auto whole = [&r](TeamTotal k) { return PlainNumber(r.Total(k)); };
  return {CompareCity(t),
          PlainNumber(t.games),
          whole(TeamTotal::kKickReturns),
          whole(TeamTotal::kKickReturnYards),
          Decimal(CompareRatio(r.Total(TeamTotal::kKickReturnYards), r.Total(TeamTotal::kKickReturns)), "##0.0"),
          whole(TeamTotal::kPuntReturns),
          whole(TeamTotal::kPuntReturnYards),
          Decimal(CompareRatio(r.Total(TeamTotal::kPuntReturnYards), r.Total(TeamTotal::kPuntReturns)), "##0.0"),
          whole(TeamTotal::kPunts),
          whole(TeamTotal::kPuntingYards),
          Decimal(CompareRatio(r.Total(TeamTotal::kPuntingYards), r.Total(TeamTotal::kPunts)), "##0.0"),
          whole(TeamTotal::kExtraPointsMade),
          whole(TeamTotal::kExtraPointsAttempted),
          Decimal(100 * CompareRatio(r.Total(TeamTotal::kExtraPointsMade), r.Total(TeamTotal::kExtraPointsAttempted)), "##0.0"),
          whole(TeamTotal::kFieldGoalsMade),
          whole(TeamTotal::kFieldGoalsAttempted),
          Decimal(100 * CompareRatio(r.Total(TeamTotal::kFieldGoalsMade), r.Total(TeamTotal::kFieldGoalsAttempted)), "##0.0")};
}

// `teams` is the divisor of the means and must not be 0; BuildCompareChart calls this only when
// there are teams.
std::vector<std::string> SpecialLeague(const GridCellRows& rows, std::size_t teams) {
  std::array<double, 17> T{};
  for (const auto& row : rows)
    for (std::size_t c = 1; c < T.size(); ++c) T[c] += std::atof(row[c].c_str());
  std::vector<std::string> league(T.size());
  league[0] = "League";
  league[1] = HalfText(std::llround(T[1]));
  for (std::size_t c = 2; c < T.size(); ++c) {
    // The mean per team stands for count columns; the two tests below replace it in the rate
    // columns.
    double value = T[c] / static_cast<double>(teams);
    // An average has its yards one column to the left and its count two to the left: column 4 is
    // T[3] / T[2].
    if (c == 4 || c == 7 || c == 10) value = CompareRatio(T[c - 1], T[c - 2]);
    // Here the order is made, then attempted, so the quotient is turned round: column 13 is T[11]
    // / T[12].
    if (c == 13 || c == 16) value = 100 * CompareRatio(T[c - 2], T[c - 1]);
    league[c] = Decimal(value, "##0.0");
  }
  return league;
}

// Brings a padded header such as "  Yards" to "YARDS" for the width lookups. The cast to unsigned
// char matters because toupper is undefined for negative values.
std::string UpperTrim(std::string_view header) {
  std::string text(TrimBlanks(header));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Width in characters for the text report. Columns are known by header alone, so those sharing a
// name share a width; some names differ by kind, as "%" takes 7 for the defence and 5 for the
// offence. The first column is not sized here but by a tab stop.
int CompareReportWidth(CompareChartKind kind, std::string_view header) {
  const std::string h = UpperTrim(header);
  if (kind == CompareChartKind::Special) return h == "%" || h == "YARDS" ? 6 : 5;
  if (h == "TD") return 3;
  if (h == "INT") return 4;
  if (h == "YARDS" || h == "RATE") return 6;
  if (h == "R/G" || h == "P/G" || h == "TOT") return 7;
  if (kind == CompareChartKind::Offense && h == "TO") return 3;
  if (kind == CompareChartKind::Defense && h == "%") return 7;
  return 5;
}

// Right-aligned in `width`; a longer text keeps its last characters.
std::string CompareField(std::string_view text, int width) {
  // "1234.5" in a width of 5 becomes "234.5". For padded headers this only drops leading blanks: "
  // Yards" in 6 becomes " Yards".
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace

// Returns the teams in slot order, limited to the chosen divisions and to teams that have played,
// so `games` is at least 1 in every entry.
std::vector<CompareTeam> LoadCompareTeams(const std::filesystem::path& leagueFolder, const TeamCityTable& cities,
                                          const CompareDivisionChoice& chosen) {
  std::vector<CompareTeam> teams;
  std::vector<TeamRecord> records;
  std::vector<TeamMiscRecord> miscs;
  try {
    records = ReadReportTeamRecords(leagueFolder);
    miscs = ReadReportTeamMiscRecords(leagueFolder);
  } catch (const FileError&) {
    // A file that cannot be read gives the same empty list as a league without games.
    return teams;
  }
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    // A slot without a city name holds no team to compare.
    if (TrimRightBlanks(cities[slot]).empty()) continue;
    // Entry 0 of the choice stands for all divisions; otherwise the entry of the slot's own
    // division decides.
    if (!chosen[0] && !chosen[static_cast<std::size_t>(TeamSlotDivision(slot))]) continue;
    const auto at = static_cast<std::size_t>(slot);
    // Slots only rise, so once one lies past the records the later ones do too. A short list of
    // misc records is milder: the team stays, with an empty record.
    if (at >= records.size()) break;
    CompareTeam team{slot, records[at], at < miscs.size() ? miscs[at] : TeamMiscRecord{}, 0};
    team.games = team.team.won + team.team.lost + team.team.tied;
    if (team.games > 0) teams.push_back(std::move(team));
  }
  return teams;
}

// Setting entry 0 is enough, since it overrides the separate divisions.
std::vector<CompareTeam> LoadAllCompareTeams(const std::filesystem::path& leagueFolder, const TeamCityTable& cities) {
  CompareDivisionChoice all{};
  all[0] = true;
  return LoadCompareTeams(leagueFolder, cities, all);
}

// With no teams the headers are still set, but `league` stays empty, because both league builders
// divide by the number of teams.
CompareChart BuildCompareChart(CompareChartKind kind, const std::vector<CompareTeam>& teams) {
  CompareChart chart;
  chart.kind = kind;
  if (kind == CompareChartKind::Special) {
    chart.headers.assign(kSpecialHeaders.begin(), kSpecialHeaders.end());
    for (const CompareTeam& t : teams) chart.rows.push_back(SpecialRow(t));
    if (!teams.empty()) chart.league = SpecialLeague(chart.rows, teams.size());
    return chart;
  }
  chart.headers.assign(kScrimmageHeaders.begin(), kScrimmageHeaders.end());
  chart.headers[0] = kind == CompareChartKind::Offense ? "Offense" : "Defense";
  for (const CompareTeam& t : teams) chart.rows.push_back(ScrimmageRow(t, kind));
  if (!teams.empty()) chart.league = ScrimmageLeague(teams, kind, chart.rows);
  return chart;
}

// Width on the screen, a table separate from CompareReportWidth; a new header needs a look at
// both. Names not listed fall to 525, among them "%" and "CMP".
int CompareColumnTwips(CompareChartKind kind, std::string_view header) {
  const std::string h = UpperTrim(header);
  if (h == "OFFENSE" || h == "DEFENSE" || h == "SPECIAL") return 1200;
  if (h == "G") return 400;
  if (kind == CompareChartKind::Special && (h == "PR" || h == "PT")) return 400;
  if (h == "TD" || h == "INT" || h == "SK" || h == "TO" || h == "PLAY" || h == "KR") return 450;
  if (h == "AVG") return 500;
  if (h == "PTS" || h == "FD" || h == "3%") return 550;
  if (h == "R/G" || h == "P/G" || h == "TOT" || h == "RATE") return 600;
  if (h == "YARDS") return kind == CompareChartKind::Special ? 600 : 650;
  // Gives the unnamed last column of the scrimmage charts no width.
  if (h.empty()) return 0;
  return 525;
}

// The first click on a column sorts upwards, a second downwards, a third upwards again, and
// another column starts upwards. A column out of range leaves rows and memory alone. The league
// row is not among `rows`, so it takes no part in the sort.
void CompareHeaderSort::Click(CompareChart& chart, int column) {
  if (column < 0 || column >= static_cast<int>(chart.headers.size())) return;
  const bool descending = column == lastColumn && lastOrder == 1;
  lastOrder = descending ? 2 : 1;
  lastColumn = column;
  SortRowsByColumn(chart.rows, column, descending);
}

// Ranks by yards per play, sacks included. `order` goes in as positions into `teams`, each of
// which must be valid, and comes back sorted; equal teams keep the order they came with.
std::vector<std::string> CompareStatsLines(CompareChartKind kind, const std::vector<CompareTeam>& teams,
                                           std::vector<int>& order) {
  std::vector<double> perPlay(teams.size());
  std::vector<bool> played(teams.size());
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const CompareSideFigures f = FiguresOf(teams[i], kind);
    // Guards the division below and marks teams whose 0 means no plays at all.
    played[i] = f.Plays() > 0;
    perPlay[i] = played[i] ? static_cast<double>(f.rushYards + f.NetPassing()) / f.Plays() : 0;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const auto x = static_cast<std::size_t>(a);
    const auto y = static_cast<std::size_t>(b);
    if (kind == CompareChartKind::Offense) return perPlay[x] > perPlay[y];
    // With the fewest yards first, a team without plays would lead on its 0, so teams that have
    // played go ahead of it.
    if (played[x] != played[y]) return static_cast<bool>(played[x]);
    return perPlay[x] < perPlay[y];
  });
  std::vector<std::string> lines;
  int rank = 0;
  for (const int position : order) {
    // The rank is counted before the test below, so a team left out leaves a gap: if the third has
    // no yards per play, the lines read 1, 2, 4.
    ++rank;
    const auto at = static_cast<std::size_t>(position);
    if (!(perPlay[at] > 0)) continue;
    const CompareTeam& t = teams[at];
    const CompareSideFigures f = FiguresOf(t, kind);
    FixedColumnText line;
    // The fields make 46 characters: rank 3, blank 1, city 15, then 7, 7, 7 and 6.
    line.RightAligned(3, PlainNumber(rank)).Text(" ").Text(CompareCity(t));
    line.RightAligned(7, Decimal(PerGame(f.rushYards, t.games), "##0.0"));
    line.RightAligned(7, Decimal(PerGame(f.NetPassing(), t.games), "##0.0"));
    line.RightAligned(7, Decimal(PerGame(f.rushYards + f.NetPassing(), t.games), "##0.0"));
    line.RightAligned(6, Decimal(perPlay[at], "#0.0"));
    lines.push_back(line.Buffer());
  }
  return lines;
}

namespace {

// A name's position is the key number used by KeyValue, LargerFirst and the ranking. The report
// prints the keys three to a row, so inserting or moving one shifts all of that.
constexpr std::array<std::string_view, kCompareKeyCount> kCompareKeyNames = {"Net Yards",
                                                                             "Net Yards/Game",
                                                                             "Points",
                                                                             "Points/Game",
                                                                             "Rushing Attempts",
                                                                             "Rushing Yards",
                                                                             "Rushing Yards/Game",
                                                                             "Rushing Touchdowns",
                                                                             "Rushing Average",
                                                                             "Rushing Touchdown%",
                                                                             "Pass Attempts",
                                                                             "Pass Completions",
                                                                             "Passing Yards",
                                                                             "Pass Yards/Game",
                                                                             "Passing Int's",
                                                                             "Passing TD's",
                                                                             "Yards/Pass Attempt",
                                                                             "Yards/Completion",
                                                                             "Passing Comp%",
                                                                             "Passing Int%",
                                                                             "Passing TD%",
                                                                             "Times Sacked",
                                                                             "Sack%",
                                                                             "Passing Rating",
                                                                             "First Downs",
                                                                             "Fumbles",
                                                                             "Penalties",
                                                                             "Turnovers",
                                                                             "Red Zone Score%",
                                                                             "Red Zone TD%"};

constexpr int kSackKey = 21;

// `whole` picks the number format and the field width in the ranking lines.
struct CompareKeyValue {
  double value = 0;
  bool whole = true;
  // Sorted after every team that has the figure, whatever the direction.
  bool last = false;
};

// Where a case gives only a value, `whole` stays true and `last` false. Keys 12 and 13 use net
// passing yards, while 16 and 17 divide the gross yards.
CompareKeyValue KeyValue(CompareChartKind kind, int key, const CompareTeam& t) {
  const CompareSideFigures f = FiguresOf(t, kind);
  const int g = t.games;
  const int net = f.NetPassing();
  const int pa = f.passAttempts;
  const bool offense = kind == CompareChartKind::Offense;
  switch (key) {
    case 0:
      return {static_cast<double>(f.rushYards + net)};
    case 1:
      return {PerGame(f.rushYards + net, g), false};
    case 2:
      return {static_cast<double>(f.points)};
    case 3:
      return {PerGame(f.points, g), false};
    case 4:
      return {static_cast<double>(f.rushAttempts)};
    case 5:
      return {static_cast<double>(f.rushYards)};
    case 6:
      return {PerGame(f.rushYards, g), false};
    case 7:
      return {static_cast<double>(f.rushTouchdowns)};
    case 8:
      return {CompareRatio(f.rushYards, f.rushAttempts), false};
    case 9:
      return {100 * CompareRatio(f.rushTouchdowns, f.rushAttempts), false};
    case 10:
      return {static_cast<double>(pa)};
    case 11:
      return {static_cast<double>(f.completions)};
    case 12:
      return {static_cast<double>(net)};
    case 13:
      return {PerGame(net, g), false};
    case 14:
      return {static_cast<double>(f.interceptions)};
    case 15:
      return {static_cast<double>(f.passTouchdowns)};
    case 16:
      return {CompareRatio(f.passYards, pa), false};
    case 17:
      return {CompareRatio(f.passYards, f.completions), false};
    case 18:
      return {100 * CompareRatio(f.completions, pa), false};
    case 19:
      // An offence that has not thrown would have 0% and, fewer being better, come first; `last`
      // sends it to the end. The sack percentage below does the same.
      return {100 * CompareRatio(f.interceptions, pa), false, offense && pa < 1};
    case 20:
      return {100 * CompareRatio(f.passTouchdowns, pa), false};
    case 21:
      return {static_cast<double>(f.sacked)};
    case 22:
      return {100 * CompareRatio(f.sacked, pa + f.sacked), false, offense && pa + f.sacked < 1};
    case 23:
      return {TeamPassRate(pa, f.completions, f.passYards, f.passTouchdowns, f.interceptions), false};
    case 24:
      return {static_cast<double>(f.firstDowns)};
    case 25:
      return {static_cast<double>(f.fumbles)};
    case 26:
      return {static_cast<double>(f.penalties)};
    case 27:
      return {static_cast<double>(f.turnovers)};
    case 28:
      // Counts trips that ended in either score: 20 trips with 10 touchdowns and 5 field goals
      // give 75.0 here and 50.0 for the next key.
      return {100 * CompareRatio(f.redZoneTouchdowns + f.redZoneFieldGoals, f.redZoneTrips), false};
    default:
      return {100 * CompareRatio(f.redZoneTouchdowns, f.redZoneTrips), false};
  }
}

// Whether the key ranks the larger value first in the view.
bool LargerFirst(CompareChartKind kind, int key) {
  // Keys where fewer is better for the offence: interceptions, sacks,
  // fumbles, penalties and turnovers.
  const bool offenseFewer = key == 14 || key == 19 || key == 21 || key == 22 || key == 25 || key == 26 || key == 27;
  // Thus points rank from the top for the offence and from the bottom for the defence, where they
  // are points allowed.
  if (kind == CompareChartKind::Offense) return !offenseFewer;
  // The defence ranks the reverse, except penalties: fewer drawn is better.
  return offenseFewer && key != 26;
}

}  // namespace

// The defence's key 21 counts sacks of its opponents, so it gets a name of its own. A key out of
// range gives an empty name.
std::string_view CompareKeyName(CompareChartKind kind, int key) {
  if (key < 0 || key >= kCompareKeyCount) return {};
  if (kind == CompareChartKind::Defense && key == kSackKey) return "Sacks";
  return kCompareKeyNames[static_cast<std::size_t>(key)];
}

// Sorts `order`, which must hold valid positions into `teams`, and writes one line for each. An
// unknown key or the Special kind gives no lines and leaves `order` untouched. Because the sort is
// stable, a caller reusing `order` for the next key has ties settled by the previous one.
std::vector<std::string> RankCompareTeams(CompareChartKind kind, int key, const std::vector<CompareTeam>& teams,
                                          std::vector<int>& order) {
  std::vector<std::string> lines;
  if (key < 0 || key >= kCompareKeyCount || kind == CompareChartKind::Special) return lines;
  std::vector<CompareKeyValue> values;
  for (const CompareTeam& t : teams) values.push_back(KeyValue(kind, key, t));
  const bool larger = LargerFirst(kind, key);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const CompareKeyValue& x = values[static_cast<std::size_t>(a)];
    const CompareKeyValue& y = values[static_cast<std::size_t>(b)];
    // When only one of the two is marked `last`, the other goes first, whichever way the values
    // are sorted.
    if (x.last != y.last) return y.last;
    return larger ? x.value > y.value : x.value < y.value;
  });
  int rank = 0;
  for (const int position : order) {
    const auto at = static_cast<std::size_t>(position);
    FixedColumnText line;
    // Two characters shorter than in the chart, to let three lists stand side by side.
    std::string city = teams[at].team.city.substr(0, 13);
    city.resize(13, ' ');
    // Ranks are plain positions: equal values still get successive numbers.
    line.RightAligned(3, PlainNumber(++rank)).Text(" ").Text(city);
    if (values[at].whole) {
      line.RightAligned(5, FormatNumber(values[at].value, "###0"));
    } else {
      line.RightAligned(6, Decimal(values[at].value, "##0.0"));
    }
    lines.push_back(line.Buffer());
  }
  return lines;
}

// Reads as much of a number as it can and ignores the rest: "12.5" gives 13, "12.49" gives 12,
// "abc" gives 0, and "99999" is read as 9999 and held at 255. A negative number gives 0.
int CompareCountOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  // Four digits are past any count a byte holds.
  int digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    if (++digits <= 4) value = value * 10 + (text[i] - '0');
  // One decimal is enough to round a half up; ".5" without a leading digit counts too and gives 1.
  if (i < text.size() && text[i] == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
    value += (text[i + 1] - '0') / 10.0;
  if (negative) return 0;
  return std::clamp(static_cast<int>(std::floor(value + 0.5)), 0, 255);
}

// The table comes from `chart`, which may hold a selection in any order, while the leader lists
// are ranked over `allTeams`.
std::vector<std::string> BuildCompareCharts(const CompareReportRequest& request, const CompareChart& chart,
                                            const std::vector<CompareTeam>& allTeams) {
  FixedColumnText out;
  const std::string_view label = request.kind == CompareChartKind::Offense   ? "Offense"
                                 : request.kind == CompareChartKind::Defense ? "Defense"
                                                                             : "Special Teams";
  out.Text(TrimBlanks(request.leagueName)).Text(" ").Text(label).End().End();
  if (allTeams.empty()) {
    out.Text("No games played.").End();
    return out.Lines();
  }
  // The requested number of rows is held between 0 and the rows there are, so indexing below stays
  // in range.
  const int rows = std::clamp(request.mainRows, 0, static_cast<int>(chart.rows.size()));
  // Writes headers and teams alike: the name, a tab to column 16, then each cell right-aligned in
  // its header's width. A row shorter than the headers is filled out with blanks.
  const auto writeRow = [&](const std::vector<std::string>& cells) {
    out.Text(cells.empty() ? std::string_view() : std::string_view(cells[0])).Tab(16);
    for (std::size_t c = 1; c < chart.headers.size(); ++c)
      out.Text(
          CompareField(c < cells.size() ? cells[c] : std::string(), CompareReportWidth(chart.kind, chart.headers[c])));
    out.End();
  };
  writeRow(chart.headers);
  for (int r = 0; r < rows; ++r) writeRow(chart.rows[static_cast<std::size_t>(r)]);
  out.End();

  const int leaders = std::clamp(request.leaderRows, 0, static_cast<int>(allTeams.size()));
  if (leaders == 0 || request.kind == CompareChartKind::Special) return out.Lines();
  std::vector<std::vector<std::string>> leaderLines;
  // One `order` serves all keys in turn, so teams tied in one list stand as in the list before it.
  // Starting afresh for each key would change the lists.
  std::vector<int> order(allTeams.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (int key = 0; key < kCompareKeyCount; ++key) {
    std::vector<std::string> ranked = RankCompareTeams(request.kind, key, allTeams, order);
    // This only ever cuts: there is one line per team, and `leaders` is at most the number of
    // teams.
    ranked.resize(static_cast<std::size_t>(leaders));
    leaderLines.push_back(std::move(ranked));
  }
  // Puts three lists side by side. It reads key + 2, so the number of keys must be a multiple of
  // three.
  for (int key = 0; key < kCompareKeyCount; key += 3) {
    std::string third(CompareKeyName(request.kind, key + 2));
    third.resize(25, ' ');
    // Each heading begins three characters to the right of the lines under it: 5 against 2, 28 + 5
    // against 30, and 57 + 5 against 59.
    out.Blanks(5).Text(CompareKeyName(request.kind, key)).Tab(28).Blanks(5).Text(CompareKeyName(request.kind, key + 1));
    out.Tab(57).Blanks(5).Text(third).End();
    for (int j = 0; j < leaders; ++j) {
      const auto row = static_cast<std::size_t>(j);
      out.Blanks(2).Text(leaderLines[static_cast<std::size_t>(key)][row]);
      out.Tab(30).Text(leaderLines[static_cast<std::size_t>(key + 1)][row]);
      out.Tab(59).Text(leaderLines[static_cast<std::size_t>(key + 2)][row]).End();
    }
    out.End().End();
  }
  return out.Lines();
}

}  // namespace fb

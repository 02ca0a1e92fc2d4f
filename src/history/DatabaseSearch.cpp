/*
 * Builds the player database grid from the user's choices. The columns are laid out first, then
 * each entry runs through the filters, and an entry that passes all of them becomes one row whose
 * cells follow the column order exactly. Widths are then scaled, rows sorted on the report's key
 * column and numbered, and helper columns hidden. The last column holds the entry's 1-based place
 * in the database, which ties a sorted row back to its player. Building the grid can change the
 * entries themselves: catch ratings, negative salaries and whatever a report corrects.
 */
#include "history/DatabaseSearch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "history/DatabaseReports.h"
#include "history/GridOrder.h"
#include "history/SearchBoxes.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"
#include "store/TeamList.h"

namespace fb {

// The position choice is an index into this list. Its text in capitals is looked up in
// MakePositionFilter, so a text changed here must be changed there too.
const std::array<std::string_view, 28> kDatabasePositions = {"All Players",
                                                             "Offensive Players",
                                                             "Offensive Linemen",
                                                             "Skill Players",
                                                             "QB",
                                                             "RB",
                                                             "WR",
                                                             "TE",
                                                             "HB",
                                                             "G",
                                                             "T",
                                                             "C",
                                                             "Defensive Players",
                                                             "Defensive Linemen",
                                                             "Linebackers",
                                                             "Defensive Backs",
                                                             "DT",
                                                             "DE",
                                                             "ILB",
                                                             "OLB",
                                                             "CB",
                                                             "S",
                                                             "K",
                                                             "P",
                                                             "KR",
                                                             "PR",
                                                             "Long Snappers",
                                                             "Holders"};

// Without rows the scan skips CorrectCatchRating altogether.
const std::span<const CatchRatingCorrection> kCatchRatingCorrections{};

namespace {

// Column widths are set for a grid this wide and scaled to the real one: at a grid width of 6690
// the factor is 0.5 and the name column goes from 2000 to 1000.
constexpr double kReferenceGridWidth = 13380;
constexpr int kDatabaseSearchNameWidth = 20;
constexpr int kFirstYear = 1870;
constexpr int kLastYear = 2100;
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Column widths before scaling.
constexpr int kDatabaseSearchRowNumberWidth = 500;
constexpr int kNameColumnWidth = 2000;
constexpr int kTeamColumnWidth = 550;
constexpr int kOptionWidth = 500;
constexpr int kValueWidth = 1050;
constexpr int kRosterSpacerWidth = 150;

constexpr std::string_view kPosHeader = "Pos";
constexpr std::string_view kAgeHeader = " Age";
constexpr std::string_view kFumbleHeader = " Fmb";
constexpr std::string_view kValueHeader = "       Value";
// Marks the column with the plain salary number. The heading is not blank, so the hiding step at
// the end finds it by this text and not as a blank column.
constexpr std::string_view kDatabaseSearchValueKeyHeader = "***";
constexpr std::string_view kRosterInfo = "ROSTER INFO";

// Which field a position choice reads, and the codes it keeps.
enum class PositionField { All, Offense, Defense, Special, DefenseNotEmpty, LongSnapper, Holder };

// The codes matter only for the offence, defence and special-teams fields; the other kinds decide
// from the record alone.
struct PositionFilter {
  PositionField field = PositionField::All;
  std::vector<std::string_view> codes;

  bool Keeps(const PlayerRecord& p) const {
    switch (field) {
      case PositionField::All:
        return true;
      case PositionField::Offense:
        // Position fields are padded on the right, so the padding is cut off before the
        // comparison.
        return Listed(TrimRightBlanks(std::string_view(p.offensePosition)));
      case PositionField::Defense:
        return Listed(TrimRightBlanks(std::string_view(p.defensePosition)));
      case PositionField::Special:
        return Listed(TrimRightBlanks(std::string_view(p.specialTeamsPosition)));
      case PositionField::DefenseNotEmpty:
        return !TrimRightBlanks(std::string_view(p.defensePosition)).empty();
      case PositionField::LongSnapper:
        return p.canLongSnap == 1;
      case PositionField::Holder:
        return p.canHold == 1;
    }
    return true;
  }

 private:
  // Whole codes are compared: a "QB-RB" player is kept only where "QB-RB" itself is listed, not
  // because "QB" is.
  bool Listed(std::string_view code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

// Turns a choice in capitals into a filter. Players with two positions are listed under both, so
// "QB-RB" is found by "QB" and by "RB", and a general code such as "OL" counts for centre, guard
// and tackle alike.
PositionFilter MakePositionFilter(std::string_view choice) {
  using F = PositionField;
  struct Row {
    std::string_view choice;
    F field;
    std::vector<std::string_view> codes;
  };
  static const std::vector<Row> kRows = {
      {"QB", F::Offense, {"QB", "QB-RB", "QB-WR"}},
      {"RB", F::Offense, {"RB", "QB-RB", "RB-WR", "HB"}},
      {"HB", F::Offense, {"HB"}},
      {"WR", F::Offense, {"WR", "RB-WR", "QB-WR", "TE-WR"}},
      {"TE", F::Offense, {"TE", "TE-WR", "HB"}},
      {"C", F::Offense, {"C", "C-G", "C-T", "OL"}},
      {"G", F::Offense, {"G", "C-G", "G-T", "OL"}},
      {"T", F::Offense, {"T", "G-T", "C-T", "OL"}},
      {"SKILL PLAYERS", F::Offense, {"RB", "WR", "TE", "RB-WR", "TE-WR", "QB-WR", "QB-RB", "HB"}},
      {"OFFENSIVE LINEMEN", F::Offense, {"G", "T", "C", "G-T", "C-G", "C-T", "OL"}},
      {"DEFENSIVE PLAYERS", F::DefenseNotEmpty, {}},
      {"DEFENSIVE LINEMEN", F::Defense, {"DE", "DL", "DT", "DE-LB"}},
      {"LINEBACKERS", F::Defense, {"OLB", "LB", "ILB", "DE-LB", "LB-S"}},
      {"DEFENSIVE BACKS", F::Defense, {"CB", "S", "DB", "LB-S"}},
      {"DT", F::Defense, {"DT", "DL"}},
      {"DE", F::Defense, {"DE", "DL", "DE-LB"}},
      {"OLB", F::Defense, {"OLB", "LB", "DE-LB"}},
      {"ILB", F::Defense, {"ILB", "LB"}},
      {"CB", F::Defense, {"CB", "DB"}},
      {"S", F::Defense, {"S", "DB", "LB-S"}},
      {"K", F::Special, {"K", "K-P"}},
      {"P", F::Special, {"P", "K-P"}},
      {"KR", F::Special, {"KR", "RET"}},
      {"PR", F::Special, {"PR", "RET"}},
      {"LONG SNAPPERS", F::LongSnapper, {}},
      {"HOLDERS", F::Holder, {}},
  };
  for (const Row& row : kRows)
    if (row.choice == choice) return {row.field, row.codes};
  // A choice without a row, such as "ALL PLAYERS", gets the default filter, which keeps everyone.
  return {};
}

// `ReportQualifier`: true when the entry has something to show.
bool Qualifies(std::string_view code, const PlayerStatLine& s, const PlayerRatingsRecord& r) {
  // More than 999 attempts also leaves the entry out, not just none.
  if (code == "RUSHING") return s.rushingAttempts != 0 && s.rushingAttempts <= 999;
  if (code == "RECEIVING") return s.receptions != 0;
  if (code == "RUSHING AND RECEIVING") return s.rushingAttempts + s.receptions != 0;
  if (code == "PASSING") return s.passAttempts != 0;
  if (code == "KICK RETURNS") return s.kickReturns != 0;
  if (code == "PUNT RETURNS") return s.puntReturns != 0;
  if (code == "DEFENSIVE STATISTICS") return s.tackles + s.sacks + s.stuffs + s.passesDeflected + s.hurries != 0;
  if (code == "SCORING")
    return s.fieldGoalsMade + s.extraPointsMade + s.twoPointConversions + s.rushingTouchdowns + s.receivingTouchdowns +
               s.interceptionReturnTouchdowns + s.fumbleReturnTouchdowns + s.kickReturnTouchdowns +
               s.puntReturnTouchdowns + s.safeties !=
           0;
  if (code == "KICKING") return s.fieldGoalsAttempted + s.extraPointsAttempted != 0;
  if (code == "PUNTING") return s.punts != 0;
  if (code == "INTERCEPTIONS") return s.interceptions != 0;
  // The total rating is not asked: one of the three part ratings above 0 is enough to be shown.
  if (code == "DEFENSIVE RATING") return r.runDefenseRating + r.passRushRating + r.passDefenseRating != 0;
  if (code == "BLOCKING RATING") return r.runBlockRating + r.passBlockRating != 0;
  // The expanded reports, skill ratings, roster info, blocking statistics and penalties have no
  // test and list every entry.
  return true;
}

// The points behind the scoring minimum. Two rushing touchdowns, one field goal and three extra
// points give 12 + 3 + 3 = 18, which reaches step 1 (10 points) but not step 2 (20).
int ScoringPoints(const PlayerStatLine& s) {
  const int touchdowns = s.rushingTouchdowns + s.receivingTouchdowns + s.interceptionReturnTouchdowns +
                         s.fumbleReturnTouchdowns + s.kickReturnTouchdowns + s.puntReturnTouchdowns;
  return 6 * touchdowns + 3 * s.fieldGoalsMade + s.extraPointsMade + 2 * s.twoPointConversions + 2 * s.safeties;
}

// `ReportMinimum`: true when the entry reaches step m of the report's
// minimum; reports without one keep everyone.
bool ReachesMinimum(std::string_view code, int m, const PlayerStatLine& s, const PlayerRatingsRecord& r) {
  // Step 0 means no minimum, and it must return early because the kicking formula would still ask
  // for 5 attempts at step 0.
  if (m == 0) return true;
  if (code == "PASSING") return s.passAttempts >= 50 * m;
  if (code == "RUSHING") return s.rushingAttempts >= 50 * m;
  if (code == "RECEIVING") return s.receptions >= 10 * m;
  if (code == "KICK RETURNS") return s.kickReturns >= 10 * m;
  if (code == "PUNT RETURNS") return s.puntReturns >= 10 * m;
  // Kicking starts one step higher than a plain multiple: step 1 asks for 10 attempts, step 2 for
  // 15.
  if (code == "KICKING") return s.fieldGoalsAttempted >= 5 * m + 5;
  if (code == "PUNTING") return s.punts >= 10 * m;
  if (code == "SCORING") return ScoringPoints(s) >= 10 * m;
  if (code == "INTERCEPTIONS") return s.interceptions >= m;
  // The average of the two block ratings counts, so 7 and 4 make 5.5 and reach step 5 but not step
  // 6.
  if (code == "BLOCKING RATING") return (r.runBlockRating + r.passBlockRating) / 2.0 >= m;
  if (code == "DEFENSIVE RATING") return r.totalDefenseRating >= m;
  return true;
}

// Reports that may carry the extra fumble column. The fumbles choice has no effect on the others.
bool FumbleReport(std::string_view code) {
  static constexpr std::array<std::string_view, 9> kReports = {
      "RUSHING",      "RECEIVING",        "RUSHING AND RECEIVING", "PASSING",         "KICK RETURNS",
      "PUNT RETURNS", "EXPANDED RUSHING", "EXPANDED RECEIVING",    "EXPANDED PASSING"};
  return std::find(kReports.begin(), kReports.end(), code) != kReports.end();
}

// The heading of the column to sort by, in the form Squeezed gives. "ROSTERINFO" is no report
// column: it matches the name column, whose heading is the report's own text, so that report sorts
// by name.
std::string_view SortKey(std::string_view code) {
  struct Key {
    std::string_view report, key;
  };
  static constexpr std::array<Key, 19> kKeys = {{{"RUSHING", "YDS"},
                                                 {"EXPANDED RUSHING", "YDS"},
                                                 {"RECEIVING", "REC"},
                                                 {"EXPANDED RECEIVING", "REC"},
                                                 {"PASSING", "RATE"},
                                                 {"EXPANDED PASSING", "RATE"},
                                                 {"KICK RETURNS", "AVG"},
                                                 {"PUNT RETURNS", "AVG"},
                                                 {"PUNTING", "AVG"},
                                                 {"INTERCEPTIONS", "INT"},
                                                 {"BLOCKING RATING", "TOT"},
                                                 {"DEFENSIVE RATING", "TOT"},
                                                 {"PENALTIES", "PEN"},
                                                 {"BLOCKING STATISTICS", "HOLES"},
                                                 {"KICKING", "FG%"},
                                                 {"SCORING", "PTS"},
                                                 {"DEFENSIVE STATISTICS", "TKL"},
                                                 {"EXPANDED DEFENSE", "TKL"},
                                                 {"ROSTER INFO", "ROSTERINFO"}}};
  for (const Key& k : kKeys)
    if (k.report == code) return k.key;
  // No key leaves the sort on column 0, the row number, as for "SKILL RATINGS".
  return {};
}

// A header with every blank taken out, in capitals: how widths and the sort
// key find their columns.
std::string Squeezed(std::string_view header) {
  // Headings carry leading blanks to place them over their cells, so "    Tot" must become "TOT"
  // before it can equal a key or a width name.
  std::string out;
  for (char c : header)
    if (c != ' ') out.push_back(c);
  return UpperAscii(out);
}

// Widths are in the unscaled units of the reference grid. "SPE" is the widest since its cell can
// hold a position and several marks, such as "KR LS HLD ST-3".
int WidthOf(std::string_view header) {
  const std::string h = Squeezed(header);
  if (h == "SPE") return 1100;
  if (h == "ROUTE") return 800;
  if (h == "FF" || h == "MT" || h == "SK" || h == "STF" || h == "TKL" || h == "BLZ") return 500;
  if (h == "LONG") return 530;
  if (h == "TD") return 450;
  return 600;
}

// Salaries are kept in thousands: 1500 reads "1,500,000". A salary of 0 is
// "0", not a bare ",000".
std::string SalaryText(std::int32_t thousands) {
  if (thousands <= 0) return "0";
  const std::string digits = std::to_string(thousands);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three. For 1500 that is
    // before the 5, giving "1,500", and the closing ",000" makes it "1,500,000"; 25 has no such
    // place and reads "25,000".
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  out += ",000";
  return out;
}

// The leading number of a year box, when it names a year the search knows.
bool YearBox(std::string_view text, double& year) {
  // The value is stored even when it is out of range, so callers must go by the result. An
  // out-of-range year switches its filter off and does not empty the grid.
  year = BoxValue(text);
  return year >= kFirstYear && year <= kLastYear;
}

// Compares without regard to case, for the letters a to z only. The name is trimmed but the typed
// text is not, so a blank typed in front has to match as well; "smi" finds "Smith,John".
bool NameStartsWith(std::string_view fullName, std::string_view typed) {
  const std::string_view name = TrimBlanks(fullName);
  // This check also keeps the loop below from reading past the end of a short name.
  if (name.size() < typed.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    char a = name[i], b = typed[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// Season, receptions and trimmed name must all agree before a rating is replaced. The entry in the
// database is changed, so the new rating outlasts this display. If several rows match, the last
// one stands.
void CorrectCatchRating(DatabaseEntry& entry, std::span<const CatchRatingCorrection> corrections) {
  for (const CatchRatingCorrection& c : corrections) {
    if (entry.SeasonYear() != c.seasonYear || entry.block.realSeason.receptions != c.receptions) continue;
    if (TrimBlanks(std::string_view(entry.block.player.fullName)) != c.fullName) continue;
    entry.block.ratings.receivingRating = c.catchRating;
  }
}

// Shows the first position that is not blank, in the order offence, defence, special teams. A
// player with none gets a single blank.
std::string PosText(const PlayerRecord& p) {
  std::string_view code = TrimRightBlanks(std::string_view(p.offensePosition));
  if (code.empty()) code = TrimRightBlanks(std::string_view(p.defensePosition));
  if (code.empty()) code = TrimRightBlanks(std::string_view(p.specialTeamsPosition));
  return " " + std::string(code);
}

// How the team list's choice narrows the scan.
struct DatabaseSearchTeamChoice {
  enum class Kind { All, Team, Division, FreeAgentsOnly } kind = Kind::All;
  int value = 0;  // the team number or the division

  bool Keeps(const DatabaseEntry& e) const {
    switch (kind) {
      case Kind::All:
        return true;
      case Kind::Team:
        return e.teamNumber == value;
      case Kind::Division:
        // Free agents are ruled out first, so TeamSlotDivision is asked only about entries that
        // have a team.
        return !e.FreeAgent() && TeamSlotDivision(e.teamNumber) == value;
      case Kind::FreeAgentsOnly:
        return e.FreeAgent();
    }
    return true;
  }
  // The free-agent box does not apply after a division or the agents' own
  // entry.
  bool FreeAgentBoxApplies() const { return kind == Kind::All || kind == Kind::Team; }
};

// The team list is read by position: first "all", then the n teams, then the divisions, then the
// free agents. With 28 teams, index 28 is the last team, 29 is division 1, and the index after the
// last division is the free agents' entry. Any other index means all.
DatabaseSearchTeamChoice MakeTeamChoice(const DatabaseChoices& choices) {
  const int n = static_cast<int>(choices.teamListEntries.size());
  const int k = choices.teamIndex;
  if (k >= 1 && k <= n)
    return {DatabaseSearchTeamChoice::Kind::Team, choices.teamListEntries[static_cast<std::size_t>(k - 1)]};
  if (k > n && k <= n + kDivisionCount) return {DatabaseSearchTeamChoice::Kind::Division, k - n};
  if (k == n + kDivisionCount + 1) return {DatabaseSearchTeamChoice::Kind::FreeAgentsOnly, 0};
  return {};
}

}  // namespace

// The entries are changed in place along the way, so the database cannot be const. It must hold at
// least as many entries as DatabasePlayerCount() says, because the scan indexes them without a
// check.
DatabaseDisplay DisplayDatabaseGrid(PlayerDatabase& database, const DatabaseChoices& choices,
                                    const std::vector<std::array<std::int32_t, 2>>& teamColors,
                                    std::span<const CatchRatingCorrection> catchCorrections) {
  DatabaseDisplay display;
  ReportGrid& grid = display.grid;
  // An index outside the list falls back to the first report, "Rushing".
  const std::size_t reportIndex =
      choices.reportIndex >= 0 && static_cast<std::size_t>(choices.reportIndex) < kDatabaseReports.size()
          ? static_cast<std::size_t>(choices.reportIndex)
          : 0;
  const std::string_view reportText = kDatabaseReports[reportIndex];
  const std::string code = UpperAscii(reportText);
  const bool rosterInfo = code == kRosterInfo;
  const int statsKind = choices.statsKind == 2 ? 2 : 1;

  const DatabaseSearchTeamChoice team = MakeTeamChoice(choices);
  display.headerBackground = kBlack;
  display.headerText = kWhite;
  // Only a single chosen team colours the header: its second colour goes behind the text and its
  // first is the text. A team number beyond the colour table keeps white on black.
  if (team.kind == DatabaseSearchTeamChoice::Kind::Team && team.value >= 0 &&
      static_cast<std::size_t>(team.value) < teamColors.size()) {
    const auto& colors = teamColors[static_cast<std::size_t>(team.value)];
    display.headerBackground = colors[1];
    display.headerText = colors[0];
  }

  // Roster Info has its own offence, defence and special-teams columns, so the "Pos" column is
  // dropped there whatever the choice says.
  const bool showPos = choices.position && !rosterInfo;
  const bool showFumbles = choices.fumbles && FumbleReport(code);
  // The order of columns from here on must be the order in which the scan pushes its cells; a
  // column added in one place needs its cell in the other, under the same condition.
  grid.AddColumn("", kDatabaseSearchRowNumberWidth);
  grid.AddColumn(std::string(reportText), kNameColumnWidth);
  grid.AddColumn("", kTeamColumnWidth);
  if (showPos) grid.AddColumn(std::string(kPosHeader), kOptionWidth);
  if (choices.age) grid.AddColumn(std::string(kAgeHeader), kOptionWidth);
  for (std::string& header : DatabaseReportHeaders(code)) {
    // The width is taken before the heading is moved into the grid, since the moved string can no
    // longer be relied on.
    const int width = WidthOf(header);
    grid.AddColumn(std::move(header), width);
  }
  if (showFumbles) grid.AddColumn(std::string(kFumbleHeader), WidthOf(kFumbleHeader));
  if (choices.value) {
    grid.AddColumn(std::string(kValueHeader), kValueWidth);
    // Taken before the column is added, when the count equals the index the new column will get.
    display.valueKeyColumn = grid.ColumnCount();
    grid.AddColumn(std::string(kDatabaseSearchValueKeyHeader), 0);
  }
  grid.AddColumn("", 0);  // `IndexColumn`
  // Every row must end up with this many cells; the check at the end of the scan holds it to that.
  const auto columns = static_cast<std::size_t>(grid.ColumnCount());

  // The filters run in their fixed order.
  const PositionFilter position = MakePositionFilter(UpperAscii(kDatabasePositions.at(
      choices.positionIndex >= 0 && static_cast<std::size_t>(choices.positionIndex) < kDatabasePositions.size()
          ? static_cast<std::size_t>(choices.positionIndex)
          : 0)));
  double firstYear = 0, lastYear = 0;
  const bool firstApplies = YearBox(choices.firstYear, firstYear);
  const bool lastApplies = YearBox(choices.lastYear, lastYear);
  const bool nameApplies = !TrimBlanks(choices.searchText).empty();
  const bool freeAgentBox = team.FreeAgentBoxApplies();

  for (int i = 1; i <= database.DatabasePlayerCount(); ++i) {
    DatabaseEntry& e = database.entries[static_cast<std::size_t>(i - 1)];
    // Runs ahead of the filters, so an entry is corrected even when this display leaves it out.
    if (!catchCorrections.empty()) CorrectCatchRating(e, catchCorrections);
    const PlayerRecord& p = e.block.player;
    if (!position.Keeps(p)) continue;
    // The chosen statistics set decides both filter tests and the fumble cell; ratings come from
    // the entry's block whichever set is chosen.
    const PlayerStatLine& s = e.Stats(statsKind);
    const PlayerRatingsRecord& r = e.block.ratings;
    if (!Qualifies(code, s, r)) continue;
    const int year = e.SeasonYear();
    if (firstApplies && firstYear > year) continue;
    if (lastApplies && lastYear < year) continue;
    if (nameApplies && !NameStartsWith(p.fullName, choices.searchText)) continue;
    if (!team.Keeps(e)) continue;
    // Free agents are left out unless their box is ticked, but only where the box applies; after
    // the free agents' own entry this test would otherwise drop every row.
    if (freeAgentBox && !choices.freeAgents && e.FreeAgent()) continue;
    if (!ReachesMinimum(code, choices.minimumIndex, s, r)) continue;

    // The row is made only after the last filter, so a rejected entry leaves nothing behind. The
    // reference holds until the next row is added.
    std::vector<std::string>& row = grid.rows.emplace_back();
    row.reserve(columns);
    row.push_back(std::to_string(grid.RowCount()));
    std::string name = p.fullName;
    // Short names are padded to 20 characters; longer ones are kept whole.
    if (name.size() < kDatabaseSearchNameWidth) name.resize(kDatabaseSearchNameWidth, ' ');
    row.push_back(std::move(name));
    row.push_back(e.teamAbbreviation);
    if (showPos) row.push_back(PosText(p));
    if (choices.age) row.push_back(std::to_string(p.age));
    // Without an era table from the caller, the call with no sources uses the built-in one.
    if (choices.era != nullptr)
      AppendDatabaseReportCells(row, code, e, statsKind, DatabaseReportSources{*choices.era});
    else
      AppendDatabaseReportCells(row, code, e, statsKind);
    if (showFumbles) row.push_back(std::to_string(s.fumbles));
    if (choices.value) {
      // A negative salary is set to 0 in the database itself, so the text and the plain number in
      // the key column agree.
      std::int32_t& salary = e.block.player.salary;
      if (salary < 0) salary = 0;
      row.push_back(SalaryText(salary));
      // The plain number goes beside the formatted text, whose commas make it unfit to be read as
      // a number.
      row.push_back(std::to_string(salary));
    }
    // The entry's place counts from 1, so entries[i - 1] is the player.
    row.push_back(std::to_string(i));
    // A report that gave another number of cells than headers would shift
    // the index out of the last column, where the window looks for it.
    if (row.size() != columns) {
      // The index is taken out before the resize, which could cut it off. With 12 columns and 13
      // cells, the row shrinks to 12 and the index replaces the last cell; a short row is filled
      // with empty cells before the index goes at its end.
      const std::string index = std::move(row.back());
      row.resize(columns);
      row.back() = index;
    }
  }

  const double factor = choices.gridWidth / kReferenceGridWidth;
  for (int& width : grid.widths) width = static_cast<int>(std::lround(width * factor));
  // The two blank headings of this report are gaps between groups of columns and get a narrow
  // width. The index column is blank too and gets it for now, so the hiding step must stay after
  // this one.
  if (rosterInfo)
    for (std::size_t c = 4; c < columns; ++c)
      if (TrimBlanks(grid.headers[c]).empty())
        grid.widths[c] = static_cast<int>(std::lround(kRosterSpacerWidth * factor));

  // The columns are searched from the right, so if two headings squeeze to the same key, the
  // rightmost one is used.
  const std::string_view key = SortKey(code);
  int keyColumn = 0;
  if (!key.empty())
    for (int c = grid.ColumnCount() - 1; c >= 0; --c)
      if (Squeezed(grid.headers[static_cast<std::size_t>(c)]) == key) {
        keyColumn = c;
        break;
      }
  // Roster Info is sorted with the opposite flag from all other reports, as its key is a name and
  // not a figure.
  SortGridRows(grid, keyColumn, !rosterInfo);
  // Numbering has to follow the sort, because the numbers written in the scan moved with their
  // rows.
  NumberGridRows(grid);

  // Hides the index column at the end. Only the last two columns are looked at, which leaves the
  // gaps of Roster Info visible.
  for (std::size_t c = columns >= 2 ? columns - 2 : 0; c < columns; ++c)
    if (TrimBlanks(grid.headers[c]).empty()) grid.widths[c] = 0;
  for (std::size_t c = 2; c < columns; ++c)
    if (grid.headers[c] == kDatabaseSearchValueKeyHeader) grid.widths[c] = 0;

  // With no rows neither branch runs, and the text stays as the display was created with.
  const int found = grid.RowCount();
  if (found == 1)
    display.recordsFound = "1 Record Found";
  else if (found > 1)
    display.recordsFound = std::to_string(found) + " Records Found";
  return display;
}

}  // namespace fb

/*
 * Keeps the choices of the player database window in step with the set-up record and builds the
 * lists those choices index. Restore builds the team list, then replays most stored choices
 * through the same Choose functions that serve the clicks; each of these brings its index into its
 * list and writes it to the record at once. Check boxes and printMax wait in memory until
 * StoreForViewPrint or StoreForCancel. The list of minimums follows the current report, so a
 * minimum's index has meaning only together with that report.
 */
#include "history/DatabaseWindowState.h"

#include <cstdint>
#include <utility>

#include "history/DatabaseReports.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

struct MinimumSteps {
  std::string_view report;  // the report's code
  int first;
  int step;
  int count;
  std::string_view unit;
};

// The codes stand in capitals because DatabaseMinimumEntries compares them with the report's name
// after UpperAscii; a code in mixed case would never match. A report without a row here offers no
// steps.
constexpr MinimumSteps kMinimumSteps[] = {
    {"PASSING", 50, 50, 10, " Attempts"},      {"EXPANDED PASSING", 50, 50, 10, " Attempts"},
    {"RUSHING", 50, 50, 10, " Attempts"},      {"EXPANDED RUSHING", 50, 50, 10, " Attempts"},
    {"RECEIVING", 10, 10, 10, " Catches"},     {"EXPANDED RECEIVING", 10, 10, 10, " Catches"},
    {"KICK RETURNS", 10, 10, 10, " Returns"},  {"PUNT RETURNS", 10, 10, 10, " Returns"},
    {"KICKING", 10, 5, 9, " Attempts"},        {"PUNTING", 10, 10, 10, " Punts"},
    {"SCORING", 10, 10, 10, " Points"},        {"BLOCKING RATING", 1, 1, 10, " Points"},
    {"DEFENSIVE RATING", 1, 1, 10, " Points"}, {"INTERCEPTIONS", 1, 1, 10, " Interceptions"},
};

// A negative index, or one at or past `size`, becomes 0. The result can therefore index the list
// directly, provided the list is not empty.
int InList(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size ? index : 0; }

// The record keeps a check box as a byte; only 1 reads as checked.
bool Checked(std::uint8_t stored) { return stored == 1; }
std::uint8_t Stored(bool checked) { return checked ? 1 : 0; }

}  // namespace

std::vector<std::string> DatabaseMinimumEntries(int reportIndex) {
  std::vector<std::string> entries{std::string(kNoMinimum)};
  if (reportIndex < 0 || static_cast<std::size_t>(reportIndex) >= kDatabaseReports.size()) return entries;
  const std::string code = UpperAscii(kDatabaseReports[static_cast<std::size_t>(reportIndex)]);
  for (const MinimumSteps& steps : kMinimumSteps) {
    if (steps.report != code) continue;
    // Step m becomes entry m + 1, after "No Minimum". For kicking the nine steps run from 10 + 0 *
    // 5 = 10 to 10 + 8 * 5 = 50 attempts.
    for (int m = 0; m < steps.count; ++m) entries.push_back(std::to_string(steps.first + m * steps.step) += steps.unit);
  }
  return entries;
}

// Slots with a blank city are skipped, so a list position is not a team number. The exchanges can
// turn equal cities round: from B (team 1), B (team 2), A (team 3), the first pass swaps A with
// team 1's B and leaves A 3, B 2, B 1.
DatabaseTeamList BuildDatabaseTeamList(const TeamCityTable& cities, const DivisionNameTable& divisions) {
  std::vector<std::pair<std::string, int>> teams;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    std::string city(TrimRightBlanks(cities[t]));
    if (!city.empty()) teams.emplace_back(std::move(city), t);
  }
  // Note that this exchange order decides where teams of one city stand;
  // a stable sort would list them differently.
  for (std::size_t i = 0; i < teams.size(); ++i)
    for (std::size_t j = i + 1; j < teams.size(); ++j)
      if (teams[i].first > teams[j].first) std::swap(teams[i], teams[j]);

  DatabaseTeamList list;
  list.entries.reserve(teams.size() + kDivisionCount + 2);
  list.entries.emplace_back(kAllTeams);
  // Both lists grow in the same pass, so TeamListEntries[i] belongs to entries[i + 1]; the shift
  // of one comes from "All Teams".
  for (auto& [city, team] : teams) {
    list.entries.push_back(std::move(city));
    list.TeamListEntries.push_back(team);
  }
  for (int d = 1; d <= kDivisionCount; ++d) list.entries.push_back("Div:" + divisions[d]);
  list.entries.emplace_back(kFreeAgentsOnly);
  return list;
}

DatabaseWindowState::DatabaseWindowState(ProgramSetupRecord& record)
    : record_(record), minimums_(DatabaseMinimumEntries(0)) {}

void DatabaseWindowState::Restore(const TeamCityTable& cities, const DivisionNameTable& divisions) {
  teams_ = BuildDatabaseTeamList(cities, divisions);
  choices_.teamListEntries = teams_.TeamListEntries;
  // Stays 0 when the stored team lies past the end of the rebuilt list: ChooseTeam is then not
  // called, and the record keeps its old byte until the next store of the team.
  choices_.teamIndex = 0;

  // The position is chosen before the report: this order matters, since the
  // report may overrule the stored position.
  choices_.freeAgents = Checked(record_.DatabaseFreeAgentCheck);
  ChoosePosition(record_.DatabasePositionChoice);
  ChooseReport(record_.DatabaseReportChoice);
  printMax = InList(record_.DatabasePrintMax, kDatabasePrintMaxChoices.size());
  choices_.age = Checked(record_.DatabaseAgeCheck);
  choices_.position = Checked(record_.DatabasePositionCheck);
  // An upgraded set-up record holds 0 here, which names no set.
  ChooseStatsList(record_.DatabaseStatsKind >= 2 ? 1 : 0);
  choices_.fumbles = Checked(record_.LeaderShowFumbles);
  if (record_.DatabaseTeamChoice < teams_.entries.size()) ChooseTeam(record_.DatabaseTeamChoice);
  choices_.value = Checked(record_.DatabaseValueCheck);
}

// The report index and minimums_ must be in place before ChooseMinimum, which checks against the
// one and writes to the record slot of the other. Called earlier, it would file the new report's
// minimum under the old report. Each report thus gets back its own last minimum.
void DatabaseWindowState::ChooseReport(int index) {
  index = InList(index, kDatabaseReports.size());
  choices_.reportIndex = index;
  minimums_ = DatabaseMinimumEntries(index);
  if (UpperAscii(kDatabaseReports[static_cast<std::size_t>(index)]) == "SKILL RATINGS")
    ChoosePosition(kSkillPlayersPosition);
  ChooseMinimum(record_.DatabaseMinimums[static_cast<std::size_t>(index)]);
  record_.DatabaseReportChoice = static_cast<std::uint8_t>(index);
}

void DatabaseWindowState::ChooseMinimum(int index) {
  choices_.minimumIndex = InList(index, minimums_.size());
  record_.DatabaseMinimums[static_cast<std::size_t>(choices_.reportIndex)] =
      static_cast<std::uint8_t>(choices_.minimumIndex);
}

void DatabaseWindowState::ChoosePosition(int index) {
  choices_.positionIndex = InList(index, kDatabasePositions.size());
  record_.DatabasePositionChoice = static_cast<std::uint8_t>(choices_.positionIndex);
}

void DatabaseWindowState::ChooseTeam(int index) {
  choices_.teamIndex = InList(index, teams_.entries.size());
  record_.DatabaseTeamChoice = static_cast<std::uint8_t>(choices_.teamIndex);
}

// The set is kept counting from 1: index 1 is stored as 2, and Restore turns 2 back into index 1.
void DatabaseWindowState::ChooseStatsList(int index) {
  choices_.statsKind = InList(index, kDatabaseStatsChoices.size()) + 1;
  record_.DatabaseStatsKind = static_cast<std::uint8_t>(choices_.statsKind);
}

// The Value box is not written here, nor are the minimums, which ChooseMinimum has already stored.
void DatabaseWindowState::StoreForViewPrint() {
  record_.DatabaseFreeAgentCheck = Stored(choices_.freeAgents);
  record_.DatabasePositionChoice = static_cast<std::uint8_t>(choices_.positionIndex);
  record_.DatabaseReportChoice = static_cast<std::uint8_t>(choices_.reportIndex);
  record_.DatabaseAgeCheck = Stored(choices_.age);
  record_.DatabasePositionCheck = Stored(choices_.position);
  record_.DatabaseStatsKind = static_cast<std::uint8_t>(choices_.statsKind);
  record_.LeaderShowFumbles = Stored(choices_.fumbles);
  record_.DatabaseTeamChoice = static_cast<std::uint8_t>(choices_.teamIndex);
  record_.DatabasePrintMax = static_cast<std::uint8_t>(printMax);
}

// Unlike StoreForViewPrint, this writes the Value box and leaves out the report and the team,
// which their Choose functions stored when they were picked.
void DatabaseWindowState::StoreForCancel() {
  record_.DatabaseFreeAgentCheck = Stored(choices_.freeAgents);
  record_.DatabasePositionChoice = static_cast<std::uint8_t>(choices_.positionIndex);
  record_.DatabaseAgeCheck = Stored(choices_.age);
  record_.DatabasePositionCheck = Stored(choices_.position);
  record_.LeaderShowFumbles = Stored(choices_.fumbles);
  record_.DatabasePrintMax = static_cast<std::uint8_t>(printMax);
  record_.DatabaseStatsKind = static_cast<std::uint8_t>(choices_.statsKind);
  record_.DatabaseValueCheck = Stored(choices_.value);
}

DatabaseHeaderSort DatabaseWindowState::ClickHeader(const ReportGrid& grid, int column) {
  if (column < 0 || column >= grid.ColumnCount()) return {};
  const std::string_view heading = grid.headers[static_cast<std::size_t>(column)];
  if (TrimBlanks(heading) == "Value" && column + 1 < grid.ColumnCount()) ++column;
  // Compared after the shift to the key column, so repeated clicks on Value match. With Value in
  // column 5, the first click gives 6 ascending, the second 6 descending, the third 6 ascending
  // again.
  const bool descending = column == lastSortColumn_ && !lastSortDescending_;
  lastSortColumn_ = column;
  lastSortDescending_ = descending;
  return {column, descending};
}

}  // namespace fb

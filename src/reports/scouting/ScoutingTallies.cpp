/*
 * Counts the logged play calls that pass a filter, lays the shares out as a three-column text grid
 * and turns such a grid into report lines. ReadLeagueScoutingLogs loads one record per side for
 * each slot with a city, and ScoutTallies takes pointers to such logs and picks the offence or
 * defence tally. Both tallies walk the used entries, drop what ScoutKept refuses, count the rest
 * by raw byte value and format the counts at the end. The logs are passed as plain pointers, so
 * their owner must outlive every use.
 */
#include "reports/scouting/ScoutingTallies.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/FormationLineups.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

// Every filled grid gets this many rows, though the tallies write nothing below row 17; the
// remaining rows stay blank and still pass through ScoutReportLines.
constexpr int kScoutRows = 99;
constexpr int kScoutFormationWidth = 16;
constexpr int kScoutOffenseFormations = 13;
constexpr int kScoutDefenseFormations = 16;
constexpr std::string_view kNoMatchingPlays = "No Matching Plays";

// Fields of a log entry, by side.
enum ScoutEntryField : int {
  kScoutDown = 0,
  kScoutToGo = 1,
  kScoutZone = 2,
  kScoutFormation = 3,
  kScoutPlayGroup = 4,  // the defence's call group
  kScoutPattern = 5,    // the defence's coverage
  kScoutDirection = 6,  // the defence's blitzers
  kScoutOffenseBlowout = 7,
  kScoutKeyOrDouble = 7,
  kScoutAttitude = 8,
  kScoutDefenseBlowout = 9,
};

// Entries lie end to end, so field 3 of entry 2 is byte 2 * kEntryLength + 3. The index is not
// checked here: callers keep the entry below ScoutUsedCount. The result is 0..255, which lets the
// tallies index their 256-element arrays with it directly.
std::uint8_t ScoutField(const ScoutingLog& log, int entry, int field) {
  return log.entries[static_cast<std::size_t>(entry * ScoutingLog::kEntryLength + field)];
}

// A filter outside low..high switches the test off instead of refusing everything. With the range
// 1..4, filter 3 passes only the value 3, while filter 0 passes any value.
bool ScoutPasses(int filter, int low, int high, int value) { return filter < low || filter > high || filter == value; }

// "##0.0", right-aligned in five: the last five of five blanks and the text.
std::string ScoutFigure(double value) {
  // The five blanks in front guarantee at least five characters, so the subtraction below cannot
  // go under zero: "7.5" becomes "  7.5", and "100.0" fills the width exactly.
  const std::string padded = std::string(5, ' ') + FormatNumber(value, "##0.0");
  return padded.substr(padded.size() - 5);
}

// A base of zero yields 0.0 instead of a division by zero; 3 of 8 yields " 37.5".
std::string ScoutShare(double count, double base) { return ScoutFigure(base == 0 ? 0 : 100.0 * count / base); }

// The name is cut or padded to 16 characters so that the figures line up in a fixed-pitch font;
// the cell is 21 characters long.
std::string FormationCell(std::string_view name, double count, double total) {
  std::string cell(name.substr(0, kScoutFormationWidth));
  cell.resize(kScoutFormationWidth, ' ');
  return cell + ScoutShare(count, total);
}

// The blowout mark sits in a different field for each side (7 for the offence, 9 for the defence),
// so the caller names it. Only the value 1 counts as a blowout.
bool ScoutKept(const ScoutingLog& log, int entry, const ScoutFilter& filter, bool includeBlowouts, int blowoutField,
               int formations) {
  if (ScoutField(log, entry, blowoutField) == 1 && !includeBlowouts) return false;
  // All four filters must pass. `formations` is the top of the formation range, so a filter of 14
  // selects a formation for the defence but switches the test off for the offence.
  return ScoutPasses(filter.down, 1, 4, ScoutField(log, entry, kScoutDown)) &&
         ScoutPasses(filter.toGo, 1, 5, ScoutField(log, entry, kScoutToGo)) &&
         ScoutPasses(filter.yardsToGoal, 1, 3, ScoutField(log, entry, kScoutZone)) &&
         ScoutPasses(filter.formation, 1, formations, ScoutField(log, entry, kScoutFormation));
}

ScoutGrid OffenseTallies(const std::vector<const ScoutingLog*>& logs, const ScoutFilter& filter, bool includeBlowouts) {
  double total = 0, runs = 0;
  // Indexed by the raw byte, so no logged value can fall outside. Values without a label below are
  // counted too but get no row, so the shares shown in a block can add up to less than 100.
  std::array<double, 256> formations{}, groups{}, directions{}, patterns{};
  bool any = false;
  for (const ScoutingLog* log : logs) {
    const int used = ScoutUsedCount(*log);
    // Set before the filters apply, which separates logs without entries (empty grid) from entries
    // that were all filtered out (one message row).
    any = any || used > 0;
    for (int e = 0; e < used; ++e) {
      if (!ScoutKept(*log, e, filter, includeBlowouts, kScoutOffenseBlowout, kScoutOffenseFormations)) continue;
      ++total;
      ++formations[ScoutField(*log, e, kScoutFormation)];
      const int group = ScoutField(*log, e, kScoutPlayGroup);
      ++groups[static_cast<std::size_t>(group)];
      // Groups 1 to 10 are runs and every other value, 0 included, counts as a pass. The direction
      // is tallied for runs only.
      if (group >= 1 && group <= 10) {
        ++runs;
        ++directions[ScoutField(*log, e, kScoutDirection)];
      }
      ++patterns[ScoutField(*log, e, kScoutPattern)];
    }
  }
  ScoutGrid grid;
  if (!any) return grid;
  if (total == 0) {
    grid.push_back({std::string(kNoMatchingPlays), "", ""});
    return grid;
  }
  grid.resize(kScoutRows);
  // Run rows are shares of the runs, not of all plays: with 40 plays and 10 runs, a group of 5
  // shows 50.0 and not 12.5. Without runs the base is 1 and the counts are 0, so the rows show
  // 0.0.
  const double runBase = runs == 0 ? 1 : runs;
  const double passBase = total - runs == 0 ? 1 : total - runs;
  // The heading row carries the split of all plays: 10 runs in 40 plays give 25.0 rushing and 75.0
  // passing.
  grid[0] = {"Formation", "     Rushing " + ScoutShare(runs, total), "    Passing " + ScoutShare(total - runs, total)};
  // Names and counts are both indexed by formation number from 1, so formation f lands in row f,
  // below the heading.
  for (int f = 1; f <= kScoutOffenseFormations; ++f)
    grid[static_cast<std::size_t>(f)][0] =
        FormationCell(kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)], formations[f], total);
  // The number beside each label is the play group it shows. Groups 8 and 10 have no label, yet
  // they are part of the run base.
  constexpr std::array<std::pair<const char*, int>, 8> kRuns = {{{"        Draw ", 1},
                                                                 {"        Dive ", 2},
                                                                 {"        Trap ", 3},
                                                                 {"  Off Tackle ", 4},
                                                                 {"       Sweep ", 5},
                                                                 {"       Pitch ", 6},
                                                                 {"       Trick ", 7},
                                                                 {"        Misc ", 9}}};
  for (std::size_t i = 0; i < kRuns.size(); ++i)
    grid[i + 1][1] = kRuns[i].first + ScoutShare(groups[static_cast<std::size_t>(kRuns[i].second)], runBase);
  // The run groups end in row 8; row 9 stays blank to set the direction block apart.
  grid[10][1] = "   Direction";
  grid[11][1] = "      Inside " + ScoutShare(directions[0], runBase);
  grid[12][1] = "        Left " + ScoutShare(directions[1], runBase);
  grid[13][1] = "       Right " + ScoutShare(directions[2], runBase);
  // These fill rows 1 to 7 of the third column; row 8 stays blank and row 9 holds the pattern
  // heading.
  constexpr std::array<std::pair<const char*, int>, 7> kPasses = {{{"     Screen ", 21},
                                                                   {"      Short ", 22},
                                                                   {"     Medium ", 23},
                                                                   {"       Long ", 24},
                                                                   {"       Bomb ", 25},
                                                                   {"      Trick ", 26},
                                                                   {"       Misc ", 29}}};
  for (std::size_t i = 0; i < kPasses.size(); ++i)
    grid[i + 1][2] = kPasses[i].first + ScoutShare(groups[static_cast<std::size_t>(kPasses[i].second)], passBase);
  grid[9][2] = "    Pattern ";
  // The codes have gaps, so each label carries its own; the rows run from 10 to 16 without gaps.
  constexpr std::array<std::pair<const char*, int>, 7> kPatterns = {{{"      Hitch ", 1},
                                                                     {"      Slant ", 2},
                                                                     {"        Out ", 3},
                                                                     {"      Cross ", 4},
                                                                     {"       Flat ", 5},
                                                                     {"        Fly ", 7},
                                                                     {"       Misc ", 9}}};
  for (std::size_t i = 0; i < kPatterns.size(); ++i)
    grid[i + 10][2] =
        kPatterns[i].first + ScoutShare(patterns[static_cast<std::size_t>(kPatterns[i].second)], passBase);
  // Row 16 is clear of the 13 formation rows in this column. The total only ever grows by one, so
  // the cast drops no fraction.
  grid[16][0] = "Total Plays: " + PlainNumber(static_cast<long long>(total));
  return grid;
}

// Works like OffenseTallies, but fields 4 to 7 carry the defence's meanings and every share is
// taken of all kept plays.
ScoutGrid DefenseTallies(const std::vector<const ScoutingLog*>& logs, const ScoutFilter& filter, bool includeBlowouts) {
  double total = 0, blitzers = 0, blitzes = 0, aggressive = 0, conservative = 0, keyed = 0, doubled = 0;
  std::array<double, 256> formations{}, calls{}, coverages{};
  bool any = false;
  for (const ScoutingLog* log : logs) {
    const int used = ScoutUsedCount(*log);
    any = any || used > 0;
    for (int e = 0; e < used; ++e) {
      if (!ScoutKept(*log, e, filter, includeBlowouts, kScoutDefenseBlowout, kScoutDefenseFormations)) continue;
      ++total;
      ++formations[ScoutField(*log, e, kScoutFormation)];
      ++calls[ScoutField(*log, e, kScoutPlayGroup)];
      ++coverages[ScoutField(*log, e, kScoutPattern)];
      const int blitzing = ScoutField(*log, e, kScoutDirection);
      // The field holds a number of blitzers, so it is summed as well as counted. Three plays with
      // 0, 2 and 4 blitzers give 6 blitzers in 2 blitzes: a blitz share of 66.7 and an average of
      // 3.0.
      blitzers += blitzing;
      if (blitzing != 0) ++blitzes;
      const int attitude = ScoutField(*log, e, kScoutAttitude);
      aggressive += attitude == 1;
      conservative += attitude == 2;
      // Keying and doubling share one field, so a play counts towards at most one of them.
      const int key = ScoutField(*log, e, kScoutKeyOrDouble);
      keyed += key == 1;
      doubled += key == 2;
    }
  }
  ScoutGrid grid;
  if (!any) return grid;
  if (total == 0) {
    grid.push_back({std::string(kNoMatchingPlays), "", ""});
    return grid;
  }
  grid.resize(kScoutRows);
  grid[0][0] = "Formation";
  for (int f = 1; f <= kScoutDefenseFormations; ++f)
    grid[static_cast<std::size_t>(f)][0] =
        FormationCell(kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)], formations[f], total);
  constexpr std::array<const char*, 5> kCalls = {"        Basic ", "          Run ", "         Pass ", "      Prevent ",
                                                 "     Goalline "};
  // Call codes run from 1 without gaps, so the label's position gives both the code and the row; a
  // code of 0 or above 5 gets no row.
  for (std::size_t i = 0; i < kCalls.size(); ++i) grid[i + 1][1] = kCalls[i] + ScoutShare(calls[i + 1], total);
  grid[7][1] = "     Coverage ";
  constexpr std::array<const char*, 6> kCoverages = {"  Zone-Normal ", "   Zone-Short ", "    Zone-Deep ",
                                                     "   Man-Normal ", "    Man-Tight ", "    Man-Loose "};
  // Coverage codes 1 to 6 go to rows 8 to 13, below the heading in row 7.
  for (std::size_t i = 0; i < kCoverages.size(); ++i)
    grid[i + 8][1] = kCoverages[i] + ScoutShare(coverages[i + 1], total);
  // With no blitz among the kept plays this shows 0.0 and the average's row below it stays blank.
  grid[1][2] = "        Blitz% " + ScoutShare(blitzes, total);
  // An average, not a share.
  if (blitzes >= 1) grid[2][2] = "  Ave Blitzers " + ScoutFigure(blitzers / blitzes);
  grid[3][2] = "        Keyed% " + ScoutShare(keyed, total);
  grid[4][2] = "      Doubled% " + ScoutShare(doubled, total);
  grid[5][2] = "   Aggressive% " + ScoutShare(aggressive, total);
  grid[6][2] = " Conservative% " + ScoutShare(conservative, total);
  // The defence's 16 formations reach row 16, so its total sits one row lower than the offence's.
  grid[17][0] = "Total Plays: " + PlainNumber(static_cast<long long>(total));
  return grid;
}

}  // namespace

// "Any" takes position 0, so an item's position equals the formation number and can serve as the
// filter value without conversion.
std::vector<std::string> ScoutFormationItems(ScoutSide side) {
  std::vector<std::string> items{"Any"};
  const int count = side == ScoutSide::Offense ? kScoutOffenseFormations : kScoutDefenseFormations;
  for (int f = 1; f <= count; ++f)
    items.emplace_back(side == ScoutSide::Offense
                           ? kFormationTables.offenseFormationNames[static_cast<std::size_t>(f)]
                           : kFormationTables.defenseFormationNames[static_cast<std::size_t>(f)]);
  return items;
}

// Stops at the first unusable down, so entries behind a gap are not seen: downs 1, 2, 0, 3 give 2.
// A log without a gap gives kEntryCount.
int ScoutUsedCount(const ScoutingLog& log) {
  for (int e = 0; e < ScoutingLog::kEntryCount; ++e) {
    const int down = log.Down(e);
    if (down == 0 || down > 4) return e;
  }
  return ScoutingLog::kEntryCount;
}

ScoutGrid ScoutTallies(ScoutSide side, const std::vector<const ScoutingLog*>& logs, const ScoutFilter& filter,
                       bool includeBlowouts) {
  return side == ScoutSide::Offense ? OffenseTallies(logs, filter, includeBlowouts)
                                    : DefenseTallies(logs, filter, includeBlowouts);
}

ScoutFilter ScoutFilterOfSituation(int down, int yardsToGo, int ballSpot, int formation) {
  ScoutFilter filter;
  filter.down = down;
  // The upper bounds are inclusive and match kScoutToGoItems: 4 yards give class 2, 5 give 3 and
  // 12 give 5. Anything up to 1, zero and below included, gives 1.
  filter.toGo = yardsToGo <= 1 ? 1 : yardsToGo <= 4 ? 2 : yardsToGo <= 8 ? 3 : yardsToGo <= 11 ? 4 : 5;
  // The classes rise as the spot falls: 30 gives 1, 29 and 10 give 2, and 9 gives 3.
  filter.yardsToGoal = ballSpot >= 30 ? 1 : ballSpot < 10 ? 3 : 2;
  filter.formation = formation;
  return filter;
}

std::vector<std::string> ScoutReportLines(std::string_view title, ScoutSide side, const ScoutFilter& filter,
                                          const ScoutGrid& grid) {
  // An index outside the items gives empty text instead of a read out of range; a list without a
  // selection would pass -1. The lambda is generic because the items come as arrays and as a
  // vector.
  const auto item = [](const auto& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? std::string(items[static_cast<std::size_t>(index)])
                                                                : std::string();
  };
  FixedColumnText out;
  out.Text(title).End().End();
  out.Text("Down: ").Text(item(kScoutDownItems, filter.down)).Blanks(5);
  out.Text("To Go: ").Text(item(kScoutToGoItems, filter.toGo)).Blanks(5);
  out.Text("Yards To Goal: ").Text(item(kScoutYardsToGoalItems, filter.yardsToGoal)).Blanks(5);
  out.Text("Formation: ").Text(item(ScoutFormationItems(side), filter.formation)).Blanks(5).End();
  out.End();
  for (const auto& row : grid) out.Text(row[0]).Tab(30).Text(row[1]).Tab(60).Text(row[2]).End();
  return out.Lines();
}

// The pointers lead into this object's vectors, so they hold only while it lives and those vectors
// are not resized.
std::vector<const ScoutingLog*> LeagueScoutingLogs::Logs(ScoutSide side) const {
  std::vector<const ScoutingLog*> logs;
  for (const int slot : listed)
    logs.push_back(&(side == ScoutSide::Offense ? offense : defense)[static_cast<std::size_t>(slot)]);
  return logs;
}

LeagueScoutingLogs ReadLeagueScoutingLogs(const std::filesystem::path& leagueFolder, const TeamCityTable& cities) {
  LeagueScoutingLogs logs;
  const auto offenseFile = ResolveInFolder(leagueFolder, kScoutOffenseFileName);
  const auto defenseFile = ResolveInFolder(leagueFolder, kScoutDefenseFileName);
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    // A blank city marks a slot as unlisted: its logs keep their default value and stay out of
    // `listed`, so they never reach a tally.
    if (TrimRightBlanks(cities[slot]).empty()) continue;
    logs.listed.push_back(slot);
    const auto at = static_cast<std::size_t>(slot);
    // A log that cannot be read counts as one without calls.
    for (auto [file, log] : {std::pair{&offenseFile, &logs.offense[at]}, std::pair{&defenseFile, &logs.defense[at]}}) {
      // Each file has its own try, so an unreadable offence record does not cost the team its
      // defence record. Only FileError is caught here; other exceptions reach the caller.
      try {
        const std::vector<std::uint8_t> bytes = ReadRecords(*file, ScoutingLog::kLength, slot, 1);
        *log = DecodeRecord<ScoutingLog>(bytes);
      } catch (const FileError&) {
        *log = ScoutingLog{};
      }
    }
  }
  return logs;
}

}  // namespace fb

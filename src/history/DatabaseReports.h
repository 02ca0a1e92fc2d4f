#pragma once
// The player database's twenty-one report layouts: the seventeen statistics
// reports and the rating and roster reports. The search places a report's
// columns after the common and option columns and asks for one row's cells
// at a time.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/PlayerDatabase.h"

namespace fb {

struct EraTables;

// `ReportList` as listed; a report's code is its text in capitals.
extern const std::array<std::string_view, 21> kDatabaseReports;

// The report's headings, in order and word for word; none for an unknown
// code.
std::vector<std::string> DatabaseReportHeaders(std::string_view reportCode);

// Appends the report's cells of `entry` to `row`, from statistics set
// `statsKind` (1 or 2). A report with a built-in table may correct the entry
// it shows, which is why the entry is not const.
void AppendDatabaseReportCells(std::vector<std::string>& row, std::string_view reportCode, DatabaseEntry& entry,
                               int statsKind);

// The built-in special-teams marks that "Roster Info" gives players of one
// season: a player of that season whose trimmed full name is a row's gets
// the row's coverage rating in his profile.
struct SpecialTeamsMark {
  std::string_view fullName;  // "Last,First"
  int coverageRating = 0;     // 2 or 3
};
struct SpecialTeamsMarkTable {
  int seasonYear = 0;
  std::span<const SpecialTeamsMark> rows;
};
// The table the program ships, without rows.
extern const SpecialTeamsMarkTable kSpecialTeamsMarks;

// What the reports read besides the entry: the league averages by season
// that "Skill Ratings" measures a player's season against, and the
// special-teams marks.
struct DatabaseReportSources {
  const EraTables& era;
  const SpecialTeamsMarkTable& specialTeamsMarks = kSpecialTeamsMarks;
};

// The same from the given sources. The form above reads the era table built
// from the program's own season rows, the one the program loads at start.
void AppendDatabaseReportCells(std::vector<std::string>& row, std::string_view reportCode, DatabaseEntry& entry,
                               int statsKind, const DatabaseReportSources& sources);

}  // namespace fb

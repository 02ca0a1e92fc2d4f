#pragma once
// The player database's twenty-one report layouts: the seventeen statistics
// reports and the rating and roster reports. The search places a report's
// columns after the common and option columns and asks for one row's cells
// at a time.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "history/PlayerDatabase.h"

namespace fb {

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

}  // namespace fb

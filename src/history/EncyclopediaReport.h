#pragma once
// View/Print of the encyclopedia window: whatever its grid shows, as a
// fixed-column text report. Every grid column from 3 on takes six character
// columns, hidden ones included, so a figure ends under its heading; the
// player reports that add up add two lines of totals under the rows.

#include <optional>

#include "history/EncyclopediaSearch.h"
#include "history/ReportGrid.h"
#include "reports/output/Report.h"

namespace fb {

// The report for `StatReportXXX`, of kind "DATABASE"; none when the grid has
// no data row. `playerReport` is the index of the Players tab's report list
// (0 "Rushing" ... 12 "Blocking Rating"); only the Players tab reads it.
std::optional<Report> EncyclopediaTextReport(const ReportGrid& grid, EncyclopediaTab tab, int playerReport);

}  // namespace fb

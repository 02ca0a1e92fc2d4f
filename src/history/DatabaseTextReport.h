#pragma once
// The player database's View/Print: the grid as it stands (its rows, their
// order and the columns shown) copied into fixed-column text lines. It
// computes nothing; the window hands the report to the common output, which
// writes the report file and shows it.

#include <array>
#include <string_view>

#include "history/ReportGrid.h"
#include "reports/output/Report.h"

namespace fb {

// `PrintDiskMax` as listed; the index is what the set-up record keeps as
// `DatabasePrintMax`.
inline constexpr std::array<std::string_view, 5> kDatabasePrintMaxChoices = {"All", "Top 10", "Top 20", "Top 50",
                                                                             "Top 100"};

// The number of grid rows a `PrintDiskMax` index lets through: 0 for "All"
// (and for an index outside the list), else 10, 20, 50 or 100.
int DatabasePrintRowLimit(int printMaxIndex);

// The report of kind "DATABASE": the heading line, then one line for each of
// the first rows the limit allows, in the grid's order and numbered from 1.
// Column 0 is the row number, column 1 the stored name, column 2 the team,
// then the report's columns; a column headed "***" and the last, unheaded
// zero-width column are left out. An empty grid gives the heading alone.
Report BuildDatabaseTextReport(const ReportGrid& grid, int printMaxIndex);

}  // namespace fb

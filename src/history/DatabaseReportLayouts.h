#pragma once
// The player database reports' layouts as the two groups of reports define
// them, and the cell texts they share. Only the report files include this.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/DatabaseReports.h"

namespace fb {

using DatabaseCellWriter = void (*)(std::vector<std::string>& row, DatabaseEntry& entry, int statsKind,
                                    const DatabaseReportSources& sources);

struct DatabaseReportLayout {
  std::string_view code;  // the report's list text in capitals
  std::vector<std::string_view> headers;
  DatabaseCellWriter append = nullptr;
};

// The seventeen statistics reports and the four rating and roster reports.
std::span<const DatabaseReportLayout> DatabaseStatLayouts();
std::span<const DatabaseReportLayout> DatabaseRatingLayouts();

// A count as plain digits.
inline std::string CountCell(int n) { return std::to_string(n); }
// part / whole with one decimal; 0.0 when `whole` is 0.
std::string RatioCell(double part, double whole);
// The same, 0.0 when `whole` is below 1.
std::string RatioFromOneCell(double part, double whole);
// 100 part / whole with one decimal; 0.0 when `whole` is 0, or below 1.
std::string PercentCell(double part, double whole);
std::string PercentFromOneCell(double part, double whole);

}  // namespace fb

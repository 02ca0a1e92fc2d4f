/*
 * Finds a report's layout by its code in capitals and gives out its headings and the cells of one
 * row. Both come from the same layout, so a caller that uses one code for the two calls gets cells
 * meant for those headings. An unknown code gives no headings and adds no cells. The cell helpers
 * keep division by zero out of the ratios the layouts show.
 */
#include "history/DatabaseReports.h"

#include <memory>

#include "history/DatabaseReportLayouts.h"
#include "platform/NumberFormat.h"
#include "store/EraTable.h"

namespace fb {
namespace {

const DatabaseReportLayout* FindLayout(std::string_view code) {
  // The match is exact, so a code in mixed case finds nothing. The result points into the group's
  // own storage and is not a copy.
  for (const auto group : {DatabaseStatLayouts(), DatabaseRatingLayouts()})
    for (const DatabaseReportLayout& layout : group)
      if (layout.code == code) return &layout;
  return nullptr;
}

// The era table the program builds at start from its own season rows; the
// era file only carries those rows through the disk.
const EraTables& BuiltInEraTables() {
  // Built on the first call and kept for the rest of the run. The rows are written out as era
  // lines and parsed again by ReadEraText, so they take the same path as era text.
  static const std::unique_ptr<const EraTables> tables = [] {
    std::string text;
    for (const EraRow& row : kBuiltInEraRows) text += FormatEraLine(row);
    auto built = std::make_unique<EraTables>();
    ReadEraText(text, kEraFileName, *built);
    return built;
  }();
  return *tables;
}

}  // namespace

// DisplayDatabaseGrid picks a report by its place in this list, and the capitals of each text must
// equal a layout's code.
const std::array<std::string_view, 21> kDatabaseReports = {"Rushing",
                                                           "Receiving",
                                                           "Passing",
                                                           "Rushing and Receiving",
                                                           "Punt Returns",
                                                           "Kick Returns",
                                                           "Punting",
                                                           "Kicking",
                                                           "Interceptions",
                                                           "Scoring",
                                                           "Defensive Statistics",
                                                           "Defensive Rating",
                                                           "Blocking Rating",
                                                           "Skill Ratings",
                                                           "Roster Info",
                                                           "Expanded Rushing",
                                                           "Expanded Receiving",
                                                           "Expanded Passing",
                                                           "Expanded Defense",
                                                           "Blocking Statistics",
                                                           "Penalties"};

// With no rows, SpecialTeamsCell skips its name search and leaves every coverage rating as it was.
const SpecialTeamsMarkTable kSpecialTeamsMarks{};

std::string RatioCell(double part, double whole) { return FormatFixed(whole == 0 ? 0.0 : part / whole, 1); }

std::string RatioFromOneCell(double part, double whole) { return FormatFixed(whole < 1 ? 0.0 : part / whole, 1); }

// The part is scaled before the division: 3 of 8 becomes 300 / 8 and shows 37.5.
std::string PercentCell(double part, double whole) { return RatioCell(100 * part, whole); }

std::string PercentFromOneCell(double part, double whole) { return RatioFromOneCell(100 * part, whole); }

std::vector<std::string> DatabaseReportHeaders(std::string_view reportCode) {
  const DatabaseReportLayout* layout = FindLayout(reportCode);
  if (!layout) return {};
  return {layout->headers.begin(), layout->headers.end()};
}

void AppendDatabaseReportCells(std::vector<std::string>& row, std::string_view reportCode, DatabaseEntry& entry,
                               int statsKind, const DatabaseReportSources& sources) {
  const DatabaseReportLayout* layout = FindLayout(reportCode);
  // Any kind other than 2 is read as set 1, so a layout's writer gets only 1 or 2.
  if (layout) layout->append(row, entry, statsKind == 2 ? 2 : 1, sources);
}

void AppendDatabaseReportCells(std::vector<std::string>& row, std::string_view reportCode, DatabaseEntry& entry,
                               int statsKind) {
  AppendDatabaseReportCells(row, reportCode, entry, statsKind, DatabaseReportSources{BuiltInEraTables()});
}

}  // namespace fb

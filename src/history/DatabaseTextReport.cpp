#include "history/DatabaseTextReport.h"

#include <algorithm>
#include <string>

#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {
namespace {

constexpr std::string_view kDatabaseTextReportReportKind = "DATABASE";
// The name fills columns 6 to 22 of a row, the team 23 to 27; the report's
// own columns begin at 28, under the heading that starts there too.
constexpr std::size_t kDatabaseTextReportRowNumberWidth = 4;
constexpr std::size_t kDatabaseTextReportNameWidth = 17;
constexpr std::size_t kHeadingNameWidth = 18;
constexpr std::size_t kFirstReportColumn = 27;
constexpr int kTeamColumn = 2;
constexpr int kFirstStatColumn = 3;
constexpr std::string_view kDatabaseTextReportValueKeyHeader = "***";

// The field a column's cells take, by its header trimmed and in capitals.
std::size_t FieldWidth(std::string_view header) {
  const std::string key = UpperAscii(TrimBlanks(header));
  static constexpr std::array<std::string_view, 12> kSix = {"XPA", "XPM",  "XP%",  "FG%",   "C%",    "I%",
                                                            "TD%", "RATE", "BLZ%", "ROUTE", "STYLE", "POS"};
  if (std::find(kSix.begin(), kSix.end(), key) != kSix.end()) return 6;
  if (key == "ATT40" || key == "ATT50") return 7;
  if (key == "SPE") return 10;
  if (key == "VALUE") return 12;
  return 5;
}

// Right-aligned in `width`; a longer text keeps its last `width` characters.
void AppendField(std::string& line, std::string_view text, std::size_t width) {
  if (text.size() >= width) {
    line.append(text.substr(text.size() - width));
  } else {
    line.append(width - text.size(), ' ');
    line.append(text);
  }
}

// The first `width` characters, padded to `width`.
void AppendLeft(std::string& line, std::string_view text, std::size_t width) {
  const std::size_t start = line.size();
  line.append(text.substr(0, width));
  line.resize(start + width, ' ');
}

// Hidden columns (the value key and the row's database index) are neither
// headed nor written, so every row stays under its headings.
bool Printed(const ReportGrid& grid, int column) {
  return grid.widths[static_cast<std::size_t>(column)] > 0 &&
         TrimBlanks(std::string_view(grid.headers[static_cast<std::size_t>(column)])) !=
             kDatabaseTextReportValueKeyHeader;
}

std::string_view Cell(const std::vector<std::string>& row, int column) {
  return static_cast<std::size_t>(column) < row.size() ? std::string_view(row[static_cast<std::size_t>(column)])
                                                       : std::string_view();
}

}  // namespace

int DatabasePrintRowLimit(int printMaxIndex) {
  static constexpr std::array<int, 5> kLimits = {0, 10, 20, 50, 100};
  if (printMaxIndex < 0 || printMaxIndex >= static_cast<int>(kLimits.size())) return 0;
  return kLimits[static_cast<std::size_t>(printMaxIndex)];
}

Report BuildDatabaseTextReport(const ReportGrid& grid, int printMaxIndex) {
  Report report;
  report.kind = kDatabaseTextReportReportKind;
  const int columns = grid.ColumnCount();

  std::string heading = "    ";
  if (columns > 1) AppendLeft(heading, grid.headers[1], kHeadingNameWidth);
  heading.resize(kFirstReportColumn, ' ');
  for (int c = kFirstStatColumn; c < columns; ++c) {
    if (!Printed(grid, c)) continue;
    const std::string_view header = TrimBlanks(std::string_view(grid.headers[static_cast<std::size_t>(c)]));
    AppendField(heading, header, FieldWidth(header));
  }
  report.lines.push_back(std::move(heading));

  const int limit = DatabasePrintRowLimit(printMaxIndex);
  const int rows = limit == 0 ? grid.RowCount() : std::min(limit, grid.RowCount());
  for (int r = 0; r < rows; ++r) {
    const std::vector<std::string>& row = grid.rows[static_cast<std::size_t>(r)];
    std::string line;
    AppendField(line, std::to_string(r + 1), kDatabaseTextReportRowNumberWidth);
    line += ' ';
    AppendLeft(line, Cell(row, 1), kDatabaseTextReportNameWidth);
    for (int c = kTeamColumn; c < columns; ++c) {
      // The team is always written; it has no heading of its own.
      if (c != kTeamColumn && !Printed(grid, c)) continue;
      AppendField(line, TrimBlanks(Cell(row, c)), FieldWidth(grid.headers[static_cast<std::size_t>(c)]));
    }
    report.lines.push_back(std::move(line));
  }
  return report;
}

}  // namespace fb

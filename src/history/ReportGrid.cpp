/*
 * Keeps the headings, widths and rows in step while columns are added, finds a column by its
 * heading, and copies the grid into the cells and shown flags of a CsvGrid.
 */
#include "history/ReportGrid.h"

#include "office/CsvGrid.h"
#include "platform/TextCase.h"
#include "platform/TextTrim.h"

namespace fb {

void ReportGrid::AddColumn(std::string header, int width) {
  headers.push_back(std::move(header));
  widths.push_back(width);
  // Existing rows grow with the headings, so a column index below ColumnCount() stays valid in
  // them.
  for (auto& row : rows) row.resize(headers.size());
}

int ReportGrid::FindColumn(std::string_view header) const {
  for (int c = 0; c < ColumnCount(); ++c)
    if (UpperAscii(TrimBlanks(headers[static_cast<std::size_t>(c)])) == header) return c;
  return -1;
}

CsvGrid CsvGridOf(const ReportGrid& grid) {
  CsvGrid csv;
  csv.cells.reserve(grid.rows.size() + 1);
  csv.cells.push_back(grid.headers);
  csv.cells.insert(csv.cells.end(), grid.rows.begin(), grid.rows.end());
  for (auto& row : csv.cells) row.resize(grid.headers.size());
  csv.shown.reserve(grid.widths.size());
  for (std::size_t c = 0; c < grid.headers.size(); ++c)
    csv.shown.push_back(c < grid.widths.size() && grid.widths[c] > 0);
  return csv;
}

}  // namespace fb

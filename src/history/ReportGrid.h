#pragma once
// The text grid that the encyclopedia's and the player database's searches
// fill and their windows, text reports and CSV files show: a heading row and
// data rows of cells, each column with its width in grid units (0: hidden,
// never shown, printed or saved).

#include <string>
#include <string_view>
#include <vector>

namespace fb {

struct CsvGrid;

struct ReportGrid {
  std::vector<std::string> headers;            // row 0, one per column
  std::vector<int> widths;                     // one per column
  std::vector<std::vector<std::string>> rows;  // data rows, each as long as `headers`

  int ColumnCount() const { return static_cast<int>(headers.size()); }
  int RowCount() const { return static_cast<int>(rows.size()); }
  // Adds a column at the end; existing rows get an empty cell.
  void AddColumn(std::string header, int width);
  // A column whose header, trimmed and in capitals, is `header`; -1 for none.
  int FindColumn(std::string_view header) const;
};

// The grid for the save-as-CSV window: the heading row and every data row,
// each column shown only when its width is above 0.
CsvGrid CsvGridOf(const ReportGrid& grid);

}  // namespace fb

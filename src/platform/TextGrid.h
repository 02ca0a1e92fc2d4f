#pragma once
// The text grids of the windows as the core builds them: headings,
// widths, cell texts and colours, with the player slot of every row. The
// window only paints them; every rule that decides a cell lives in the code
// that fills one of these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// Colour values as the records keep them: red in the lowest byte.
using GridRgb = std::int32_t;

struct GridColumn {
  std::string heading;
  // Twips as the window is laid out; 0 hides the column.
  int width = 0;
};

struct TextGrid {
  std::vector<GridColumn> columns;
  // One entry per data row (row 0, the headings, is `columns`); each row
  // holds one text per column.
  std::vector<std::vector<std::string>> rows;
  // The player slot (1..75) of each data row, 0 for a row without a player.
  std::vector<int> rowSlots;
  // The fixed cells (headings) take the team's colours.
  GridRgb fixedForeColor = 0;
  GridRgb fixedBackColor = 0xFFFFFF;
  // The column sorted on, and 1 ascending or 2 descending; 0 when the grid
  // was not sorted.
  int sortColumn = 0;
  int sortOrder = 0;
};

// The generic sort of the grids: when both texts read wholly as numbers
// (blanks around them allowed) they compare by value, otherwise as texts by
// character code. Rows whose keys are equal keep their order.
bool GridTextLess(std::string_view a, std::string_view b);
void SortGridRows(TextGrid& grid, int column, int order);

// `text` right-aligned in `width` characters: blanks in front, and the last
// `width` characters kept when it is longer.
std::string RightAlign(std::string_view text, int width);
// `text` padded with blanks or cut to `width` characters.
std::string PadCut(std::string_view text, int width);

}  // namespace fb

#pragma once
// Saving a window's grid as a comma-separated file: row 0 is the heading
// row, each row becomes one line of the texts of the shown columns. Under a
// heading that begins with "VAL" or "SAL" a figure written with separators is
// saved as its bare whole number, in the grid as well as in the file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"

namespace fb {

struct CsvGrid {
  // cells[r][c]; every row as long as `shown`.
  std::vector<std::vector<std::string>> cells;
  // A column whose width is 0 is not saved.
  std::vector<bool> shown;
  // Off for a file of plain data lines that its reader takes back as they
  // are: row 0 is then a line like any other.
  bool hasHeading = true;
};

// "########0" of a money or value figure: the whole number it stands for,
// halves away from zero; a text that is not a number stays as it is.
std::string WholeNumberText(std::string_view text);

// Rewrites the value and salary cells and returns the file's text.
std::string CsvGridText(CsvGrid& grid);

// Saves the grid as `typedName` trimmed plus ".csv" in `folder`, asking first
// when a file of that name has content. A name that is empty or not a bare
// file name, and a file that cannot be written, are told; returns false then
// and when the user keeps the old file.
bool SaveCsvGrid(const std::filesystem::path& folder, std::string_view typedName, CsvGrid& grid, Prompt& prompt);

}  // namespace fb

/*
 * Sorts a grid's rows by one column and fits texts to a fixed width. The sort orders a list of row
 * numbers first and then moves the rows and their slots together in that order, so a slot still
 * belongs to its row. The comparison tries both cells as numbers before it falls back to character
 * codes. The two width functions stand apart from the sort.
 */
#include "platform/TextGrid.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace fb {

namespace {

// A text that reads wholly as one number: blanks around it, an optional
// sign, digits with at most one decimal point.
bool ReadNumber(std::string_view text, double& value) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const auto last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // Reading must reach the end: "12a" stops at the "a" and "1e5" at the "e", so both are compared
  // as texts.
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool GridTextLess(std::string_view a, std::string_view b) {
  double x = 0;
  double y = 0;
  if (ReadNumber(a, x) && ReadNumber(b, y)) return x < y;
  return a < b;
}

void SortGridRows(TextGrid& grid, int column, int order) {
  grid.sortColumn = column;
  grid.sortOrder = order;
  if (column < 0 || grid.rows.empty()) return;
  const auto c = static_cast<std::size_t>(column);
  std::vector<std::size_t> index(grid.rows.size());
  std::iota(index.begin(), index.end(), std::size_t{0});
  const auto cell = [&](std::size_t row) -> std::string_view {
    const auto& cells = grid.rows[row];
    // A row too short for the column sorts as an empty text, before anything longer.
    return c < cells.size() ? std::string_view(cells[c]) : std::string_view();
  };
  std::stable_sort(index.begin(), index.end(), [&](std::size_t l, std::size_t r) {
    // Descending swaps the arguments instead of negating the result; negation would call equal
    // cells "less", which breaks the ordering std::stable_sort requires.
    return order == 2 ? GridTextLess(cell(r), cell(l)) : GridTextLess(cell(l), cell(r));
  });
  std::vector<std::vector<std::string>> rows;
  std::vector<int> slots;
  rows.reserve(index.size());
  slots.reserve(index.size());
  for (const auto i : index) {
    rows.push_back(std::move(grid.rows[i]));
    // A missing slot becomes 0, so the new list is as long as the rows.
    slots.push_back(i < grid.rowSlots.size() ? grid.rowSlots[i] : 0);
  }
  grid.rows = std::move(rows);
  grid.rowSlots = std::move(slots);
}

std::string RightAlign(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  // "12345" in width 3 gives "345".
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  std::string out(w - text.size(), ' ');
  out.append(text);
  return out;
}

std::string PadCut(std::string_view text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  std::string out(text.substr(0, std::min(w, text.size())));
  out.resize(w, ' ');
  return out;
}

}  // namespace fb

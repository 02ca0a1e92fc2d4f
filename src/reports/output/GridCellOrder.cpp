/*
 * Sorts rows of text cells by one column. A key is made once per row, an index list is sorted by
 * those keys, and the rows are then moved into the resulting order. Numbers and text are kept
 * apart by a flag in the key, so the comparison never mixes the two.
 */
#include "reports/output/GridCellOrder.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "platform/TextTrim.h"

namespace fb {

namespace {

// A rating past the top of the scale shows as "10+"; it ranks above 10 and
// below anything larger.
constexpr std::string_view kGridCellAboveTen = "10+";
constexpr double kGridCellAboveTenRank = 10.5;

// `text` is a view into the cell, so the rows must stay unmoved while keys are compared.
struct GridCellKey {
  bool number = false;
  double value = 0;
  std::string_view text;
};

// A number as a grid shows one: an optional sign, digits that may carry
// thousands separators, and an optional decimal part.
bool ReadGridCellNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double whole = 0;
  bool digits = false;
  // A comma counts only after a digit and its spacing is not checked: "1,234.5" reads as 1234.5,
  // while ",5" stays text.
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && digits)); ++i) {
    if (text[i] == ',') continue;
    whole = whole * 10 + (text[i] - '0');
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      whole += (text[i] - '0') * scale;
      digits = true;
    }
  }
  // Requiring the end of the text keeps cells such as "12 yds" or a lone "-" as text; `value` is
  // then left untouched.
  if (!digits || i != text.size()) return false;
  value = negative ? -whole : whole;
  return true;
}

GridCellKey GridCellKeyOf(std::string_view cell) {
  GridCellKey key;
  key.text = cell;
  const std::string_view trimmed = TrimBlanks(cell);
  if (trimmed == kGridCellAboveTen) {
    key.number = true;
    key.value = kGridCellAboveTenRank;
  } else {
    key.number = ReadGridCellNumber(trimmed, key.value);
  }
  return key;
}

// Numbers rank before text, so a descending sort, which reverses the whole comparison, puts text
// first.
int CompareGridCellKeys(const GridCellKey& a, const GridCellKey& b) {
  if (a.number != b.number) return a.number ? -1 : 1;
  if (a.number) return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
  return a.text.compare(b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1);
}

}  // namespace

void SortRowsByColumn(GridCellRows& rows, int column, bool descending) {
  if (column < 0) return;
  const auto c = static_cast<std::size_t>(column);
  std::vector<GridCellKey> keys;
  keys.reserve(rows.size());
  for (const auto& row : rows)
    keys.push_back(GridCellKeyOf(c < row.size() ? std::string_view(row[c]) : std::string_view{}));
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Both directions use a strict test, so equal keys compare as equivalent and the stable sort
  // keeps their order even when descending.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const int r = CompareGridCellKeys(keys[x], keys[y]);
    return descending ? r > 0 : r < 0;
  });
  std::vector<std::vector<std::string>> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}

}  // namespace fb

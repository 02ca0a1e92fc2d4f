/*
 * Scans a box's text by hand, first sign, then digits, then decimals, and stops at the first other
 * character: "12.5 yds" gives 12.5.
 */
#include "history/SearchBoxes.h"

namespace fb {

double BoxValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  // No digit is needed before the point, so ".5" gives 0.5.
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) value += (text[i] - '0') * scale;
  }
  return negative ? -value : value;
}

}  // namespace fb

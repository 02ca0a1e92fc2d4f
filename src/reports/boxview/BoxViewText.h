#pragma once
// How the box score view reads its fixed-column text: columns count from 1,
// a range past the line's end gives what is there (possibly nothing), and a
// number is read as the leading digits of a text, 0 when there are none.

#include <algorithm>
#include <string>
#include <string_view>

namespace fb {

inline std::string Columns(std::string_view line, int first, int count) {
  if (first < 1 || count <= 0 || static_cast<std::size_t>(first) > line.size()) return {};
  return std::string(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count)));
}

inline std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The number that a text begins with after blanks, with its sign; "KO" and
// other words read 0. Large values stop growing rather than overflow.
inline int BoxLeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1000000L);
  return static_cast<int>(negative ? -value : value);
}

}  // namespace fb

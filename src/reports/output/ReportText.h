#pragma once
// Reading the fixed-column lines of a report: columns count from 1, and
// only blanks are padding (a tab in a report line is text).

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace fb {

// Up to `count` characters from column `column`; fewer, or none, at the end
// of the line.
constexpr std::string_view LineColumns(std::string_view line, int column, int count) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (column < 1 || start >= line.size() || count <= 0) return {};
  return line.substr(start, static_cast<std::size_t>(count));
}

constexpr std::string_view TrimLeftBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

inline bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> starts) {
  return std::any_of(starts.begin(), starts.end(), [&](std::string_view s) { return text.starts_with(s); });
}

inline bool EndsWithAny(std::string_view text, std::initializer_list<std::string_view> ends) {
  return std::any_of(ends.begin(), ends.end(), [&](std::string_view s) { return text.ends_with(s); });
}

}  // namespace fb

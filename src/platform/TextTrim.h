#pragma once
// Text fields of the records are blank-padded to their width, and every
// comparison, file name and display wants them without the padding. The blank
// is the padding; a tab or another control character at the edge of a field
// is data and stays.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace fb {

// The result views the argument, so it lives only as long as the argument's
// text does.
constexpr std::string_view TrimBlanks(std::string_view text) {
  // Most fields read on a play are kept trimmed: an edge without a blank
  // settles them without the searches.
  if (!text.empty() && text.front() != ' ' && text.back() != ' ') return text;
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Where only the padding after the text goes: leading blanks stay as typed
// or stored.
constexpr std::string_view TrimRightBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Records that were never written hold NUL bytes where a written one holds
// blanks; where both may be met, both are padding.
constexpr std::string_view TrimBlanksAndNuls(std::string_view text) {
  constexpr std::string_view kPadding{" \0", 2};
  const auto first = text.find_first_not_of(kPadding);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kPadding) - first + 1);
}

// A temporary string trims into a string of its own: a view into it would
// dangle at the end of the caller's statement. Only a string rvalue matches;
// lvalues, views and literals take the view-returning functions above.
template <typename Text>
concept TemporaryString = !std::is_reference_v<Text> && std::same_as<std::remove_cv_t<Text>, std::string>;

inline std::string TrimBlanks(TemporaryString auto&& text) { return std::string(TrimBlanks(std::string_view(text))); }
inline std::string TrimRightBlanks(TemporaryString auto&& text) {
  return std::string(TrimRightBlanks(std::string_view(text)));
}
inline std::string TrimBlanksAndNuls(TemporaryString auto&& text) {
  return std::string(TrimBlanksAndNuls(std::string_view(text)));
}

}  // namespace fb

#pragma once
// Comparisons that ignore letter case compare the texts in capitals; the
// records are single-byte text, and only the ASCII letters change.

#include <string>
#include <string_view>

namespace fb {

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace fb

#pragma once
// Comparisons that ignore letter case compare the texts in capitals; the
// records are single-byte text, and only the ASCII letters change.

#include <string>
#include <string_view>

namespace fb {

// One letter in the C locale's cases, whatever locale the windows set: in
// line, with no library call for each character.
constexpr char LowerAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAsciiLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace fb

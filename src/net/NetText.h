#pragma once
// Text fields of the internet messages: what a peer may put in them.

#include <string>
#include <string_view>

namespace fb {

// Below a blank, and DEL: never shown, never taken from a peer.
inline bool NetIsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// A text field is clean when it holds no control character; a NUL pad at
// the end (a field never written) is allowed.
inline bool NetTextClean(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == '\0') --end;
  for (std::size_t i = 0; i < end; ++i)
    if (NetIsControl(text[i])) return false;
  return true;
}

inline std::string NetTrim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\0')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace fb

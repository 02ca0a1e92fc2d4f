/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. One direction maps
 * each byte to a code point and encodes that; the other decodes a UTF-8 sequence and looks for the
 * byte that stands for it. Both share one table for bytes 0x80 to 0x9F, since the remaining bytes
 * equal their code points.
 */
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>

namespace fb {

namespace {

// Code points of bytes 0x80..0x9F. The five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same value, so they survive a round
// trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x80 gives 0x20AC from the table, while 0xE9 stays 0xE9.
char32_t CodePointOf(unsigned char b) { return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : b; }

// Three bytes are enough, because no code point from CodePointOf exceeds 0xFFFF. 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Code points 0x80 to 0x9F are left to the table search: 0x81 is found at index 1 and returns byte
// 0x81, but 0x80 is not in the table and becomes '?'.
char ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  for (const char c : in) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      // A continuation byte without a lead, or a byte that can start no sequence, lands here.
      out.push_back('?');
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text, so the loop below cannot read past the
    // end.
    bool ok = i + static_cast<std::size_t>(extra) < in.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(ByteOf(cp));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace fb

#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace fb {

namespace {

constexpr int kSignificantDigits = 15;

// Adds one to the decimal digits [first, last); true when they were all nines
// and have become zeros, so a leading one is still owed.
bool Increment(char* first, char* last) {
  while (last != first) {
    --last;
    if (*last != '9') {
      ++*last;
      return false;
    }
    *last = '0';
  }
  return true;
}

}  // namespace

std::string FormatFixed(double x, int decimals) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
  if (decimals < 0) decimals = 0;

  // The value's 15 significant digits d1..d15 and exponent e: d1.d2...d15 ×
  // 10^e, exactly as printf's "%.14e" gives them (to_chars is held to the
  // same result and skips the locale and the stream machinery).
  char text[64];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, kSignificantDigits - 1);
  char digits[kSignificantDigits];
  int count = 0;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);

  // The value in units of the last decimal shown, rounded half away from
  // zero on the digits themselves.
  const int kept = exponent + decimals + 1;
  std::string units;
  if (kept >= kSignificantDigits) {
    units.assign(digits, kSignificantDigits);
    units.append(static_cast<std::size_t>(kept - kSignificantDigits), '0');
  } else if (kept >= 0) {
    units.assign(digits, static_cast<std::size_t>(kept));
    if (units.empty()) units = "0";
    if (digits[kept] >= '5' && Increment(units.data(), units.data() + units.size())) units.insert(units.begin(), '1');
  } else {
    units = "0";
  }

  if (units.size() < static_cast<std::size_t>(decimals) + 1)
    units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
  const std::size_t whole = units.size() - static_cast<std::size_t>(decimals);
  // Leading zeros of the whole part beyond the one "#0" keeps.
  std::size_t skip = 0;
  while (skip + 1 < whole && units[skip] == '0') ++skip;
  std::string out;
  out.reserve(units.size() - skip + 2);
  if (std::signbit(x)) out += '-';
  out.append(units, skip, whole - skip);
  if (decimals > 0) {
    out += '.';
    out.append(units, whole, std::string::npos);
  }
  return out;
}

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  double sign = 1;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  double scale = 0;
  // Enough digits for any listing; more would only overflow the figure.
  for (int digits = 0; i < text.size() && digits < 300; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (c == '.' && scale == 0) {
      scale = 1;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++digits;
    if (scale == 0) {
      value = value * 10 + (c - '0');
    } else {
      scale /= 10;
      value += (c - '0') * scale;
    }
  }
  return sign * value;
}

}  // namespace fb

#include "platform/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fb {

namespace {

constexpr int kSignificantDigits = 15;

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatFixed(double x, int decimals) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
  if (decimals < 0) decimals = 0;

  // The value's 15 significant digits d1..d15 and exponent e: d1.d2...d15 × 10^e.
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, std::fabs(x));
  std::string digits;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);

  // The value in units of the last decimal shown, rounded half away from
  // zero on the digits themselves.
  const int kept = exponent + decimals + 1;
  std::string units;
  if (kept >= kSignificantDigits) {
    units = digits + std::string(static_cast<std::size_t>(kept - kSignificantDigits), '0');
  } else if (kept >= 0) {
    units = digits.substr(0, static_cast<std::size_t>(kept));
    if (units.empty()) units = "0";
    if (digits[static_cast<std::size_t>(kept)] >= '5') Increment(units);
  } else {
    units = "0";
  }

  if (units.size() < static_cast<std::size_t>(decimals) + 1)
    units.insert(0, static_cast<std::size_t>(decimals) + 1 - units.size(), '0');
  std::string out = std::signbit(x) ? "-" : "";
  out += units.substr(0, units.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) out += "." + units.substr(units.size() - static_cast<std::size_t>(decimals));
  // Leading zeros of the whole part beyond the one "#0" keeps.
  const std::size_t start = out[0] == '-' ? 1 : 0;
  while (out.size() > start + 1 && out[start] == '0' && out[start + 1] != '.') out.erase(start, 1);
  return out;
}

}  // namespace fb

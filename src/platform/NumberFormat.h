#pragma once
// Numbers written the way the program's screens and reports have always
// shown them: a fixed count of decimals with halves rounded away from zero
// (0.25 shows as "0.3", where printf would give "0.2"). The value is first
// taken to 15 significant digits, so a figure stored as 2.67499999... that
// stands for 2.675 still shows as "2.68".

#include <string>
#include <string_view>

namespace fb {

// "#0" for decimals 0, "#0.0" for 1, and so on: at least one whole digit.
std::string FormatFixed(double x, int decimals);

// The number a text begins with, read as typed figures and listings have
// always been read: leading blanks, a sign, digits and one decimal point,
// blanks between the digits ignored; 0 when there is none.
double LeadingNumber(std::string_view text);

}  // namespace fb

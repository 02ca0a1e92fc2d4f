#pragma once
// Filter boxes are free text; a box counts by the number its text begins
// with (leading blanks skipped, a decimal point allowed), and 0 when the
// text does not begin with one.

#include <string_view>

namespace fb {

double BoxValue(std::string_view text);

}  // namespace fb

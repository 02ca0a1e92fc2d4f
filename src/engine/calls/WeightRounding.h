#pragma once
// The rounding the offence's slot weights take after each step: halves to
// the even neighbour, std::nearbyint's answer in the default rounding mode
// for every double, worked out inline. The baseline instruction set has no
// rounding instruction, and the library call would spill every weight held
// in a register at each of the forty-odd steps of a slot.

#include <cmath>

namespace fb::calls {

// Past 2^52 a double has no fraction; below it, adding 2^52 to the magnitude
// rounds it in the addition itself. The sign is put back, so -0.5 gives -0
// as the library does; an infinity or a NaN passes through unchanged.
inline double RoundWeight(double value) {
  constexpr double kNoFraction = 0x1p52;
  const double magnitude = std::fabs(value);
  const double rounded = (magnitude + kNoFraction) - kNoFraction;
  return std::copysign(magnitude < kNoFraction ? rounded : magnitude, value);
}

}  // namespace fb::calls

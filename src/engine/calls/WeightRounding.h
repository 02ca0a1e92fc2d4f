#pragma once
// The rounding the offence's slot weights take after each step: halves to
// the even neighbour, std::nearbyint's answer in the default rounding mode
// for every double, worked out inline. Where the instruction set has a
// rounding instruction, nearbyint is that one instruction in line; the
// baseline has none, and there the library call would spill every weight
// held in a register at each of the forty-odd steps of a slot.

#include <cmath>

namespace fb::calls {

// Past 2^52 a double has no fraction; below it, adding 2^52 to the magnitude
// rounds it in the addition itself. The sign is put back, so -0.5 gives -0
// as the library does; an infinity or a NaN passes through unchanged.
inline double RoundWeight(double value) {
#if defined(__SSE4_1__)
  return std::nearbyint(value);
#else
  constexpr double kNoFraction = 0x1p52;
  const double magnitude = std::fabs(value);
  const double rounded = (magnitude + kNoFraction) - kNoFraction;
  return std::copysign(magnitude < kNoFraction ? rounded : magnitude, value);
#endif
}

// RoundWeight for weights that are nearly always positive and far below
// 2^52, as the pass target's are. With the rounding instruction it is
// RoundWeight: the tests and branches of the addition, at each of a slot's
// forty-odd steps, were most of the choice's code bytes and went wrong on
// every zero weight. Without it, adding 2^52 rounds a positive weight in the
// sum itself, with no magnitude taken and no sign put back, half the steps;
// zero, a negative weight (whose -0 the sign keeps) and the rest take the
// whole way. The carrier's weights are zero too often for that test to pay.
inline double RoundLikelyPositiveWeight(double value) {
#if defined(__SSE4_1__)
  return RoundWeight(value);
#else
  constexpr double kNoFraction = 0x1p52;
  if (value > 0 && value < kNoFraction) [[likely]]
    return (value + kNoFraction) - kNoFraction;
  return RoundWeight(value);
#endif
}

}  // namespace fb::calls

#pragma once
// Halves to the even neighbour, as std::nearbyint does in the default
// rounding mode, without its library call (the baseline instruction set has
// no rounding instruction), for code that rounds in its inner loops: a double
// past 2^52 has no fraction, so adding and taking away 1.5 * 2^52 leaves x
// rounded by the addition itself. Exact for |x| < 2^51, far beyond any sum of
// ratings or any value a lineup fill forms.

namespace fb {

// The rounded value as the whole double it is, for a running sum that is
// rounded at every addition and taken to an int once.
inline double RoundHalfToEvenWhole(double x) {
  constexpr double kShift = 0x1.8p52;
  return (x + kShift) - kShift;
}

inline int RoundHalfToEven(double x) { return static_cast<int>(RoundHalfToEvenWhole(x)); }

}  // namespace fb

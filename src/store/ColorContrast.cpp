/*
 * Computes contrast by converting each channel to linear light, weighting the three into a
 * luminance and comparing the two luminances.
 */
#include "store/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace fb {

namespace {

// One sRGB channel of 0..255 as linear light.
double LinearChannel(std::int32_t color, int shift) {
  const double c = static_cast<double>((color >> shift) & 0xFF) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(std::int32_t color) {
  return 0.2126 * LinearChannel(color, 0) + 0.7152 * LinearChannel(color, 8) + 0.0722 * LinearChannel(color, 16);
}

double ContrastRatio(std::int32_t first, std::int32_t second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // Lighter over darker makes the argument order irrelevant; black on white gives 1.05 / 0.05 =
  // 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace fb

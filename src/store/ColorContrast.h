#pragma once
// How well one stored colour reads on another, by the usual relative-luminance
// contrast ratio: 1 for the same colour, 21 for black on white.

#include <cstdint>

namespace fb {

// The ratio that ordinary text needs to be read with ease.
inline constexpr double kReadableContrast = 4.5;

// Colours as the team records store them: 0x00BBGGRR.
double RelativeLuminance(std::int32_t color);
double ContrastRatio(std::int32_t first, std::int32_t second);

}  // namespace fb

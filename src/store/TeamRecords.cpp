/*
 * Turns a team's stored colour code into an RGB value through one table shared by both lookups.
 */
#include "store/TeamRecords.h"

namespace fb {

namespace {

// Codes 8..15 repeat 0..7 except that 8 stays black.
constexpr std::array<std::int32_t, 16> kColorByCode = {
    kRgbBlack, kRgbBlue, kRgbGreen, kRgbCyan, kRgbRed, kRgbMagenta, kRgbYellow, kRgbWhite,
    kRgbBlack, kRgbBlue, kRgbGreen, kRgbCyan, kRgbRed, kRgbMagenta, kRgbYellow, kRgbWhite,
};

}  // namespace

// The size test guards the unchecked index: code 12 reads red, 16 already falls back.
std::int32_t PrimaryColorRgb(std::uint8_t code) { return code < kColorByCode.size() ? kColorByCode[code] : kRgbWhite; }

std::int32_t SecondaryColorRgb(std::uint8_t code) { return code < kColorByCode.size() ? kColorByCode[code] : kRgbRed; }

}  // namespace fb

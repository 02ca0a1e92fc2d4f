#pragma once
// Figures go into their record fields at the field's limit when they do not
// fit: a save that stops half-way over one odd tally would lose the whole game.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fb {

template <class T>
std::uint8_t ClampedByte(T value) {
  return static_cast<std::uint8_t>(std::clamp<long long>(static_cast<long long>(value), 0, 255));
}

template <class T>
std::int16_t ClampedInteger(T value) {
  return static_cast<std::int16_t>(std::clamp<long long>(static_cast<long long>(value),
                                                         std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

}  // namespace fb

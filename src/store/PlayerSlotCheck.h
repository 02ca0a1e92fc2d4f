/*
 * Throws std::out_of_range for slot 0, negatives and anything above kMaxPlayerSlot.
 */
#pragma once

#include <stdexcept>

#include "store/LeagueTypes.h"

namespace fb {

inline void CheckPlayerSlot(int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) throw std::out_of_range("player slot outside 1..75");
}

}  // namespace fb

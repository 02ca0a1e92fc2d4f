#pragma once
// The defensive call clears its tables of the 75 player slots (who blitzes,
// who is doubled) a few times a snap.

#include <cstddef>

#include "store/PlaySide.h"

namespace fb::calls {

// Every element, 0 included, as sixteen-byte stores in a row: the compiler
// makes a plain clear of the table a loop of nineteen rounds, whose test
// would go the wrong way once each time it ends.
inline void ClearSlots(BySlot<int>& table) {
  int* const e = table.data();
  constexpr std::size_t kCount = BySlot<int>::size();
#pragma GCC unroll 80
  for (std::size_t k = 0; k < kCount; ++k) e[k] = 0;
}

}  // namespace fb::calls

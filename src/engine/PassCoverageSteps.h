#pragma once
// A step of the pass coverage's memo key, kept out of the coverage's own file
// so that a test can run it alone. Only the coverage and its tests include
// this.

#include <cstdint>
#include <cstring>

#include "store/PlaySide.h"

namespace fb {

// Whether every man of a lineup is a roster slot, its eleven bytes looked at
// together rather than man by man: 52 more than a byte past the roster has
// its top bit set while a byte below 128 stays a byte, and a byte of 128 or
// more has the bit already (a carry out of it can only touch the next
// byte's answer, and the lineup's is already no).
inline bool LineupWithinRoster(const FormationLineup& lineup) {
  static_assert(sizeof(FormationLineup) == 12 && kMaxPlayerSlot == 127 - 0x34);
  std::uint64_t first;
  std::uint32_t last;
  std::memcpy(&first, lineup.data(), sizeof first);
  std::memcpy(&last, lineup.data() + sizeof first, sizeof last);
  first &= ~std::uint64_t{0xFF};  // element 0 is no slot
  const std::uint64_t past = ((first + 0x3434343434343434) | first) & 0x8080808080808080;
  const std::uint32_t pastLast = ((last + 0x34343434u) | last) & 0x80808080u;
  return (past | pastLast) == 0;
}

}  // namespace fb

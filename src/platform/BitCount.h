#pragma once
// The members of a word of bits. A build that may not assume the processor's
// own count makes the library's count a call into the runtime, and the
// game's sets of men and slots are counted hundreds of times a play: there a
// few steps spelled out are cheaper.

#include <bit>
#include <cstdint>

namespace fb {

constexpr int BitCount(std::uint64_t w) {
#if defined(__POPCNT__)
  return std::popcount(w);
#else
  w -= (w >> 1) & 0x5555555555555555U;
  w = (w & 0x3333333333333333U) + ((w >> 2) & 0x3333333333333333U);
  w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<int>((w * 0x0101010101010101U) >> 56);
#endif
}

}  // namespace fb

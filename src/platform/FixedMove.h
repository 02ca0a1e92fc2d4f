#pragma once
// A copy of a size known while compiling in 32-byte moves and one move of
// what is left: the compiler's own copy of a fixed size moves 16 bytes at a
// time in this build, even where its clears take 32.

#include <cstddef>
#include <cstring>

namespace fb {

// Copies the first `size` bytes at `from`, every one of which may be read.
template <std::size_t size>
[[gnu::always_inline]] inline void MoveFixedBytes(void* to, const void* from) {
  typedef unsigned char Bytes32 __attribute__((vector_size(32), aligned(1), may_alias));
  constexpr std::size_t kWhole = size / 32 * 32;
  auto* out = static_cast<unsigned char*>(to);
  const auto* in = static_cast<const unsigned char*>(from);
#pragma GCC unroll 32
  for (std::size_t at = 0; at < kWhole; at += 32)
    *reinterpret_cast<Bytes32*>(out + at) = *reinterpret_cast<const Bytes32*>(in + at);
  if constexpr (size > kWhole) std::memcpy(out + kWhole, in + kWhole, size - kWhole);
}

}  // namespace fb

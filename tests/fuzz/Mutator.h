#pragma once
// The damage a file from outside may carry, made deterministic from a seed:
// flipped bits, bytes set to the values that break lengths and markers,
// words overwritten, cuts, growth and moved chunks.

#include <algorithm>
#include <array>
#include <cstdint>

#include "fuzz/FuzzTarget.h"

namespace fb::fuzz {

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : state_(seed) {}

  Bytes Mutate(Bytes bytes) {
    const int steps = 1 + static_cast<int>(Next(4));
    for (int s = 0; s < steps; ++s) Step(bytes);
    return bytes;
  }

 private:
  std::uint64_t Next(std::uint64_t bound) {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return bound == 0 ? 0 : z % bound;
  }

  void Step(Bytes& b) {
    static constexpr std::array<std::uint8_t, 8> kInteresting = {0, 1, 0x7F, 0x80, 0xFF, ' ', '9', 0xFE};
    const std::size_t at = b.empty() ? 0 : Next(b.size());
    switch (Next(8)) {
      case 0:
        if (!b.empty()) b[at] ^= static_cast<std::uint8_t>(1u << Next(8));
        break;
      case 1:
        if (!b.empty()) b[at] = kInteresting[Next(kInteresting.size())];
        break;
      case 2:  // a little-endian word: a count or a marker
        for (std::size_t k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<std::uint8_t>(Next(256));
        break;
      case 3:
        b.resize(Next(b.size() + 1));
        break;
      case 4:
        b.resize(b.size() + 1 + Next(64), static_cast<std::uint8_t>(Next(256)));
        break;
      case 5: {  // a chunk copied over another place
        if (b.size() < 2) break;
        const std::size_t from = Next(b.size());
        const std::size_t length = std::min<std::size_t>(1 + Next(32), b.size() - std::max(from, at));
        std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(from), length, b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      case 6:
        if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(Next(256)));
        break;
    }
  }

  std::uint64_t state_;
};

}  // namespace fb::fuzz

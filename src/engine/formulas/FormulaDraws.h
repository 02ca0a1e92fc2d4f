#pragma once
// Where a play formula takes its chance from. A real play draws from its
// thread's generator, so a seeded or scripted game replays exactly; a
// preview (the coach's evaluation figures) must leave that generator's
// sequence untouched, so it draws from a generator of its own.

#include <cmath>
#include <cstdint>

#include "store/RandomDraw.h"

namespace fb {

class FormulaDraws {
 public:
  virtual ~FormulaDraws() = default;
  // Uniform real, 0 <= r < 1.
  virtual double Real() = 0;
  // floor(r * n) + 1 for the next r: 1..n for n >= 1, and 1 for n = 0.
  std::int32_t Roll(std::int16_t n) {
    return static_cast<std::int32_t>(std::floor(Real() * static_cast<double>(n))) + 1;
  }

 protected:
  FormulaDraws() = default;
  FormulaDraws(const FormulaDraws&) = default;
  FormulaDraws& operator=(const FormulaDraws&) = default;
};

// The game's generator: RandomReal, hence also ScopedRandomScript in tests.
class GameDraws final : public FormulaDraws {
 public:
  double Real() override { return RandomReal(); }
};

// A private generator for previews. Its seed is fixed unless given, so the
// same state always shows the same figures.
class LocalDraws final : public FormulaDraws {
 public:
  explicit LocalDraws(std::uint64_t seed = 0x5DEECE66DULL) : state_(seed) {}

  double Real() override {
    // splitmix64: one word of state is plenty for a handful of preview draws.
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits keep every result below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t state_;
};

}  // namespace fb

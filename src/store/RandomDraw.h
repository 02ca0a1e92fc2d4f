#pragma once
// The program's random generator, one for each thread: a game on the game
// thread draws from its own, which the window thread's draws never move.
// Every chance event draws from its thread's, so a draw is a few arithmetic
// steps: no allocation, no system call.

#include <cstdint>
#include <span>

namespace fb {

// Next uniform real, 0 <= r < 1.
double RandomReal();

// floor(r * n) + 1 for the next r: 1..n for n >= 1, and 1 for n = 0.
std::int32_t RollNumber(std::int16_t n);

// Seeds from the clock's seconds since midnight (with the fraction of the
// current second). The program calls it once, first thing at start-up.
void SeedRandomFromClock();

// SeedRandom fixes the calling thread's sequence (a game thread's, and
// tests). Test-only: a scripted sequence makes the calling thread's next
// draws return exactly the given reals (each must lie in [0, 1)), after which
// the seeded generator takes over again.
void SeedRandom(std::uint64_t seed);

class ScopedRandomScript {
 public:
  explicit ScopedRandomScript(std::span<const double> draws);
  ~ScopedRandomScript();
  ScopedRandomScript(const ScopedRandomScript&) = delete;
  ScopedRandomScript& operator=(const ScopedRandomScript&) = delete;
  // Draws of the script not yet taken.
  std::size_t Remaining() const;
};

}  // namespace fb

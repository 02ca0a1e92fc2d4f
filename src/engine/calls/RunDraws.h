#pragma once
// The offensive call's weights and shares take their draws from a run of
// the clock's kind (clock_draws::Run): the batch read in place on nearly
// every snap, one by one near its end or while a test's script runs. These
// take from either kind what the calls took from the game's draws.

#include <array>
#include <cstddef>

#include "engine/clock/RunOfDraws.h"

namespace fb::calls {

// The next N reals in their order, as one run of N draws.
template <std::size_t N, class Draws>
[[gnu::always_inline]] inline std::array<double, N> RealsOf(Draws& run) {
  std::array<double, N> r;
  for (double& x : r) x = run.Real();
  return r;
}

// Passes over the next n reals, as n draws taken and dropped would: in
// place only the count moves.
template <class Draws>
[[gnu::always_inline]] inline void SkipOf(Draws& run, std::size_t n) {
  for (; n > 0; --n) static_cast<void>(run.Real());
}

}  // namespace fb::calls

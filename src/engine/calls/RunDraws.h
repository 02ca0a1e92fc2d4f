#pragma once
// The offensive call's weights and shares take their draws from a run of
// the clock's kind (clock_draws::Run): the batch read in place on nearly
// every snap, one by one near its end or while a test's script runs. These
// take from either kind what the calls took from the game's draws; a call
// that takes runs of reals and tests few of them reads them where they lie
// (RunReadingInPlace).

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/formulas/RunOfDraws.h"

namespace fb::calls {

// The calls' run in place: the clock's kind of run, under a name of its own,
// so that RealsOf hands its reals out where they lie (a run of reals read in
// their order was copied, a load and a store a real). It moves a place in
// the batch rather than a count from the run's start: a real or a run of
// them handed out is then the place itself, with no sum of start and count
// at each of the dozens of reads a call makes, and the count is worked out
// once, when the run ends. The share of run and pass keeps the clock's run,
// where the place paid nothing.
class ReadsInPlace {
 public:
  explicit ReadsInPlace(const double* at) : from_(at), at_(at) {}
  double Real() { return *at_++; }
  std::int32_t Roll(std::int16_t n) { return random_detail::RollOf(Real(), n); }
  std::size_t Taken() const { return static_cast<std::size_t>(at_ - from_); }
  // The next n reals where they lie, taken as n draws.
  const double* Take(std::size_t n) {
    const double* at = at_;
    at_ += n;
    return at;
  }

 private:
  const double* from_;
  const double* at_;
};

// `steps(run)` with the place in the batch held in a copy of the run: where
// the run is also handed to a call out of line, its place went back to
// memory at each take, since any call word written between takes may alias
// it. The one-by-one run holds no place of its own.
template <class Draws, class Steps>
[[gnu::always_inline]] inline void WithPlaceHeld(Draws& shared, Steps&& steps) {
  if constexpr (std::is_same_v<Draws, ReadsInPlace>) {
    ReadsInPlace run = shared;
    steps(run);
    shared = run;
  } else {
    steps(shared);
  }
}

// `routine(run)` as clock_draws::Run calls it, with ReadsInPlace for the
// batch's kind.
template <class Routine>
auto RunReadingInPlace(FormulaDraws& draws, std::size_t most, Routine&& routine) {
  return clock_draws::Run<ReadsInPlace>(draws, most, std::forward<Routine>(routine));
}

// Roll's answer for a draw already taken: a rule takes its draws whatever
// its tests find, and works out a roll only once the tests beside it hold.
[[gnu::always_inline]] inline std::int32_t RollOf(double r, std::int16_t n) { return random_detail::RollOf(r, n); }

// N reals read where they lie in the batch.
template <std::size_t N>
class RealsInPlaceOf {
 public:
  explicit RealsInPlaceOf(const double* at) : at_(at) {}
  double operator[](std::size_t i) const { return at_[i]; }

 private:
  const double* at_;
};

// The next N reals in their order, as one run of N draws.
template <std::size_t N, class Draws>
[[gnu::always_inline]] inline std::array<double, N> RealsOf(Draws& run) {
  std::array<double, N> r;
  for (double& x : r) x = run.Real();
  return r;
}
// Where the run hands its reals out in place, read where they lie: a copy of
// them cost a load and a store each, and its code the call's fetches.
template <std::size_t N>
[[gnu::always_inline]] inline RealsInPlaceOf<N> RealsOf(ReadsInPlace& run) {
  return RealsInPlaceOf<N>(run.Take(N));
}

// Passes over the next n reals, as n draws taken and dropped would: in
// place only the count moves.
template <class Draws>
[[gnu::always_inline]] inline void SkipOf(Draws& run, std::size_t n) {
  for (; n > 0; --n) static_cast<void>(run.Real());
}

}  // namespace fb::calls

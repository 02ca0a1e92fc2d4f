#pragma once
// Many routines take their many draws one after another, with nothing else
// drawing between: a play's length some sixty, the runoff a score, the
// fatigue of the men on the field a few hundred. Each draw inline costs its
// own test of the batch and of the generator's kind, copied at every draw
// site, and a draw a condition decides is a branch the data decide. Read in
// place from the batch, a draw is a load, and a draw a condition decides is
// the next real read whatever the condition says, with the count moved on
// by the condition alone.
//
// A routine is written once for both kinds of run below: the batch's, which
// nearly every play takes, and the one-by-one draws the other generators, a
// test's script and a batch near its end take.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/formulas/FormulaDraws.h"

namespace fb::clock_draws {

class InPlace {
 public:
  explicit InPlace(const double* at) : at_(at) {}
  double Real() { return at_[taken_++]; }
  std::int32_t Roll(std::int16_t n) { return random_detail::RollOf(Real(), n); }
  // The next real when `take`, else nothing is taken and the value means
  // nothing: the caller weighs it by `take`.
  double RealIf(bool take) {
    const double r = at_[taken_];
    taken_ += take ? 1 : 0;
    return r;
  }
  // The roll when `take`, else 0 and nothing taken.
  std::int32_t RollIf(bool take, std::int16_t n) {
    return random_detail::RollOf(RealIf(take), n) * static_cast<std::int32_t>(take);
  }
  // Passes over n reals the routine takes only to keep the sequence.
  void Skip(std::size_t n) { taken_ += n; }
  std::size_t Taken() const { return taken_; }
  // The next n reals where they lie, taken as n draws.
  const double* Take(std::size_t n) {
    const double* at = at_ + taken_;
    taken_ += n;
    return at;
  }

 private:
  const double* at_;
  std::size_t taken_ = 0;
};

class OneByOne {
 public:
  explicit OneByOne(FormulaDraws& draws) : d_(draws) {}
  double Real() { return d_.Real(); }
  std::int32_t Roll(std::int16_t n) { return d_.Roll(n); }
  double RealIf(bool take) { return take ? d_.Real() : 0.0; }
  std::int32_t RollIf(bool take, std::int16_t n) { return take ? d_.Roll(n) : 0; }
  void Skip(std::size_t n) { d_.Skip(n); }

 private:
  FormulaDraws& d_;
};

template <class Routine>
[[gnu::cold, gnu::noinline]] auto RunOneByOne(FormulaDraws& draws, Routine& routine) {
  OneByOne run(draws);
  return routine(run);
}

// `routine(run)` with the run its draws come from; it takes at most `most`.
// A caller may name its own kind of run in place (one derived from InPlace)
// so that its routine can tell it apart from the plain one. A run in place
// is the thread generator's, so its draws are passed over by that one's
// skip: the general one asks the kind again, and its cold call for the
// other kinds can take the code around it out to the cold section.
template <class InPlaceRun = InPlace, class Routine>
auto Run(FormulaDraws& draws, std::size_t most, Routine&& routine) {
  if (const double* at = draws.InPlace(most)) [[likely]] {
    InPlaceRun run(at);
    if constexpr (std::is_void_v<decltype(routine(run))>) {
      routine(run);
      SkipReals(run.Taken());
      return;
    } else {
      auto result = routine(run);
      SkipReals(run.Taken());
      return result;
    }
  }
  return RunOneByOne(draws, routine);
}

}  // namespace fb::clock_draws

#pragma once
// Where a play formula takes its chance from. A real play draws from its
// thread's generator, so a seeded or scripted game replays exactly; a
// preview (the coach's evaluation figures) must leave that generator's
// sequence untouched, so it draws from a generator of its own.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "store/RandomDraw.h"

namespace fb {

class FormulaDraws {
 public:
  virtual ~FormulaDraws() = default;
  // Uniform real, 0 <= r < 1. The game's own draws are the bulk of a play's
  // work on the instant path, so they take the thread's generator inline and
  // leave the virtual call to the other kinds. GCC would keep both out of
  // line at some hundred call sites, a call and a return on every draw.
  [[gnu::always_inline]] double Real() { return fromThread_ ? RandomReal() : DrawnAside(); }
  // floor(r * n) + 1 for the next r: 1..n for n >= 1, and 1 for n = 0.
  [[gnu::always_inline]] std::int32_t Roll(std::int16_t n) { return random_detail::RollOf(Real(), n); }
  // The next n reals into `out`, in their order: the game's own copied from
  // its batch at once.
  [[gnu::always_inline]] void Reals(double* out, std::size_t n) {
    if (fromThread_) {
      DrawReals(out, n);
      return;
    }
    DrawnAside(out, n);
  }
  // Passes over the next n reals as if each were taken and dropped: the
  // game's own within their batch, any other kind's one by one. A caller
  // that must take draws it will not read takes them so.
  [[gnu::always_inline]] void Skip(std::size_t n) {
    if (fromThread_) {
      SkipReals(n);
      return;
    }
    SkippedAside(n);
  }
  // The game's next n reals in place (RealsInPlace), taken by SkipReals of
  // as many as were read; null for any other kind. Reals in place are the
  // thread generator's, so its own skip passes over them: Skip would ask
  // the kind again, and its cold call for the other kinds can take the
  // reader's code around it out to the cold section.
  [[gnu::always_inline]] const double* InPlace(std::size_t n) { return fromThread_ ? RealsInPlace(n) : nullptr; }

 protected:
  FormulaDraws() = default;
  explicit FormulaDraws(bool fromThread) : fromThread_(fromThread) {}
  FormulaDraws(const FormulaDraws&) = default;
  FormulaDraws& operator=(const FormulaDraws&) = default;

  // The next real of a generator of the kind's own.
  virtual double Drawn() = 0;

 private:
  // The other kinds' draws, out of line and cold: a game's draw site then
  // holds the thread's path alone, where the virtual call beside it would
  // widen the code every play runs through.
  [[gnu::cold, gnu::noinline]] double DrawnAside() { return Drawn(); }
  [[gnu::cold, gnu::noinline]] void DrawnAside(double* out, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) out[k] = Drawn();
  }
  [[gnu::cold, gnu::noinline]] void SkippedAside(std::size_t n) {
    for (; n > 0; --n) static_cast<void>(Drawn());
  }

  bool fromThread_ = false;
};

// The game's generator: RandomReal, hence also ScopedRandomScript in tests.
class GameDraws final : public FormulaDraws {
 public:
  GameDraws() : FormulaDraws(true) {}

 protected:
  double Drawn() override { return RandomReal(); }
};

// A private generator for previews. Its seed is fixed unless given, so the
// same state always shows the same figures.
class LocalDraws final : public FormulaDraws {
 public:
  explicit LocalDraws(std::uint64_t seed = 0x5DEECE66DULL) : state_(seed) {}

  // Direct, for a caller that knows the kind: the narration draws its
  // wording a few hundred times a play and skips the virtual call. Inline
  // for the base's reason: GCC keeps a draw made at many call sites out of
  // line.
  [[gnu::always_inline]] double Real() {
    state_ += kStep;
    return Mixed(state_);
  }
  [[gnu::always_inline]] std::int32_t Roll(std::int16_t n) { return random_detail::RollOf(Real(), n); }

  // splitmix64 moves its state by a fixed step, so the draw `n` draws after
  // a state (n >= 1) is known without the draws between: a caller that may
  // need only a few of many draws makes those and skips the rest.
  std::uint64_t State() const { return state_; }
  static double DrawAfter(std::uint64_t state, std::uint64_t n) { return Mixed(state + n * kStep); }
  // The same draw as its top 53 bits, the draw times 2^53: a caller that
  // only compares many draws with one bound compares the bits.
  static std::uint64_t BitsAfter(std::uint64_t state, std::uint64_t n) { return MixedBits(state + n * kStep); }
  void Skip(std::uint64_t n) { state_ += n * kStep; }

 protected:
  double Drawn() override { return Real(); }

 private:
  static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;

  // splitmix64: one word of state is plenty for previews and narration.
  static std::uint64_t MixedBits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits keep every result below 1.
    return z >> 11;
  }
  static double Mixed(std::uint64_t z) { return static_cast<double>(MixedBits(z)) * 0x1.0p-53; }

  std::uint64_t state_;
};

}  // namespace fb

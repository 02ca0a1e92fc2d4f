#pragma once
// The program's random generator, one for each thread: a game on the game
// thread draws from its own, which the window thread's draws never move.
// Every chance event draws from its thread's, so a draw is a few arithmetic
// steps: no allocation, no system call.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace fb {

namespace random_detail {

// xoshiro256**: fast, 256 bits of state, passes the usual statistical
// batteries; seeded through splitmix64 so that any 64-bit seed is fine.
// A game draws some 800 times a play, so the draw is inline and short: the
// generator works out its reals a batch ahead, and a draw takes the next of
// them. A test's script goes through the same refill, so the inline path has
// a single test.
//
// The walk of the state is one chain, step after step; a batch is therefore
// eight lanes, each a stretch of the sequence that starts where the one
// before it ends, which the processor's wide registers walk side by side. A
// fill four lanes wide walks each even lane on through the odd one after it,
// noting that one's start on the way. The later lanes' next starts are their
// ends moved on by a whole batch.
struct ThreadGenerator {
  static constexpr std::size_t kLanes = 8;
  static constexpr std::size_t kLaneSteps = 512;
  static constexpr std::size_t kBatch = kLanes * kLaneSteps;

  // The state after the last real of the batch was made.
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 0x2545F4914F6CDD1DULL};
  // The states the batch's lanes were made from: the reals taken so far in
  // a lane are replayed from its start when the sequence's true position is
  // asked for.
  std::uint64_t laneFrom[kLanes][4] = {};
  // The next batch's starts of lanes 1..7, which the wide fills work out
  // with the batch: all of them, or the even ones' alone where the fill is
  // four lanes wide (`aheadLanes`). They hold while `s` is still `aheadOf`:
  // a seed, a settle or a state put back moves `s`, and the lanes then start
  // afresh.
  std::uint64_t ahead[kLanes - 1][4] = {};
  std::uint64_t aheadOf[4] = {};
  std::size_t aheadLanes = 0;
  // The next real of the batch; kBatch when none is left.
  std::size_t next = kBatch;
  const double* script = nullptr;
  std::size_t scriptLeft = 0;
  alignas(64) double batch[kBatch] = {};

  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  static std::uint64_t Step(std::uint64_t (&st)[4]) {
    const std::uint64_t result = Rotl(st[1] * 5, 7) * 9;
    const std::uint64_t t = st[1] << 17;
    st[2] ^= st[0];
    st[3] ^= st[1];
    st[1] ^= st[2];
    st[0] ^= st[3];
    st[2] ^= t;
    st[3] = Rotl(st[3], 45);
    return result;
  }
  // The top 53 bits give every double of the form k / 2^53, so r < 1 always.
  static double ToReal(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

  // Out of line: the next real once the batch is used up (or a script runs).
  double Refill();
  // The state as if every real taken so far had been drawn one by one.
  void StateNow(std::uint64_t (&out)[4]) const;
  // Drops the batch's untaken reals, winding the state back to them.
  void Settle();
  // Out of line: the next n reals into `out` when the batch holds fewer.
  void TakeAcross(double* out, std::size_t n);
  // Out of line: moves past the next n reals when the batch holds fewer.
  void SkipAcross(std::size_t n);
};

// A batch made one real at a time from the generator's state, which it moves
// on by a batch, noting each lane's start on the way: the refill's way where
// the processor cannot walk four lanes at a time.
void FillBatchOneByOne(ThreadGenerator& g);

// The ways of making a batch this processor can run, the fastest first (the
// eight-wide fill only where 512-bit work keeps the core's pace): the refill
// takes the first, and the test holds each of them to the one-by-one fill
// (the last). Each makes `batch` from `s`, moves `s` on by a batch and sets
// `laneFrom`.
using BatchFill = void (*)(ThreadGenerator&);
std::span<const BatchFill> BatchFillsOfThisProcessor();

// Each thread draws from a generator of its own: the window thread's draws
// (previews, the ticker) never move a game's on the game thread.
inline thread_local ThreadGenerator tGenerator;

// floor(x) + 1 for the |x| < 2^31 a roll multiplies out. std::floor takes a
// dozen instructions on the baseline instruction set and a game rolls some
// hundred thousand times; truncation corrected for negative fractions gives
// the same integer for every such x.
inline std::int32_t FloorPlusOne(double x) {
  const auto t = static_cast<std::int32_t>(x);
  return (x < static_cast<double>(t) ? t - 1 : t) + 1;
}

// floor(r * n) + 1 for a real r the generator gave (0 <= r < 1). For
// n >= 0 the product is never negative, so truncation alone is its floor:
// the correction for negative fractions is left out of nearly every roll,
// and a constant n folds the test away.
inline std::int32_t RollOf(double r, std::int16_t n) {
  const double x = r * static_cast<double>(n);
  if (n >= 0) return static_cast<std::int32_t>(x) + 1;
  return FloorPlusOne(x);
}

}  // namespace random_detail

// Next uniform real, 0 <= r < 1.
[[gnu::always_inline]] inline double RandomReal() {
  random_detail::ThreadGenerator& g = random_detail::tGenerator;
  if (g.next < random_detail::ThreadGenerator::kBatch) [[likely]]
    return g.batch[g.next++];
  return g.Refill();
}

// Moves past the next n reals as if each were drawn and dropped. Within the
// batch that is the index alone; past it each batch is made and passed over
// in turn, and while a test's script runs the reals are drawn one by one, so
// a script sees every one of them.
[[gnu::always_inline]] inline void SkipReals(std::size_t n) {
  random_detail::ThreadGenerator& g = random_detail::tGenerator;
  if (random_detail::ThreadGenerator::kBatch - g.next >= n) [[likely]] {
    g.next += n;
    return;
  }
  g.SkipAcross(n);
}

// The next n reals into `out`, in their order, as n draws would take them:
// a caller that takes a fixed number of reals for one choice copies them
// from the batch at once and reads them as an array.
[[gnu::always_inline]] inline void DrawReals(double* out, std::size_t n) {
  random_detail::ThreadGenerator& g = random_detail::tGenerator;
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  // The first test settles a longer run than a batch while it is compiled.
  if (n <= kBatch && kBatch - g.next >= n) [[likely]] {
    std::memcpy(out, g.batch + g.next, n * sizeof(double));
    g.next += n;
    return;
  }
  g.TakeAcross(out, n);
}

// The next n reals as they lie in the batch, for a routine that takes up to
// n draws one after another with nothing else drawing between: it reads
// them where they are and then passes over the ones it took with SkipReals.
// A used-up batch is made afresh first, as the first of those draws would
// make it. Null while a script runs or when the batch holds fewer than n:
// the routine then draws one by one.
[[gnu::always_inline]] inline const double* RealsInPlace(std::size_t n) {
  random_detail::ThreadGenerator& g = random_detail::tGenerator;
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  if (g.next >= kBatch) [[unlikely]] {
    if (g.scriptLeft > 0) return nullptr;
    // The refill hands out the batch's first real; it stays in the batch.
    static_cast<void>(g.Refill());
    g.next = 0;
  }
  if (kBatch - g.next < n) [[unlikely]]
    return nullptr;
  return g.batch + g.next;
}

// floor(r * n) + 1 for the next r: 1..n for n >= 1, and 1 for n = 0.
inline std::int32_t RollNumber(std::int16_t n) {
  // floor(r * n) + 1 rather than floor(r * n + 1): adding 1 before the floor
  // rounds the largest r (1 - 2^-53) up to n + 1, while r * n alone stays
  // below n for every n >= 1.
  return random_detail::RollOf(RandomReal(), n);
}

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

#pragma once
// The walk that places the play's phrase ids in the narration generator's
// sequence: every id draws its variant, one draw or two, and which it takes
// is told by the band, its first draw. The walk marks the draws that are an
// id's first, and gives the state after the last id's draws.
//
// Two walks give the same places: one id after another, and four draws at a
// time. Only the phrase draw and its tests include this.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include <immintrin.h>

#include "engine/NarrationScript.h"
#include "store/BuiltInPhrases.h"

namespace fb::phrase_walk {

using Places = DrawnPhrases::Places;
constexpr int kGroupDraws = 32;

// The same value as draws.Roll(n) for the draw r: r * n is never negative
// for n >= 1, so cutting off the fraction is the floor, without floor's
// checks for values too large for an integer.
constexpr int RollOf(double r, int n) { return static_cast<int>(r * static_cast<double>(n)) + 1; }

// Variant 1 on 30 draws in 100; the rarer the band, the further down the
// table it reaches. The first draw is the band; the others take one more.
constexpr bool OneDrawVariant(int band) { return band <= 30; }

// The band of every id is drawn on every play, so it is told from the
// draw's bits: the first bits, as a draw, whose band takes two draws.
constexpr std::uint64_t kTwoDrawBandBits = [] {
  std::uint64_t low = 0;
  std::uint64_t high = std::uint64_t{1} << 53;
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (OneDrawVariant(RollOf(static_cast<double>(middle) * 0x1.0p-53, 100)))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}();

// The narration generator's mix of a state into a draw's bits (splitmix64's
// finaliser), whole: the draw is its top 53 bits, so a draw's bits fall below
// the band bound exactly when the whole word falls below the bound shifted up,
// and the band walk compares the word without the shift.
constexpr std::uint64_t kFirstMixFactor = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t kSecondMixFactor = 0x94D049BB133111EBULL;
constexpr std::uint64_t MixedWord(std::uint64_t z) {
  z = (z ^ (z >> 30)) * kFirstMixFactor;
  z = (z ^ (z >> 27)) * kSecondMixFactor;
  return z ^ (z >> 31);
}
constexpr int kDrawShift = 11;
constexpr std::uint64_t kTwoDrawBandWord = kTwoDrawBandBits << kDrawShift;
static_assert(kTwoDrawBandWord >> kDrawShift == kTwoDrawBandBits);

// The mix before its last step, z ^ (z >> 31), which leaves the top 31 bits
// as they are: a word whose top bits differ from the bound's is placed
// without that step, and only a word sharing them (about one in two billion)
// needs it.
constexpr std::uint64_t UnfinishedWord(std::uint64_t z) {
  z = (z ^ (z >> 30)) * kFirstMixFactor;
  return (z ^ (z >> 27)) * kSecondMixFactor;
}
constexpr std::uint64_t FinishedWord(std::uint64_t z) { return z ^ (z >> 31); }
constexpr int kUnfinishedTopShift = 33;
constexpr std::uint64_t kTwoDrawTopLow = (kTwoDrawBandWord >> kUnfinishedTopShift) << kUnfinishedTopShift;
constexpr std::uint64_t kTwoDrawTopHigh = kTwoDrawTopLow + (std::uint64_t{1} << kUnfinishedTopShift);
static_assert(kTwoDrawTopHigh > kTwoDrawTopLow);

constexpr bool TwoDrawWord(std::uint64_t unfinished) {
  if (unfinished >= kTwoDrawTopHigh) return true;
  if (unfinished < kTwoDrawTopLow) return false;
  return FinishedWord(unfinished) >= kTwoDrawBandWord;
}

// The shortcut gives the finished word's answer at the edges of the shared
// top bits and around the word that finishes exactly on the bound.
constexpr bool TwoDrawWordAgrees(std::uint64_t unfinished) {
  return TwoDrawWord(unfinished) == (FinishedWord(unfinished) >= kTwoDrawBandWord);
}
constexpr std::uint64_t kFinishesOnBound =
    kTwoDrawBandWord ^ (kTwoDrawBandWord >> 31) ^ (kTwoDrawBandWord >> 62);
static_assert(FinishedWord(kFinishesOnBound) == kTwoDrawBandWord);
static_assert(TwoDrawWordAgrees(kTwoDrawTopLow - 1) && TwoDrawWordAgrees(kTwoDrawTopLow) &&
              TwoDrawWordAgrees(kTwoDrawTopHigh - 1) && TwoDrawWordAgrees(kTwoDrawTopHigh) &&
              TwoDrawWordAgrees(kFinishesOnBound - 1) && TwoDrawWordAgrees(kFinishesOnBound) &&
              TwoDrawWordAgrees(kFinishesOnBound + 1));
static_assert(FinishedWord(UnfinishedWord(0x0123456789ABCDEFULL)) == MixedWord(0x0123456789ABCDEFULL));

// Draw n after `start` (n >= 1) is mixed from start + n * step. Marks the
// ids' first draws in `places` and gives the state of the first draw after
// the walk.
inline std::uint64_t WalkOneByOne(std::uint64_t start, std::uint64_t step, Places& places) {
  places.firsts.fill(0);
  places.before.fill(Places::kNotReached);
  // The state a draw's bits are mixed from moves by one step a draw, so the
  // loop steps it along instead of working it out per id.
  std::uint64_t next = start + step;
  const std::uint64_t twoSteps = 2 * step;
  std::size_t draw = 0;  // the id's first draw, counted from 0
  for (std::size_t id = 0; id < kPhraseIds; ++id) {
    const std::size_t group = draw / kGroupDraws;
    if (places.before[group] == Places::kNotReached) places.before[group] = static_cast<std::uint8_t>(id);
    places.firsts[group] |= std::uint32_t{1} << (draw % kGroupDraws);
    // Seven ids in ten take two draws, so that case falls through to the
    // next id, and only a one-draw id jumps aside for its single step.
    if (TwoDrawWord(UnfinishedWord(next))) [[likely]] {
      next += twoSteps;
      draw += 2;
    } else {
      next += step;
      draw += 1;
    }
  }
  return next;
}

namespace detail {

// By a byte's value: the bytes that move the 16-bit lanes of its set bits,
// lowest first, to the front of an 8-lane vector (a byte shuffle), the
// lanes past them cleared.
struct LaneShuffle {
  std::array<std::uint8_t, 16> bytes;
};
constexpr std::array<LaneShuffle, 256> kSetBitLanes = [] {
  std::array<LaneShuffle, 256> lanes{};
  for (unsigned b = 0; b < 256; ++b) {
    lanes[b].bytes.fill(0x80);
    unsigned n = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((b >> bit & 1U) == 0) continue;
      lanes[b].bytes[2 * n] = static_cast<std::uint8_t>(2 * bit);
      lanes[b].bytes[2 * n + 1] = static_cast<std::uint8_t>(2 * bit + 1);
      ++n;
    }
  }
  return lanes;
}();
static_assert(kSetBitLanes[0xA4].bytes[0] == 4 && kSetBitLanes[0xA4].bytes[3] == 11 &&
              kSetBitLanes[0xA4].bytes[4] == 14 && kSetBitLanes[0xA4].bytes[6] == 0x80);

// The place of the set bit of `bits` that has `rank` set bits below it
// (there must be more than `rank`), without a branch or a loop: the bits
// set in each byte are counted and summed up to the byte, and the byte
// holding the bit is the first whose sum passes the rank.
constexpr int SetBitAt(std::uint32_t bits, unsigned rank) {
  std::uint32_t counts = bits - ((bits >> 1) & 0x55555555U);
  counts = (counts & 0x33333333U) + ((counts >> 2) & 0x33333333U);
  counts = (counts + (counts >> 4)) & 0x0F0F0F0FU;
  const std::uint32_t through = counts * 0x01010101U;
  // A byte's sum is at most 32 and the rank below 32, so each byte's
  // difference stays within the byte.
  const std::uint32_t passed = ((through | 0x80808080U) - (rank + 1) * 0x01010101U) & 0x80808080U;
  const int byte = std::countr_zero(passed) / 8;
  const unsigned below = (through << 8) >> (8 * byte) & 0xFF;
  const unsigned inByte = bits >> (8 * byte) & 0xFF;
  return 8 * byte + kSetBitLanes[inByte].bytes[2 * (rank - below)] / 2;
}
static_assert(SetBitAt(0xA4, 0) == 2 && SetBitAt(0xA4, 2) == 7 && SetBitAt(0x80000001U, 1) == 31 &&
              SetBitAt(0xFFFFFFFFU, 31) == 31 && SetBitAt(0x00010300U, 2) == 16);

constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;

// The draws, among 64 in a row, that are an id's second one: `two` marks
// the draws whose band takes two, and `secondBefore` says whether the draw
// before the first was a second one. A draw is a second one when the draw
// before it was an id's first and takes two. In a run of such draws the
// ids' first draws and second ones take turns from the run's start, so the
// second ones are the run's draws of the start's parity: each run's start
// is carried through the run by an addition, which clears the runs that
// start on an even draw.
constexpr std::uint64_t SecondDraws(std::uint64_t two, std::uint64_t twoBefore, std::uint64_t secondBefore) {
  const std::uint64_t after = (two << 1) | twoBefore;
  const std::uint64_t starts = after & ~(after << 1);
  // A run the previous 64 carried on with a second draw has its first draw
  // here as an id's first, as if it started one later.
  const std::uint64_t evenStarts = starts & kEvenBits & ~secondBefore;
  const std::uint64_t evenRuns = after & ~(after + evenStarts);
  return (evenRuns & kEvenBits) | (after & ~evenRuns & ~kEvenBits);
}

// x * factor, four 64-bit lanes: the low halves' product, and the cross
// products of the halves (as 32-bit products, both in one multiply against
// the factor with its halves swapped) added into the high half.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i TimesFactor(__m256i x, __m256i factor,
                                                                      __m256i swappedFactor) {
  const __m256i cross = _mm256_mullo_epi32(x, swappedFactor);
  const __m256i crossSum = _mm256_add_epi64(cross, _mm256_srli_epi64(cross, 32));
  return _mm256_add_epi64(_mm256_mul_epu32(x, factor), _mm256_slli_epi64(crossSum, 32));
}

constexpr std::uint64_t SwappedHalves(std::uint64_t x) { return x << 32 | x >> 32; }

// UnfinishedWord of four states up to its second multiply.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BeforeSecondFactor(__m256i z) {
  const __m256i firstFactor = _mm256_set1_epi64x(static_cast<long long>(kFirstMixFactor));
  const __m256i firstSwapped = _mm256_set1_epi64x(static_cast<long long>(SwappedHalves(kFirstMixFactor)));
  z = _mm256_xor_si256(z, _mm256_srli_epi64(z, 30));
  z = TimesFactor(z, firstFactor, firstSwapped);
  return _mm256_xor_si256(z, _mm256_srli_epi64(z, 27));
}

// The 32-bit lanes `Pick` takes of each 128 bits of two vectors, two of the
// first and two of the second: the high halves of the 64-bit lanes, or the
// low ones.
constexpr int kHighHalves = _MM_SHUFFLE(3, 1, 3, 1);
constexpr int kLowHalves = _MM_SHUFFLE(2, 0, 2, 0);
template <int kHalves>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Pick(__m256i first, __m256i second) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), kHalves));
}

// The high 32 bits of UnfinishedWord for the eight states whose words before
// the second multiply are `early` and `late`, in the order Pick lays them
// out. A high half is the low halves' product's high half and the two cross
// products (as 32-bit products, both in one multiply against the factor with
// its halves swapped), summed with 32-bit additions, which carry nothing
// across the halves: one of the cross products lies in the high half where
// the sum is wanted and is added there, and the other, in the low half, is
// picked out beside it and added to the eight at once.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i UnfinishedHighHalves(__m256i early, __m256i late) {
  const __m256i factor = _mm256_set1_epi64x(static_cast<long long>(kSecondMixFactor));
  const __m256i swapped = _mm256_set1_epi64x(static_cast<long long>(SwappedHalves(kSecondMixFactor)));
  const __m256i earlyCross = _mm256_mullo_epi32(early, swapped);
  const __m256i lateCross = _mm256_mullo_epi32(late, swapped);
  const __m256i earlyHigh = _mm256_add_epi32(_mm256_mul_epu32(early, factor), earlyCross);
  const __m256i lateHigh = _mm256_add_epi32(_mm256_mul_epu32(late, factor), lateCross);
  return _mm256_add_epi32(Pick<kHighHalves>(earlyHigh, lateHigh), Pick<kLowHalves>(earlyCross, lateCross));
}

// The bound's top bits lie in the high 32 bits of a word, and the words
// sharing them have one of two high halves, from the low one up.
constexpr std::uint32_t kTwoDrawHighHalf = static_cast<std::uint32_t>(kTwoDrawTopHigh >> 32);
constexpr std::uint32_t kSharedLowHalf = static_cast<std::uint32_t>(kTwoDrawTopLow >> 32);
static_assert((kTwoDrawTopLow & 0xFFFFFFFFULL) == 0 && kTwoDrawHighHalf - kSharedLowHalf == 2);

// The compares of 32 draws, packed from four groups of eight by pairs, as
// bits in the draws' order: the groups hold draws 1-4, 5-8, 9-12 and 13-16
// in their low four lanes and 17-20 up to 29-32 in their high four, which
// the packs, working within each 128-bit lane, lay out in turn. A compare's
// lanes are all ones or all zeros, which the packs' saturation keeps.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i PackedPair(__m256i a, __m256i b) {
  return _mm256_packs_epi32(a, b);
}
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint32_t DrawOrderBits(__m256i firstPair,
                                                                             __m256i secondPair) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(firstPair, secondPair)));
}

// What every 32 draws' bands are worked out with.
struct HalfBands {
  // The bound's low half is zero, so a word's high half settles its band
  // unless it is one the bound's words share; the halves are compared
  // unsigned, as signed numbers with the top bit turned.
  __m256i topBit;
  __m256i highEdge;
  __m256i lowEdge;
  __m256i fourSteps;
  __m256i toNextHalf;
  std::uint64_t start;
  std::uint64_t step;
};

// The two-draw bands of the 32 draws from `draw` + 1 on, as bits in the
// draws' order, from the states of draws 1, 2, 17 and 18 (`earlyStates`)
// and 3, 4, 19 and 20 (`lateStates`) counted from `draw`; both move on to
// the next 32. Two groups of four take eight draws, the early group the
// first two of each of two fours and the late group their last two, so that
// their high halves, picked out of both in one shuffle, read in the draws'
// order: in the k-th eight, draws 4k + 1 to 4k + 4 and the four 16 draws
// later.
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t TwoDrawBits(const HalfBands& b, __m256i& earlyStates,
                                                                           __m256i& lateStates, std::uint64_t draw) {
  // One draw below the high edge's top bits, two above them; a word with
  // one of the shared halves is below the high edge but not the low one.
  __m256i one[4];
  __m256i belowLow[4];
#pragma GCC unroll 4
  for (std::size_t eight = 0; eight < 4; ++eight) {
    const __m256i early = BeforeSecondFactor(earlyStates);
    const __m256i late = BeforeSecondFactor(lateStates);
    const __m256i steps = eight < 3 ? b.fourSteps : b.toNextHalf;
    earlyStates = _mm256_add_epi64(earlyStates, steps);
    lateStates = _mm256_add_epi64(lateStates, steps);
    // The eight high halves: the early draws' two of each 128 bits, then
    // the late draws' two.
    const __m256i highs = _mm256_xor_si256(UnfinishedHighHalves(early, late), b.topBit);
    one[eight] = _mm256_cmpgt_epi32(b.highEdge, highs);
    belowLow[eight] = _mm256_cmpgt_epi32(b.lowEdge, highs);
  }
  const std::uint32_t ones = DrawOrderBits(PackedPair(one[0], one[1]), PackedPair(one[2], one[3]));
  const std::uint32_t belowLows =
      DrawOrderBits(PackedPair(belowLow[0], belowLow[1]), PackedPair(belowLow[2], belowLow[3]));
  if (belowLows == ones) [[likely]]
    return static_cast<std::uint32_t>(~ones);
  // A word sharing the bound's top bits, about one in two billion, is
  // placed by the whole mix: the draws are told one by one.
  std::uint64_t two = 0;
  for (std::uint64_t n = 0; n < 32; ++n) {
    if (TwoDrawWord(UnfinishedWord(b.start + (draw + n + 1) * b.step))) two |= std::uint64_t{1} << n;
  }
  return two;
}

}  // namespace detail

// The same places as WalkOneByOne, for a processor with AVX2. The bands of
// 32 draws in a row are worked out four at a time, with no walk from one id
// to the next: the ids' first draws then follow from the bands by bit
// arithmetic, and are kept as they come, 32 marks in a word, with no id put
// in a place of its own. There is no branch on a band, which as good as
// chance decides, and a walk one id at a time guessed wrong on about one id
// in three. The two halves of each 64 draws are written out in turn, so
// that which half is read is known where it is read rather than worked out
// on every half.
[[gnu::target("avx2")]] inline std::uint64_t WalkFourWide(std::uint64_t start, std::uint64_t step, Places& places) {
  const detail::HalfBands bands{
      _mm256_set1_epi32(static_cast<int>(0x80000000U)),
      _mm256_set1_epi32(static_cast<int>(detail::kTwoDrawHighHalf ^ 0x80000000U)),
      _mm256_set1_epi32(static_cast<int>(detail::kSharedLowHalf ^ 0x80000000U)),
      _mm256_set1_epi64x(static_cast<long long>(4 * step)),
      _mm256_set1_epi64x(static_cast<long long>(20 * step)),
      start,
      step,
  };
  const auto at = [&](std::uint64_t draw) { return static_cast<long long>(start + draw * step); };
  __m256i earlyStates = _mm256_set_epi64x(at(18), at(17), at(2), at(1));
  __m256i lateStates = _mm256_set_epi64x(at(20), at(19), at(4), at(3));

  places.before.fill(Places::kNotReached);
  std::size_t placed = 0;
  std::uint64_t twoBefore = 0;
  std::uint64_t secondBefore = 0;
  // The half's draws that begin an id, into its group; true when the last
  // id's first draw lies among them, `end` then the state after its draws.
  const auto place = [&](std::size_t group, std::uint32_t firsts, std::uint64_t two, int shift,
                         std::uint64_t& end) {
    places.firsts[group] = firsts;
    places.before[group] = static_cast<std::uint8_t>(placed);
    const auto count = static_cast<std::size_t>(std::popcount(firsts));
    if (placed + count >= kPhraseIds) {
      // The last id's first draw, and the one or two draws it takes.
      const int bit = detail::SetBitAt(firsts, static_cast<unsigned>(kPhraseIds - 1 - placed));
      const std::uint64_t draw = kGroupDraws * group + static_cast<std::uint64_t>(bit) + 1;
      const std::uint64_t taken = 1 + (two >> (shift + bit) & 1);
      end = start + (draw + taken) * step;
      return true;
    }
    placed += count;
    return false;
  };
  std::uint64_t end = 0;
  for (std::size_t group = 0;; group += 2) {
    // The earlier half is read while the later half's bits are zero, and
    // no earlier draw depends on them.
    std::uint64_t two = detail::TwoDrawBits(bands, earlyStates, lateStates, kGroupDraws * group);
    std::uint64_t seconds = detail::SecondDraws(two, twoBefore, secondBefore);
    if (place(group, static_cast<std::uint32_t>(~seconds), two, 0, end)) return end;
    two |= detail::TwoDrawBits(bands, earlyStates, lateStates, kGroupDraws * (group + 1)) << 32;
    seconds = detail::SecondDraws(two, twoBefore, secondBefore);
    if (place(group + 1, static_cast<std::uint32_t>(~seconds >> 32), two, 32, end)) return end;
    twoBefore = two >> 63;
    secondBefore = seconds >> 63;
  }
}

// The draw after the walk's start (the first is 1) that is the id's first,
// for id 1..kPhraseIds. The counts before the groups only grow, so the
// groups whose count is at most the id's rank run from the first one on, and
// the id's first draw lies in the last of them.
inline std::uint64_t FirstDrawOf(const Places& places, int id) {
  const auto rank = static_cast<std::uint8_t>(id - 1);
  const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(places.before.data()));
  const __m128i reached = _mm_cmpeq_epi8(_mm_min_epu8(before, _mm_set1_epi8(static_cast<char>(rank))), before);
  const auto groups = static_cast<unsigned>(_mm_movemask_epi8(reached));
  const auto group = static_cast<std::size_t>(std::bit_width(groups) - 1);
  const int bit = detail::SetBitAt(places.firsts[group], static_cast<unsigned>(rank - places.before[group]));
  return kGroupDraws * group + static_cast<std::uint64_t>(bit) + 1;
}
static_assert(sizeof(Places::before) == sizeof(__m128i));

}  // namespace fb::phrase_walk

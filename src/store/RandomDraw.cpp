#include "store/RandomDraw.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace fb {

namespace {

using random_detail::tGenerator;

void Seed(std::uint64_t seed) {
  tGenerator.next = random_detail::ThreadGenerator::kBatch;
  for (auto& word : tGenerator.s) {
    seed += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    word = z ^ (z >> 31);
  }
}

}  // namespace

namespace random_detail {

namespace {

constexpr std::size_t kLanes = ThreadGenerator::kLanes;
constexpr std::size_t kLaneSteps = ThreadGenerator::kLaneSteps;

void Advance(std::uint64_t (&st)[4], std::size_t steps) {
#pragma GCC unroll 4
  for (std::size_t k = 0; k < steps; ++k) static_cast<void>(ThreadGenerator::Step(st));
}

}  // namespace

void FillBatchOneByOne(ThreadGenerator& g) {
  std::uint64_t st[4] = {g.s[0], g.s[1], g.s[2], g.s[3]};
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    std::copy(std::begin(st), std::end(st), std::begin(g.laneFrom[lane]));
    double* out = g.batch + lane * kLaneSteps;
    // Unrolled: the loop's own count and jump are a tenth of a step.
#pragma GCC unroll 4
    for (std::size_t k = 0; k < kLaneSteps; ++k) out[k] = ThreadGenerator::ToReal(ThreadGenerator::Step(st));
  }
  std::copy(std::begin(st), std::end(st), std::begin(g.s));
}

#if defined(__x86_64__)
namespace {

// The walk is linear over the state's 256 bits, so moving a state on by a
// fixed count of steps is a product with a fixed matrix; column j is where the
// state with only bit j set (bit j % 64 of word j / 64) ends.
struct alignas(32) JumpMatrix {
  std::uint64_t column[256][4];
};

// Word w of the four lanes' states: v[w] holds lane k's in its element k.
using LaneWords = __m256i[4];

[[gnu::target("avx2"), gnu::always_inline]] inline void StepLanes(LaneWords& v) {
  const __m256i t = _mm256_slli_epi64(v[1], 17);
  v[2] = _mm256_xor_si256(v[2], v[0]);
  v[3] = _mm256_xor_si256(v[3], v[1]);
  v[1] = _mm256_xor_si256(v[1], v[2]);
  v[0] = _mm256_xor_si256(v[0], v[3]);
  v[2] = _mm256_xor_si256(v[2], t);
  v[3] = _mm256_or_si256(_mm256_slli_epi64(v[3], 45), _mm256_srli_epi64(v[3], 19));
}

// The product of a jump with n states at once (n <= 3), word w of state k in
// words[w][k]: a register to a state, each word's bits taken from the top,
// where the blend reads them.
template <std::size_t n>
[[gnu::target("avx2")]] void Apply(const JumpMatrix& jump, const std::uint64_t (&words)[4][4], std::uint64_t (&out)[3][4]) {
  __m256d to[n];
  for (std::size_t k = 0; k < n; ++k) to[k] = _mm256_setzero_pd();
  for (std::size_t w = 0; w < 4; ++w) {
    __m256i bits[n];
    for (std::size_t k = 0; k < n; ++k) bits[k] = _mm256_set1_epi64x(static_cast<long long>(words[w][k]));
    const std::uint64_t(*column)[4] = jump.column + 64 * w + 63;
#pragma GCC unroll 8
    for (int bit = 63; bit >= 0; --bit, --column) {
      const __m256d c = _mm256_load_pd(reinterpret_cast<const double*>(*column));
      for (std::size_t k = 0; k < n; ++k) {
        to[k] = _mm256_blendv_pd(to[k], _mm256_xor_pd(to[k], c), _mm256_castsi256_pd(bits[k]));
        bits[k] = _mm256_add_epi64(bits[k], bits[k]);
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k) _mm256_storeu_pd(reinterpret_cast<double*>(out[k]), to[k]);
}

// A jump's columns taken four at a time: row [g][x] is the sum of those of
// columns 4g..4g + 3 that x's bits pick, so a product is 64 rows, one to each
// nibble of the state, in place of 256 steps of a bit each. The 32 KB of a
// table is the data cache's size; the product reads one row of each sixteen.
struct alignas(32) JumpTable {
  std::uint64_t row[64][16][4];
};

[[gnu::target("avx2")]] void MakeTable(const JumpMatrix& jump, JumpTable& table) {
  for (std::size_t g = 0; g < 64; ++g) {
    std::uint64_t(*rows)[4] = table.row[g];
    _mm256_store_si256(reinterpret_cast<__m256i*>(rows[0]), _mm256_setzero_si256());
    // Each row is the one without its lowest bit plus that bit's column.
    for (std::size_t x = 1; x < 16; ++x) {
      const std::size_t bit = static_cast<std::size_t>(std::countr_zero(x));
      const __m256i without = _mm256_load_si256(reinterpret_cast<const __m256i*>(rows[x & (x - 1)]));
      const __m256i column = _mm256_load_si256(reinterpret_cast<const __m256i*>(jump.column[4 * g + bit]));
      _mm256_store_si256(reinterpret_cast<__m256i*>(rows[x]), _mm256_xor_si256(without, column));
    }
  }
}

// The product of a jump, by its table, with n states at once (n <= 3), word w
// of state k in words[w][k].
template <std::size_t n>
[[gnu::target("avx2")]] void ApplyByTable(const JumpTable& table, const std::uint64_t (&words)[4][4],
                                          std::uint64_t (&out)[3][4]) {
  __m256i to[n];
  for (std::size_t k = 0; k < n; ++k) to[k] = _mm256_setzero_si256();
  const std::uint64_t(*rows)[16][4] = table.row;
  // Kept short, four nibbles to a turn: the product runs once a batch, after
  // the game's own code has taken the instruction cache.
#pragma GCC unroll 1
  for (std::size_t w = 0; w < 4; ++w) {
    // Turned so that each nibble in its turn stands at bits 5..8, where it
    // is the byte offset of its row.
    std::uint64_t turned[n];
    for (std::size_t k = 0; k < n; ++k) turned[k] = std::rotl(words[w][k], 5);
#pragma GCC unroll 4
    for (std::size_t nibble = 0; nibble < 16; ++nibble, ++rows) {
      const char* group = reinterpret_cast<const char*>(*rows);
      for (std::size_t k = 0; k < n; ++k) {
        const __m256i row = _mm256_load_si256(reinterpret_cast<const __m256i*>(group + (turned[k] & 0x1E0)));
        to[k] = _mm256_xor_si256(to[k], row);
        turned[k] = std::rotr(turned[k], 4);
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out[k]), to[k]);
}

// A jump of a few steps is walked column by column, four at a time, and
// squared up to a lane's (a square is a third of the walk it stands for); a
// pair of lanes' is the lane's squared, and a batch's the pair's squared
// twice. The batch's is kept as a table too, for the four-wide fill's three
// products a batch.
struct LaneAndBatchJumps {
  JumpMatrix lane;
  JumpMatrix pair;
  JumpMatrix batch;
  JumpTable batchTable;
};

constexpr std::size_t kWalkedSteps = 256;
static_assert(kLaneSteps % kWalkedSteps == 0 && std::has_single_bit(kLaneSteps / kWalkedSteps));

// `table` is the jump's; `squared` may be the jump itself, as each column is
// read before it is written and the table holds the rest.
[[gnu::target("avx2")]] void Square(const JumpMatrix& jump, const JumpTable& table, JumpMatrix& squared) {
  for (std::size_t j = 0; j < 256; j += 3) {
    const std::size_t n = std::min<std::size_t>(3, 256 - j);
    std::uint64_t words[4][4] = {};
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t w = 0; w < 4; ++w) words[w][k] = jump.column[j + k][w];
    std::uint64_t out[3][4];
    ApplyByTable<3>(table, words, out);
    for (std::size_t k = 0; k < n; ++k) std::copy(std::begin(out[k]), std::end(out[k]), std::begin(squared.column[j + k]));
  }
}

[[gnu::target("avx2")]] LaneAndBatchJumps MakeJumps() {
  LaneAndBatchJumps jumps;
  for (std::size_t j = 0; j < 256; j += 4) {
    alignas(32) std::uint64_t words[4][4] = {};
    for (std::size_t k = 0; k < 4; ++k) words[(j + k) / 64][k] = std::uint64_t{1} << ((j + k) % 64);
    LaneWords v;
    for (std::size_t w = 0; w < 4; ++w) v[w] = _mm256_load_si256(reinterpret_cast<const __m256i*>(words[w]));
#pragma GCC unroll 8
    for (std::size_t step = 0; step < kWalkedSteps; ++step) StepLanes(v);
    for (std::size_t w = 0; w < 4; ++w) _mm256_store_si256(reinterpret_cast<__m256i*>(words[w]), v[w]);
    for (std::size_t k = 0; k < 4; ++k)
      for (std::size_t w = 0; w < 4; ++w) jumps.lane.column[j + k][w] = words[w][k];
  }
  // The batch's table holds each jump's on the way, the last its own.
  JumpTable& table = jumps.batchTable;
  for (std::size_t steps = kWalkedSteps; steps < kLaneSteps; steps *= 2) {
    MakeTable(jumps.lane, table);
    Square(jumps.lane, table, jumps.lane);
  }
  static_assert(ThreadGenerator::kLanes == 8, "a batch's jump is a pair's squared twice");
  MakeTable(jumps.lane, table);
  Square(jumps.lane, table, jumps.pair);
  MakeTable(jumps.pair, table);
  Square(jumps.pair, table, jumps.batch);
  MakeTable(jumps.batch, table);
  Square(jumps.batch, table, jumps.batch);
  MakeTable(jumps.batch, table);
  return jumps;
}

// Built on the first wide refill of the process, by whichever thread makes it.
[[gnu::target("avx2")]] const LaneAndBatchJumps& TheJumps() {
  static const LaneAndBatchJumps jumps = MakeJumps();
  return jumps;
}

// The starts of the lanes a fill `wide` lanes wide walks: the ones worked out
// with the last batch while they still belong to the state (and to a fill as
// wide), else each a lane's (or a pair's) jump after the one before.
[[gnu::target("avx2")]] void StartLanes(ThreadGenerator& g, std::size_t wide) {
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.laneFrom[0]));
  const std::size_t every = kLanes / wide;
  if (g.aheadLanes == wide && std::equal(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf))) {
    for (std::size_t lane = every; lane < kLanes; lane += every)
      std::copy(std::begin(g.ahead[lane - 1]), std::end(g.ahead[lane - 1]), std::begin(g.laneFrom[lane]));
    return;
  }
  const JumpMatrix& jump = wide == kLanes ? TheJumps().lane : TheJumps().pair;
  for (std::size_t lane = every; lane < kLanes; lane += every) {
    std::uint64_t words[4][4] = {};
    for (std::size_t w = 0; w < 4; ++w) words[w][0] = g.laneFrom[lane - every][w];
    std::uint64_t out[3][4];
    Apply<1>(jump, words, out);
    std::copy(std::begin(out[0]), std::end(out[0]), std::begin(g.laneFrom[lane]));
  }
}

// A four-wide fill's register lane k walks lanes 2k and 2k + 1.
constexpr std::size_t kPairSteps = 2 * kLaneSteps;

[[gnu::target("avx2"), gnu::always_inline]] inline void LoadLanes(const ThreadGenerator& g, LaneWords& v) {
  for (std::size_t w = 0; w < 4; ++w)
    v[w] = _mm256_set_epi64x(static_cast<long long>(g.laneFrom[6][w]), static_cast<long long>(g.laneFrom[4][w]),
                             static_cast<long long>(g.laneFrom[2][w]), static_cast<long long>(g.laneFrom[0][w]));
}

// Halfway through the pairs the walk stands at the odd lanes' starts.
[[gnu::target("avx2")]] void NoteOddLanes(ThreadGenerator& g, const LaneWords& v) {
  alignas(32) std::uint64_t starts[4][4];
  for (std::size_t w = 0; w < 4; ++w) _mm256_store_si256(reinterpret_cast<__m256i*>(starts[w]), v[w]);
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t w = 0; w < 4; ++w) g.laneFrom[2 * k + 1][w] = starts[w][k];
}

// Four steps' reals, each register one step of four lanes (or pairs) that lie
// `apart` reals apart, go to their places four reals at a time.
template <std::size_t apart>
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreFourSteps(double* at, __m256d r0, __m256d r1, __m256d r2,
                                                                        __m256d r3) {
  const __m256d low01 = _mm256_unpacklo_pd(r0, r1);
  const __m256d high01 = _mm256_unpackhi_pd(r0, r1);
  const __m256d low23 = _mm256_unpacklo_pd(r2, r3);
  const __m256d high23 = _mm256_unpackhi_pd(r2, r3);
  _mm256_store_pd(at, _mm256_permute2f128_pd(low01, low23, 0x20));
  _mm256_store_pd(at + apart, _mm256_permute2f128_pd(high01, high23, 0x20));
  _mm256_store_pd(at + 2 * apart, _mm256_permute2f128_pd(low01, low23, 0x31));
  _mm256_store_pd(at + 3 * apart, _mm256_permute2f128_pd(high01, high23, 0x31));
}

// The pairs' ends: the last one's is where the sequence stands after the
// batch and lane 0's next start; the others', moved on by a batch, are the
// next starts of lanes 2, 4 and 6.
[[gnu::target("avx2")]] void FinishLanes(ThreadGenerator& g, const LaneWords& v) {
  alignas(32) std::uint64_t ends[4][4];
  for (std::size_t w = 0; w < 4; ++w) _mm256_store_si256(reinterpret_cast<__m256i*>(ends[w]), v[w]);
  for (std::size_t w = 0; w < 4; ++w) g.s[w] = ends[w][3];
  std::uint64_t starts[3][4];
  ApplyByTable<3>(TheJumps().batchTable, ends, starts);
  for (std::size_t k = 0; k < 3; ++k) std::copy(std::begin(starts[k]), std::end(starts[k]), std::begin(g.ahead[2 * k + 1]));
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf));
  g.aheadLanes = 4;
}

// The four pairs' reals of one step, from each lane's second word. A 53-bit
// integer b = t * 2^52 + m (t its top bit) is b / 2^53 exactly as
// 2^-1 + m * 2^-53, m under an exponent pattern, where t is 1, and that less
// 2^-1 where it is 0 (exact, as both lie in [2^-1, 1)). The top bit is the
// scrambled word's sign, which the blend reads.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d RealsOf(__m256i w) {
  const __m256i halfPattern = _mm256_set1_epi64x(0x3FE0000000000000LL);
  const __m256d half = _mm256_set1_pd(0x1.0p-1);
  const __m256i times5 = _mm256_add_epi64(_mm256_slli_epi64(w, 2), w);
  const __m256i rotated = _mm256_or_si256(_mm256_slli_epi64(times5, 7), _mm256_srli_epi64(times5, 57));
  const __m256i times9 = _mm256_add_epi64(_mm256_slli_epi64(rotated, 3), rotated);
  const __m256i low52 = _mm256_srli_epi64(_mm256_slli_epi64(times9, 1), 12);
  const __m256d halfAndLow = _mm256_castsi256_pd(_mm256_or_si256(low52, halfPattern));
  return _mm256_blendv_pd(_mm256_sub_pd(halfAndLow, half), halfAndLow, _mm256_castsi256_pd(times9));
}

[[gnu::target("avx2")]] void FillBatchFourWide(ThreadGenerator& g) {
  StartLanes(g, 4);
  LaneWords v;
  LoadLanes(g, v);
  for (std::size_t from = 0; from < kPairSteps; from += kLaneSteps) {
    if (from > 0) NoteOddLanes(g, v);
    for (std::size_t i = from; i < from + kLaneSteps; i += 4) {
      const __m256d r0 = RealsOf(v[1]);
      StepLanes(v);
      const __m256d r1 = RealsOf(v[1]);
      StepLanes(v);
      const __m256d r2 = RealsOf(v[1]);
      StepLanes(v);
      const __m256d r3 = RealsOf(v[1]);
      StepLanes(v);
      StoreFourSteps<kPairSteps>(g.batch + i, r0, r1, r2, r3);
    }
  }
  FinishLanes(g, v);
}

// Where the processor rotates 64-bit lanes and converts them to doubles in one
// instruction each, the walk and the reals take fewer instructions. These
// lanes stay 256 bits wide for the processors on which 512-bit work slows the
// whole core down for a while after it: a play is mostly other code.
[[gnu::target("avx2,avx512f,avx512dq,avx512vl"), gnu::always_inline]] inline void StepLanesRotating(LaneWords& v) {
  const __m256i t = _mm256_slli_epi64(v[1], 17);
  v[2] = _mm256_xor_si256(v[2], v[0]);
  v[3] = _mm256_xor_si256(v[3], v[1]);
  v[1] = _mm256_xor_si256(v[1], v[2]);
  v[0] = _mm256_xor_si256(v[0], v[3]);
  v[2] = _mm256_xor_si256(v[2], t);
  v[3] = _mm256_rol_epi64(v[3], 45);
}

[[gnu::target("avx2,avx512f,avx512dq,avx512vl"), gnu::always_inline]] inline __m256d RealsOfRotating(__m256i w) {
  const __m256d scale = _mm256_set1_pd(0x1.0p-53);
  const __m256i times5 = _mm256_add_epi64(_mm256_slli_epi64(w, 2), w);
  const __m256i rotated = _mm256_rol_epi64(times5, 7);
  const __m256i times9 = _mm256_add_epi64(_mm256_slli_epi64(rotated, 3), rotated);
  return _mm256_mul_pd(_mm256_cvtepu64_pd(_mm256_srli_epi64(times9, 11)), scale);
}

// Two groups of four lanes, lanes 0..3 and 4..7, each a register to a word,
// walked step for step together: each group's chain of steps runs between
// the other's.
[[gnu::target("avx2"), gnu::always_inline]] inline void LoadFourLanes(const ThreadGenerator& g, std::size_t first,
                                                                       LaneWords& v) {
  for (std::size_t w = 0; w < 4; ++w)
    v[w] = _mm256_set_epi64x(
        static_cast<long long>(g.laneFrom[first + 3][w]), static_cast<long long>(g.laneFrom[first + 2][w]),
        static_cast<long long>(g.laneFrom[first + 1][w]), static_cast<long long>(g.laneFrom[first][w]));
}

// With mask registers one instruction reads a bit of a group's four lanes and
// one takes a column's word into the lanes it picks, straight from memory: the
// product runs on the walk's own registers, all eight lanes at once (lane 7's
// product, a start of the batch after next, is left unused).
[[gnu::target("avx2,avx512f,avx512dq,avx512vl")]] void FinishTwoGroupsMasked(ThreadGenerator& g,
                                                                             const LaneWords (&group)[2]) {
  const JumpMatrix& jump = TheJumps().batch;
  __m256i to[2][4];
  for (auto& words : to)
    for (__m256i& word : words) word = _mm256_setzero_si256();
  for (std::size_t w = 0; w < 4; ++w) {
    __m256i bits[2] = {group[0][w], group[1][w]};
    const std::uint64_t(*column)[4] = jump.column + 64 * w + 63;
#pragma GCC unroll 8
    for (int bit = 63; bit >= 0; --bit, --column) {
      const __mmask8 lanes[2] = {_mm256_movepi64_mask(bits[0]), _mm256_movepi64_mask(bits[1])};
      bits[0] = _mm256_add_epi64(bits[0], bits[0]);
      bits[1] = _mm256_add_epi64(bits[1], bits[1]);
      for (std::size_t u = 0; u < 4; ++u) {
        const __m256i c = _mm256_set1_epi64x(static_cast<long long>((*column)[u]));
        to[0][u] = _mm256_mask_xor_epi64(to[0][u], lanes[0], to[0][u], c);
        to[1][u] = _mm256_mask_xor_epi64(to[1][u], lanes[1], to[1][u], c);
      }
    }
  }
  alignas(32) std::uint64_t ends[4][kLanes];
  alignas(32) std::uint64_t starts[4][kLanes];
  for (std::size_t w = 0; w < 4; ++w)
    for (std::size_t k = 0; k < 2; ++k) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(ends[w] + 4 * k), group[k][w]);
      _mm256_store_si256(reinterpret_cast<__m256i*>(starts[w] + 4 * k), to[k][w]);
    }
  for (std::size_t w = 0; w < 4; ++w) {
    g.s[w] = ends[w][kLanes - 1];
    for (std::size_t lane = 0; lane + 1 < kLanes; ++lane) g.ahead[lane][w] = starts[w][lane];
  }
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf));
  g.aheadLanes = kLanes;
}

[[gnu::target("avx2,avx512f,avx512dq,avx512vl")]] void FillBatchTwoByFourWide(ThreadGenerator& g) {
  StartLanes(g, kLanes);
  LaneWords group[2];
  LoadFourLanes(g, 0, group[0]);
  LoadFourLanes(g, 4, group[1]);
  for (std::size_t i = 0; i < kLaneSteps; i += 4) {
    __m256d r[2][4];
    for (std::size_t step = 0; step < 4; ++step) {
      r[0][step] = RealsOfRotating(group[0][1]);
      r[1][step] = RealsOfRotating(group[1][1]);
      StepLanesRotating(group[0]);
      StepLanesRotating(group[1]);
    }
    StoreFourSteps<kLaneSteps>(g.batch + i, r[0][0], r[0][1], r[0][2], r[0][3]);
    StoreFourSteps<kLaneSteps>(g.batch + 4 * kLaneSteps + i, r[1][0], r[1][1], r[1][2], r[1][3]);
  }
  FinishTwoGroupsMasked(g, group);
}

// GCC 12's 512-bit intrinsics start each result from an undefined register
// that the instruction then writes whole; its warning takes that for a read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"

// All eight lanes in 512-bit registers: the same instructions as four lanes
// for twice the reals, where the core runs 512-bit work at its full pace.
using WideLaneWords = __m512i[4];

[[gnu::target("avx2,avx512f,avx512dq"), gnu::always_inline]] inline void StepLanesWide(WideLaneWords& v) {
  const __m512i t = _mm512_slli_epi64(v[1], 17);
  v[2] = _mm512_xor_si512(v[2], v[0]);
  v[3] = _mm512_xor_si512(v[3], v[1]);
  v[1] = _mm512_xor_si512(v[1], v[2]);
  v[0] = _mm512_xor_si512(v[0], v[3]);
  v[2] = _mm512_xor_si512(v[2], t);
  v[3] = _mm512_rol_epi64(v[3], 45);
}

[[gnu::target("avx2,avx512f,avx512dq"), gnu::always_inline]] inline __m512d RealsOfWide(__m512i w) {
  const __m512d scale = _mm512_set1_pd(0x1.0p-53);
  const __m512i times5 = _mm512_add_epi64(_mm512_slli_epi64(w, 2), w);
  const __m512i rotated = _mm512_rol_epi64(times5, 7);
  const __m512i times9 = _mm512_add_epi64(_mm512_slli_epi64(rotated, 3), rotated);
  return _mm512_mul_pd(_mm512_cvtepu64_pd(_mm512_srli_epi64(times9, 11)), scale);
}

[[gnu::target("avx2,avx512f,avx512dq"), gnu::always_inline]] inline void LoadLanesWide(const ThreadGenerator& g,
                                                                                        WideLaneWords& v) {
  for (std::size_t w = 0; w < 4; ++w)
    v[w] = _mm512_set_epi64(static_cast<long long>(g.laneFrom[7][w]), static_cast<long long>(g.laneFrom[6][w]),
                            static_cast<long long>(g.laneFrom[5][w]), static_cast<long long>(g.laneFrom[4][w]),
                            static_cast<long long>(g.laneFrom[3][w]), static_cast<long long>(g.laneFrom[2][w]),
                            static_cast<long long>(g.laneFrom[1][w]), static_cast<long long>(g.laneFrom[0][w]));
}

// Eight steps' reals, each register one step of the eight lanes, go to their
// lanes' places eight reals at a time: pairs of steps, then of 128-bit
// halves of pairs, then of those.
[[gnu::target("avx2,avx512f,avx512dq"), gnu::always_inline]] inline void StoreEightSteps(double* at,
                                                                                          const __m512d (&r)[8]) {
  __m512d pairs[8];
  for (std::size_t k = 0; k < 4; ++k) {
    pairs[2 * k] = _mm512_unpacklo_pd(r[2 * k], r[2 * k + 1]);
    pairs[2 * k + 1] = _mm512_unpackhi_pd(r[2 * k], r[2 * k + 1]);
  }
  // pairs[2k] holds steps 2k, 2k + 1 of lanes 0, 2, 4, 6; pairs[2k + 1] of
  // lanes 1, 3, 5, 7.
  for (std::size_t odd = 0; odd < 2; ++odd) {
    const __m512d low01 = _mm512_shuffle_f64x2(pairs[odd], pairs[2 + odd], 0x44);
    const __m512d high01 = _mm512_shuffle_f64x2(pairs[odd], pairs[2 + odd], 0xEE);
    const __m512d low23 = _mm512_shuffle_f64x2(pairs[4 + odd], pairs[6 + odd], 0x44);
    const __m512d high23 = _mm512_shuffle_f64x2(pairs[4 + odd], pairs[6 + odd], 0xEE);
    _mm512_store_pd(at + odd * kLaneSteps, _mm512_shuffle_f64x2(low01, low23, 0x88));
    _mm512_store_pd(at + (2 + odd) * kLaneSteps, _mm512_shuffle_f64x2(low01, low23, 0xDD));
    _mm512_store_pd(at + (4 + odd) * kLaneSteps, _mm512_shuffle_f64x2(high01, high23, 0x88));
    _mm512_store_pd(at + (6 + odd) * kLaneSteps, _mm512_shuffle_f64x2(high01, high23, 0xDD));
  }
}

// As the four-wide masked product, for all eight lanes at once (lane 7's
// product is left unused).
[[gnu::target("avx2,avx512f,avx512dq")]] void FinishLanesWide(ThreadGenerator& g, const WideLaneWords& v) {
  const JumpMatrix& jump = TheJumps().batch;
  __m512i to[4] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
  for (std::size_t w = 0; w < 4; ++w) {
    __m512i bits = v[w];
    const std::uint64_t(*column)[4] = jump.column + 64 * w + 63;
#pragma GCC unroll 8
    for (int bit = 63; bit >= 0; --bit, --column) {
      const __mmask8 lanes = _mm512_movepi64_mask(bits);
      bits = _mm512_add_epi64(bits, bits);
      for (std::size_t u = 0; u < 4; ++u)
        to[u] = _mm512_mask_xor_epi64(to[u], lanes, to[u], _mm512_set1_epi64(static_cast<long long>((*column)[u])));
    }
  }
  alignas(64) std::uint64_t ends[4][8];
  alignas(64) std::uint64_t starts[4][8];
  for (std::size_t w = 0; w < 4; ++w) {
    _mm512_store_si512(ends[w], v[w]);
    _mm512_store_si512(starts[w], to[w]);
  }
  for (std::size_t w = 0; w < 4; ++w) {
    g.s[w] = ends[w][7];
    for (std::size_t lane = 0; lane + 1 < kLanes; ++lane) g.ahead[lane][w] = starts[w][lane];
  }
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf));
  g.aheadLanes = kLanes;
}

[[gnu::target("avx2,avx512f,avx512dq")]] void FillBatchEightWide(ThreadGenerator& g) {
  StartLanes(g, kLanes);
  WideLaneWords v;
  LoadLanesWide(g, v);
  for (std::size_t i = 0; i < kLaneSteps; i += 8) {
    __m512d r[8];
    for (std::size_t k = 0; k < 8; ++k) {
      r[k] = RealsOfWide(v[1]);
      StepLanesWide(v);
    }
    StoreEightSteps(g.batch + i, r);
  }
  FinishLanesWide(g, v);
}

#pragma GCC diagnostic pop

// 512-bit work keeps the core at its full clock on AMD's processors that
// have it (which split it into halves or run it whole); on others it may
// slow the core down for a while after it.
bool WideWorkKeepsThePace() { return __builtin_cpu_is("amd"); }

}  // namespace
#endif

std::span<const BatchFill> BatchFillsOfThisProcessor() {
  static const std::vector<BatchFill> fills = [] {
    std::vector<BatchFill> all;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")) {
      const bool wideFirst = WideWorkKeepsThePace();
      if (wideFirst) all.push_back(&FillBatchEightWide);
      all.push_back(&FillBatchTwoByFourWide);
      if (!wideFirst) all.push_back(&FillBatchEightWide);
    }
    if (__builtin_cpu_supports("avx2")) all.push_back(&FillBatchFourWide);
#endif
    all.push_back(&FillBatchOneByOne);
    return all;
  }();
  return fills;
}

double ThreadGenerator::Refill() {
  if (scriptLeft > 0) {
    --scriptLeft;
    return *script++;
  }
  static const BatchFill fill = BatchFillsOfThisProcessor().front();
  fill(*this);
  next = 1;
  return batch[0];
}

void ThreadGenerator::StateNow(std::uint64_t (&out)[4]) const {
  if (next >= kBatch) {
    std::copy(std::begin(s), std::end(s), std::begin(out));
    return;
  }
  const std::uint64_t(&from)[4] = laneFrom[next / kLaneSteps];
  std::copy(std::begin(from), std::end(from), std::begin(out));
  Advance(out, next % kLaneSteps);
}

void ThreadGenerator::Settle() {
  // With no batch in hand the state is already where the draws stand (and
  // copying it onto itself is not a copy std::copy allows).
  if (next >= kBatch) return;
  StateNow(s);
  next = kBatch;
}

void ThreadGenerator::TakeAcross(double* out, std::size_t n) {
  // While a script runs the batch stays used up, so its reals come one by
  // one through the refill.
  while (n > 0) {
    if (next >= kBatch) {
      *out++ = Refill();
      --n;
      continue;
    }
    const std::size_t k = std::min(n, kBatch - next);
    std::copy_n(batch + next, k, out);
    next += k;
    out += k;
    n -= k;
  }
}

void ThreadGenerator::SkipAcross(std::size_t n) {
  // As TakeAcross, with nothing copied.
  while (n > 0) {
    if (next >= kBatch) {
      static_cast<void>(Refill());
      --n;
      continue;
    }
    const std::size_t k = std::min(n, kBatch - next);
    next += k;
    n -= k;
  }
}

}  // namespace random_detail

void SeedRandomFromClock() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  const float secondsSinceMidnight =
      static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) + static_cast<float>(sub) / 1e6F;
  // The single-precision clock value alone repeats from day to day; the full
  // microsecond count keeps two runs on different days apart as well.
  std::uint64_t seed = std::bit_cast<std::uint32_t>(secondsSinceMidnight);
  seed ^=
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count())
      << 1;
  Seed(seed);
}

void SeedRandom(std::uint64_t seed) { Seed(seed); }

ScopedRandomScript::ScopedRandomScript(std::span<const double> draws) {
  // The script comes before the batch's untaken reals, which follow it.
  tGenerator.Settle();
  tGenerator.script = draws.data();
  tGenerator.scriptLeft = draws.size();
}

ScopedRandomScript::~ScopedRandomScript() {
  tGenerator.script = nullptr;
  tGenerator.scriptLeft = 0;
}

std::size_t ScopedRandomScript::Remaining() const { return tGenerator.scriptLeft; }

}  // namespace fb

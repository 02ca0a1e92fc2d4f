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

// A lane's jump is walked column by column, four at a time; a batch's is the
// lane's squared twice.
struct LaneAndBatchJumps {
  JumpMatrix lane;
  JumpMatrix batch;
};

[[gnu::target("avx2")]] void Square(const JumpMatrix& jump, JumpMatrix& squared) {
  for (std::size_t j = 0; j < 256; j += 3) {
    const std::size_t n = std::min<std::size_t>(3, 256 - j);
    std::uint64_t words[4][4] = {};
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t w = 0; w < 4; ++w) words[w][k] = jump.column[j + k][w];
    std::uint64_t out[3][4];
    Apply<3>(jump, words, out);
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
    for (std::size_t step = 0; step < kLaneSteps; ++step) StepLanes(v);
    for (std::size_t w = 0; w < 4; ++w) _mm256_store_si256(reinterpret_cast<__m256i*>(words[w]), v[w]);
    for (std::size_t k = 0; k < 4; ++k)
      for (std::size_t w = 0; w < 4; ++w) jumps.lane.column[j + k][w] = words[w][k];
  }
  static_assert(ThreadGenerator::kLanes == 4, "a batch's jump is a lane's squared twice");
  Square(jumps.lane, jumps.batch);
  JumpMatrix twice = jumps.batch;
  Square(twice, jumps.batch);
  return jumps;
}

// Built on the first wide refill of the process, by whichever thread makes it.
[[gnu::target("avx2")]] const LaneAndBatchJumps& TheJumps() {
  static const LaneAndBatchJumps jumps = MakeJumps();
  return jumps;
}

// The lanes' starts: the ones worked out with the last batch while they
// still belong to the state, else each a lane's jump after the one before.
[[gnu::target("avx2")]] void StartLanes(ThreadGenerator& g) {
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.laneFrom[0]));
  if (std::equal(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf))) {
    for (std::size_t lane = 1; lane < kLanes; ++lane)
      std::copy(std::begin(g.ahead[lane - 1]), std::end(g.ahead[lane - 1]), std::begin(g.laneFrom[lane]));
    return;
  }
  const JumpMatrix& jump = TheJumps().lane;
  for (std::size_t lane = 1; lane < kLanes; ++lane) {
    std::uint64_t words[4][4] = {};
    for (std::size_t w = 0; w < 4; ++w) words[w][0] = g.laneFrom[lane - 1][w];
    std::uint64_t out[3][4];
    Apply<1>(jump, words, out);
    std::copy(std::begin(out[0]), std::end(out[0]), std::begin(g.laneFrom[lane]));
  }
}

[[gnu::target("avx2"), gnu::always_inline]] inline void LoadLanes(const ThreadGenerator& g, LaneWords& v) {
  for (std::size_t w = 0; w < 4; ++w)
    v[w] = _mm256_set_epi64x(static_cast<long long>(g.laneFrom[3][w]), static_cast<long long>(g.laneFrom[2][w]),
                             static_cast<long long>(g.laneFrom[1][w]), static_cast<long long>(g.laneFrom[0][w]));
}

// Four steps' reals, each register one step of the four lanes, go to their
// lanes' places four reals at a time.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreFourSteps(double* at, __m256d r0, __m256d r1, __m256d r2,
                                                                        __m256d r3) {
  const __m256d low01 = _mm256_unpacklo_pd(r0, r1);
  const __m256d high01 = _mm256_unpackhi_pd(r0, r1);
  const __m256d low23 = _mm256_unpacklo_pd(r2, r3);
  const __m256d high23 = _mm256_unpackhi_pd(r2, r3);
  _mm256_store_pd(at, _mm256_permute2f128_pd(low01, low23, 0x20));
  _mm256_store_pd(at + kLaneSteps, _mm256_permute2f128_pd(high01, high23, 0x20));
  _mm256_store_pd(at + 2 * kLaneSteps, _mm256_permute2f128_pd(low01, low23, 0x31));
  _mm256_store_pd(at + 3 * kLaneSteps, _mm256_permute2f128_pd(high01, high23, 0x31));
}

// The lanes' ends: lane 3's is where the sequence stands after the batch and
// lane 0's next start; lanes 0..2's, moved on by a batch, are the next starts
// of lanes 1..3.
[[gnu::target("avx2")]] void FinishLanes(ThreadGenerator& g, const LaneWords& v) {
  alignas(32) std::uint64_t ends[4][4];
  for (std::size_t w = 0; w < 4; ++w) _mm256_store_si256(reinterpret_cast<__m256i*>(ends[w]), v[w]);
  for (std::size_t w = 0; w < 4; ++w) g.s[w] = ends[w][3];
  Apply<3>(TheJumps().batch, ends, g.ahead);
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf));
}

// The four lanes' reals of one step, from each lane's second word. A 53-bit
// integer b = hi * 2^32 + lo becomes b / 2^53 exactly through two exponent
// patterns: (2^31 + hi * 2^-21) - (2^31 + 2^-1) + (2^-1 + lo * 2^-53); every
// step is exact, as each result is a multiple of 2^-53 below 2^31 in 53 bits.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d RealsOf(__m256i w) {
  const __m256i highPattern = _mm256_set1_epi64x(0x41E0000000000000LL);
  const __m256i lowPattern = _mm256_set1_epi64x(0x3FE0000000000000LL);
  const __m256d bothPatterns = _mm256_set1_pd(0x1.0p31 + 0x1.0p-1);
  const __m256i times5 = _mm256_add_epi64(_mm256_slli_epi64(w, 2), w);
  const __m256i rotated = _mm256_or_si256(_mm256_slli_epi64(times5, 7), _mm256_srli_epi64(times5, 57));
  const __m256i times9 = _mm256_add_epi64(_mm256_slli_epi64(rotated, 3), rotated);
  const __m256i bits = _mm256_srli_epi64(times9, 11);
  const __m256i high = _mm256_or_si256(_mm256_srli_epi64(bits, 32), highPattern);
  const __m256i low = _mm256_blend_epi32(bits, lowPattern, 0b10101010);
  const __m256d highPart = _mm256_sub_pd(_mm256_castsi256_pd(high), bothPatterns);
  return _mm256_add_pd(highPart, _mm256_castsi256_pd(low));
}

[[gnu::target("avx2")]] void FillBatchFourWide(ThreadGenerator& g) {
  StartLanes(g);
  LaneWords v;
  LoadLanes(g, v);
  for (std::size_t i = 0; i < kLaneSteps; i += 4) {
    const __m256d r0 = RealsOf(v[1]);
    StepLanes(v);
    const __m256d r1 = RealsOf(v[1]);
    StepLanes(v);
    const __m256d r2 = RealsOf(v[1]);
    StepLanes(v);
    const __m256d r3 = RealsOf(v[1]);
    StepLanes(v);
    StoreFourSteps(g.batch + i, r0, r1, r2, r3);
  }
  FinishLanes(g, v);
}

// Where the processor rotates 64-bit lanes and converts them to doubles in one
// instruction each, the walk and the reals take fewer instructions. The lanes
// stay 256 bits wide: 512-bit work can slow the whole core down for a while
// after it, and a play is mostly other code.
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

// With mask registers one instruction reads a bit of all four lanes and one
// takes a column's word into the lanes it picks, straight from memory: the
// product runs on the walk's own registers, all four lanes at once (lane 3's
// product, the batch after next's first start, is left unused).
[[gnu::target("avx2,avx512f,avx512dq,avx512vl")]] void FinishLanesMasked(ThreadGenerator& g, const LaneWords& v) {
  const JumpMatrix& jump = TheJumps().batch;
  __m256i to[4] = {_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
  for (std::size_t w = 0; w < 4; ++w) {
    __m256i bits = v[w];
    const std::uint64_t(*column)[4] = jump.column + 64 * w + 63;
#pragma GCC unroll 8
    for (int bit = 63; bit >= 0; --bit, --column) {
      const __mmask8 lanes = _mm256_movepi64_mask(bits);
      bits = _mm256_add_epi64(bits, bits);
      for (std::size_t u = 0; u < 4; ++u)
        to[u] = _mm256_mask_xor_epi64(to[u], lanes, to[u], _mm256_set1_epi64x(static_cast<long long>((*column)[u])));
    }
  }
  alignas(32) std::uint64_t ends[4][4];
  alignas(32) std::uint64_t starts[4][4];
  for (std::size_t w = 0; w < 4; ++w) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(ends[w]), v[w]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(starts[w]), to[w]);
  }
  for (std::size_t w = 0; w < 4; ++w) {
    g.s[w] = ends[w][3];
    for (std::size_t lane = 0; lane + 1 < kLanes; ++lane) g.ahead[lane][w] = starts[w][lane];
  }
  std::copy(std::begin(g.s), std::end(g.s), std::begin(g.aheadOf));
}

[[gnu::target("avx2,avx512f,avx512dq,avx512vl")]] void FillBatchFourWideRotating(ThreadGenerator& g) {
  StartLanes(g);
  LaneWords v;
  LoadLanes(g, v);
  for (std::size_t i = 0; i < kLaneSteps; i += 4) {
    const __m256d r0 = RealsOfRotating(v[1]);
    StepLanesRotating(v);
    const __m256d r1 = RealsOfRotating(v[1]);
    StepLanesRotating(v);
    const __m256d r2 = RealsOfRotating(v[1]);
    StepLanesRotating(v);
    const __m256d r3 = RealsOfRotating(v[1]);
    StepLanesRotating(v);
    StoreFourSteps(g.batch + i, r0, r1, r2, r3);
  }
  FinishLanesMasked(g, v);
}

}  // namespace
#endif

std::span<const BatchFill> BatchFillsOfThisProcessor() {
  static const std::vector<BatchFill> fills = [] {
    std::vector<BatchFill> all;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
      all.push_back(&FillBatchFourWideRotating);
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

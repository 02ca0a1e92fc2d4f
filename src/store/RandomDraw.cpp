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

void FillBatchOneByOne(std::uint64_t (&st)[4], double (&out)[ThreadGenerator::kBatch]) {
  // Unrolled: the loop's own count and jump are a tenth of a step.
#pragma GCC unroll 4
  for (double& r : out) r = ThreadGenerator::ToReal(ThreadGenerator::Step(st));
}

#if defined(__x86_64__)
namespace {

// The state's walk is one chain, step after step, but each real depends only
// on its step's second word: the walk keeps those words, and the scrambling
// and the conversion then run four reals at a time. Every real is the same
// double the one-by-one fill makes.
inline void WalkSecondWords(std::uint64_t (&st)[4], std::uint64_t (&second)[ThreadGenerator::kBatch]) {
  std::uint64_t s0 = st[0], s1 = st[1], s2 = st[2], s3 = st[3];
#pragma GCC unroll 4
  for (std::uint64_t& w : second) {
    w = s1;
    const std::uint64_t t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = (s3 << 45) | (s3 >> 19);
  }
  st[0] = s0;
  st[1] = s1;
  st[2] = s2;
  st[3] = s3;
}

[[gnu::target("avx2")]] void FillBatchFourWide(std::uint64_t (&st)[4], double (&out)[ThreadGenerator::kBatch]) {
  alignas(32) std::uint64_t second[ThreadGenerator::kBatch];
  WalkSecondWords(st, second);
  // A 53-bit integer b = hi * 2^32 + lo becomes a double exactly through two
  // exponent patterns: (2^84 + hi * 2^32) - (2^84 + 2^52) + (2^52 + lo); every
  // step is exact, as each result fits in 53 bits.
  const __m256i highPattern = _mm256_set1_epi64x(0x4530000000000000LL);
  const __m256i lowPattern = _mm256_set1_epi64x(0x4330000000000000LL);
  const __m256d bothPatterns = _mm256_set1_pd(0x1.0p84 + 0x1.0p52);
  const __m256d scale = _mm256_set1_pd(0x1.0p-53);
  for (std::size_t i = 0; i < ThreadGenerator::kBatch; i += 4) {
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(second + i));
    const __m256i times5 = _mm256_add_epi64(_mm256_slli_epi64(w, 2), w);
    const __m256i rotated = _mm256_or_si256(_mm256_slli_epi64(times5, 7), _mm256_srli_epi64(times5, 57));
    const __m256i times9 = _mm256_add_epi64(_mm256_slli_epi64(rotated, 3), rotated);
    const __m256i bits = _mm256_srli_epi64(times9, 11);
    const __m256i high = _mm256_or_si256(_mm256_srli_epi64(bits, 32), highPattern);
    const __m256i low = _mm256_blend_epi32(bits, lowPattern, 0b10101010);
    const __m256d highPart = _mm256_sub_pd(_mm256_castsi256_pd(high), bothPatterns);
    const __m256d whole = _mm256_add_pd(highPart, _mm256_castsi256_pd(low));
    _mm256_storeu_pd(out + i, _mm256_mul_pd(whole, scale));
  }
}

// Where the processor rotates 64-bit lanes and converts them to doubles in one
// instruction each, the scrambling and the conversion take half the work. The
// lanes stay 256 bits wide: 512-bit work can slow the whole core down for a
// while after it, and a play is mostly other code.
[[gnu::target("avx2,avx512f,avx512dq,avx512vl")]] void FillBatchFourWideRotating(
    std::uint64_t (&st)[4], double (&out)[ThreadGenerator::kBatch]) {
  alignas(32) std::uint64_t second[ThreadGenerator::kBatch];
  WalkSecondWords(st, second);
  const __m256d scale = _mm256_set1_pd(0x1.0p-53);
  for (std::size_t i = 0; i < ThreadGenerator::kBatch; i += 4) {
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(second + i));
    const __m256i times5 = _mm256_add_epi64(_mm256_slli_epi64(w, 2), w);
    const __m256i rotated = _mm256_rol_epi64(times5, 7);
    const __m256i times9 = _mm256_add_epi64(_mm256_slli_epi64(rotated, 3), rotated);
    _mm256_storeu_pd(out + i, _mm256_mul_pd(_mm256_cvtepu64_pd(_mm256_srli_epi64(times9, 11)), scale));
  }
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
  std::uint64_t st[4] = {s[0], s[1], s[2], s[3]};
  std::copy(std::begin(st), std::end(st), std::begin(batchFrom));
  static const BatchFill fill = BatchFillsOfThisProcessor().front();
  fill(st, batch);
  std::copy(std::begin(st), std::end(st), std::begin(s));
  next = 1;
  return batch[0];
}

void ThreadGenerator::StateNow(std::uint64_t (&out)[4]) const {
  if (next >= kBatch) {
    std::copy(std::begin(s), std::end(s), std::begin(out));
    return;
  }
  std::copy(std::begin(batchFrom), std::end(batchFrom), std::begin(out));
  for (std::size_t k = 0; k < next; ++k) Step(out);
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

#include "store/RandomDraw.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>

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

double ThreadGenerator::Refill() {
  if (scriptLeft > 0) {
    --scriptLeft;
    return *script++;
  }
  std::uint64_t st[4] = {s[0], s[1], s[2], s[3]};
  std::copy(std::begin(st), std::end(st), std::begin(batchFrom));
  // Unrolled: the loop's own count and jump are a tenth of a step.
#pragma GCC unroll 4
  for (double& r : batch) r = ToReal(Step(st));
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

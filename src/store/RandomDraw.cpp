#include "store/RandomDraw.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>

namespace fb {

namespace {

// xoshiro256**: fast, 256 bits of state, passes the usual statistical
// batteries; seeded through splitmix64 so that any 64-bit seed is fine.
struct Generator {
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 0x2545F4914F6CDD1DULL};

  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }

  void Seed(std::uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }
};

// Each thread draws from a generator of its own: the window thread's draws
// (previews, the ticker) never move a game's on the game thread.
thread_local Generator gGenerator;
thread_local const double* gScript = nullptr;
thread_local std::size_t gScriptLeft = 0;

}  // namespace

double RandomReal() {
  if (gScriptLeft > 0) [[unlikely]] {
    --gScriptLeft;
    return *gScript++;
  }
  // The top 53 bits give every double of the form k / 2^53, so r < 1 always.
  return static_cast<double>(gGenerator.Next() >> 11) * 0x1.0p-53;
}

std::int32_t RollNumber(std::int16_t n) {
  // floor(r * n) + 1 rather than floor(r * n + 1): adding 1 before the floor
  // rounds the largest r (1 - 2^-53) up to n + 1, while r * n alone stays
  // below n for every n >= 1.
  return static_cast<std::int32_t>(std::floor(RandomReal() * static_cast<double>(n))) + 1;
}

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
  gGenerator.Seed(seed);
}

void SeedRandom(std::uint64_t seed) { gGenerator.Seed(seed); }

ScopedRandomScript::ScopedRandomScript(std::span<const double> draws) {
  gScript = draws.data();
  gScriptLeft = draws.size();
}

ScopedRandomScript::~ScopedRandomScript() {
  gScript = nullptr;
  gScriptLeft = 0;
}

std::size_t ScopedRandomScript::Remaining() const { return gScriptLeft; }

}  // namespace fb

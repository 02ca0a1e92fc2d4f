#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/OneBased.h"
#include "store/RandomDraw.h"
#include "store/RandomState.h"

namespace fb {
namespace {

bool SameState(const RandomState& a, const RandomState& b) {
  return std::equal(std::begin(a.s), std::end(a.s), std::begin(b.s));
}

TEST(RandomDraw, RollNumberBounds) {
  const double largest = std::nextafter(1.0, 0.0);
  const double draws[] = {0.0, largest, 0.0, largest, 0.5, 0.0};
  ScopedRandomScript script(draws);
  EXPECT_EQ(RollNumber(1), 1);
  EXPECT_EQ(RollNumber(1), 1);
  EXPECT_EQ(RollNumber(30000), 1);
  EXPECT_EQ(RollNumber(30000), 30000) << "the largest real never reaches n + 1";
  EXPECT_EQ(RollNumber(10), 6);
  EXPECT_EQ(RollNumber(0), 1);
  EXPECT_EQ(script.Remaining(), 0u);
}

// A roll takes floor(r * n) + 1 without the library's floor: the same
// integer for every product a roll can make, negative fractions and whole
// negatives included.
TEST(RandomDraw, RollIsTheFloorOfEveryProduct) {
  const double largest = std::nextafter(1.0, 0.0);
  const double reals[] = {0.0, 1e-300, 0.25, 0.5, 0.7, largest};
  const int ns[] = {-32768, -7, -2, -1, 0, 1, 2, 3, 10, 100, 32767};
  for (const double r : reals)
    for (const int n : ns) {
      const double x = r * n;
      EXPECT_EQ(random_detail::FloorPlusOne(x), static_cast<int>(std::floor(x)) + 1) << r << " * " << n;
    }
  SeedRandom(3);
  for (int i = 0; i < 10000; ++i) {
    const double x = (RandomReal() - 0.5) * 200;
    ASSERT_EQ(random_detail::FloorPlusOne(x), static_cast<int>(std::floor(x)) + 1) << x;
  }
}

TEST(RandomDraw, SeededSequenceIsUniformAndRepeatable) {
  SeedRandom(42);
  OneBased<int, 10> counts{};
  for (int i = 0; i < 100000; ++i) {
    const int v = RollNumber(10);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 10);
    ++counts[v];
  }
  for (int v = 1; v <= 10; ++v) EXPECT_NEAR(counts[v], 10000, 500);

  SeedRandom(7);
  const double a = RandomReal();
  SeedRandom(7);
  EXPECT_EQ(RandomReal(), a);
}

// The reals are made a batch ahead. Whatever breaks into a batch (the state
// read for another thread, a state put back, a test's script), the sequence
// stays the one that drawing each real on its own gives.
TEST(RandomDraw, BatchedDrawsKeepTheOneByOneSequence) {
  using random_detail::ThreadGenerator;
  SeedRandom(11);
  RandomState one = CurrentRandomState();
  const auto nextOne = [&one] { return ThreadGenerator::ToReal(ThreadGenerator::Step(one.s)); };
  for (std::size_t i = 0; i < 3 * ThreadGenerator::kBatch; ++i) {
    ASSERT_EQ(RandomReal(), nextOne()) << i;
    if (i % 37 == 5) {
      ASSERT_TRUE(SameState(CurrentRandomState(), one)) << i;
    }
    if (i % 101 == 7) {
      const double scripted[] = {0.25, 0.75};
      ScopedRandomScript script(scripted);
      ASSERT_EQ(RandomReal(), 0.25);
      ASSERT_EQ(RandomReal(), 0.75);
    }
    if (i % 150 == 3) {
      const RandomState kept = CurrentRandomState();
      for (int k = 0; k < 70; ++k) RandomReal();
      RestoreRandomState(kept);
    }
    if (i % 211 == 9) {
      const double scripted[] = {0.5, 0.5};
      ScopedRandomScript script(scripted);
      ASSERT_EQ(RandomReal(), 0.5) << "a script left unfinished leaves the sequence where it was";
    }
  }
}

// The position the draws stand at, read as a state or settled for a script,
// is the one drawing each real on its own reaches wherever it falls: at a
// lane's first or last real, inside a lane, at the batch's end, and in later
// batches, whose lanes start where the batch before worked them out. After
// the settle the sequence goes on as one by one, into the batch after.
TEST(RandomDraw, StateAndSettleHoldAtEveryPlaceInABatch) {
  using random_detail::ThreadGenerator;
  constexpr std::size_t kLane = ThreadGenerator::kLaneSteps;
  constexpr std::size_t kBatch = ThreadGenerator::kBatch;
  const std::size_t places[] = {0,         1,          kLane - 1,  kLane,          kLane + 1,
                                2 * kLane + 7, 3 * kLane, kBatch - 1, kBatch,     kBatch + 1,
                                kBatch + kLane, 2 * kBatch + 3 * kLane - 1};
  for (const std::size_t place : places) {
    SeedRandom(21);
    RandomState one = CurrentRandomState();
    const auto nextOne = [&one] { return ThreadGenerator::ToReal(ThreadGenerator::Step(one.s)); };
    for (std::size_t k = 0; k < place; ++k) ASSERT_EQ(RandomReal(), nextOne()) << place << ", real " << k;
    ASSERT_TRUE(SameState(CurrentRandomState(), one)) << place;
    {
      const double scripted[] = {0.25};
      ScopedRandomScript script(scripted);
      ASSERT_EQ(RandomReal(), 0.25) << place;
    }
    for (std::size_t k = 0; k < kBatch + kLane; ++k)
      ASSERT_EQ(RandomReal(), nextOne()) << place << ", then real " << k;
    ASSERT_TRUE(SameState(CurrentRandomState(), one)) << place;
  }
}

// Every way of making a batch this processor offers (another processor would
// take another) must give every real, bit for bit, the lanes' starts and the
// state after the batch exactly as the one-by-one fill does: from seeds spread
// over the whole range of states, for batches in a row, after the state is
// put elsewhere between two, where the lanes start afresh, and when a fill of
// another width takes over from the one that worked out the next starts.
TEST(RandomDraw, EveryFillOfThisProcessorMakesTheOneByOneBatches) {
  using random_detail::ThreadGenerator;
  const auto fills = random_detail::BatchFillsOfThisProcessor();
  ASSERT_EQ(fills.back(), &random_detail::FillBatchOneByOne);
  const auto byOne = std::make_unique<ThreadGenerator>();
  const auto byFill = std::make_unique<ThreadGenerator>();
  const auto startBoth = [&](std::uint64_t seed) {
    SeedRandom(seed);
    const RandomState start = CurrentRandomState();
    std::copy(std::begin(start.s), std::end(start.s), std::begin(byOne->s));
    std::copy(std::begin(start.s), std::end(start.s), std::begin(byFill->s));
  };
  const auto sameWords = [](const std::uint64_t (&a)[4], const std::uint64_t (&b)[4]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
  };
  for (std::size_t f = 0; f + 1 < fills.size(); ++f) {
    for (std::uint64_t seed = 0; seed < 16; ++seed) {
      startBoth(seed * 0x9E3779B97F4A7C15ULL);
      for (int batch = 0; batch < 6; ++batch) {
        if (batch == 3) startBoth(~seed);
        random_detail::FillBatchOneByOne(*byOne);
        const std::size_t wideWays = fills.size() - 1;
        fills[batch == 5 ? (f + 1) % wideWays : f](*byFill);
        for (std::size_t k = 0; k < ThreadGenerator::kBatch; ++k)
          ASSERT_EQ(std::bit_cast<std::uint64_t>(byFill->batch[k]), std::bit_cast<std::uint64_t>(byOne->batch[k]))
              << "fill " << f << ", seed " << seed << ", batch " << batch << ", real " << k;
        for (std::size_t lane = 0; lane < ThreadGenerator::kLanes; ++lane)
          ASSERT_TRUE(sameWords(byFill->laneFrom[lane], byOne->laneFrom[lane]))
              << "fill " << f << ", seed " << seed << ", batch " << batch << ", lane " << lane;
        ASSERT_TRUE(sameWords(byFill->s, byOne->s)) << "fill " << f << ", seed " << seed << ", batch " << batch;
      }
    }
  }
}

// The wide fills' conversion of a scrambled word to a real, at the words
// where it could go wrong: nothing kept, the smallest step, the top bit
// alone, every bit below it, every bit. The state's second word is chosen so
// that the batch's first step scrambles to each.
TEST(RandomDraw, EveryFillTurnsTheEdgeWordsIntoTheOneByOneReals) {
  using random_detail::ThreadGenerator;
  const auto inverse = [](std::uint64_t odd) {
    std::uint64_t y = odd;
    for (int k = 0; k < 6; ++k) y *= 2 - odd * y;
    return y;
  };
  const auto fills = random_detail::BatchFillsOfThisProcessor();
  for (const std::uint64_t scrambled :
       {std::uint64_t{0}, std::uint64_t{0x7FF}, std::uint64_t{0x800}, std::uint64_t{0x8000000000000000},
        std::uint64_t{0x80000000000007FF}, std::uint64_t{0x7FFFFFFFFFFFFFFF}, ~std::uint64_t{0}}) {
    const std::uint64_t word = std::rotr(scrambled * inverse(9), 7) * inverse(5);
    ASSERT_EQ(std::rotl(word * 5, 7) * 9, scrambled);
    const auto byOne = std::make_unique<ThreadGenerator>();
    const std::uint64_t start[4] = {0x243F6A8885A308D3, word, 0x13198A2E03707344, 0xA4093822299F31D0};
    std::copy(std::begin(start), std::end(start), std::begin(byOne->s));
    random_detail::FillBatchOneByOne(*byOne);
    for (std::size_t f = 0; f + 1 < fills.size(); ++f) {
      const auto byFill = std::make_unique<ThreadGenerator>();
      std::copy(std::begin(start), std::end(start), std::begin(byFill->s));
      fills[f](*byFill);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(byFill->batch[0]), std::bit_cast<std::uint64_t>(byOne->batch[0]))
          << "fill " << f << ", word " << std::hex << scrambled;
    }
  }
}

// Skipping n reals leaves the sequence and its state where drawing them one
// by one does: inside a batch, up to its end, across it, and under a script,
// which must see each skipped draw as taken.
TEST(RandomDraw, SkippedRealsMatchDrawnOnes) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  const std::size_t skips[] = {0, 1, 5, 11, 23, 63, 64, 65, 150, kBatch, kBatch + 1, 3 * kBatch + 7};
  for (const std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{40}, kBatch - 1}) {
    for (const std::size_t n : skips) {
      SeedRandom(5);
      for (std::size_t k = 0; k < before; ++k) RandomReal();
      for (std::size_t k = 0; k < n; ++k) RandomReal();
      const RandomState drawn = CurrentRandomState();
      const double nextDrawn = RandomReal();

      SeedRandom(5);
      for (std::size_t k = 0; k < before; ++k) RandomReal();
      SkipReals(n);
      EXPECT_TRUE(SameState(CurrentRandomState(), drawn)) << before << " then " << n;
      EXPECT_EQ(RandomReal(), nextDrawn) << before << " then " << n;
    }
  }

  SeedRandom(5);
  RandomReal();
  RandomReal();
  const double third = RandomReal();
  SeedRandom(5);
  const double scripted[] = {0.125, 0.25, 0.375, 0.5};
  ScopedRandomScript script(scripted);
  SkipReals(3);
  EXPECT_EQ(script.Remaining(), 1u);
  EXPECT_EQ(RandomReal(), 0.5);
  SkipReals(2);  // past the script's end, into the generator
  EXPECT_EQ(RandomReal(), third);
}

// Reals taken as a run are the ones drawn one by one, in their order, and
// leave the sequence where those draws do: inside a batch, across one or
// several, and under a script, whose reals come first.
TEST(RandomDraw, RealsTakenAsARunMatchDrawnOnes) {
  constexpr std::size_t kBatch = random_detail::ThreadGenerator::kBatch;
  const std::size_t runs[] = {1, 5, 23, 43, 63, 64, 65, 115, 150, kBatch, kBatch + 70};
  for (const std::size_t before : {std::size_t{0}, std::size_t{1}, std::size_t{40}, kBatch - 1}) {
    for (const std::size_t n : runs) {
      SeedRandom(9);
      for (std::size_t k = 0; k < before; ++k) RandomReal();
      std::vector<double> drawn(n);
      for (double& r : drawn) r = RandomReal();
      const RandomState after = CurrentRandomState();
      const double nextDrawn = RandomReal();

      SeedRandom(9);
      for (std::size_t k = 0; k < before; ++k) RandomReal();
      std::vector<double> taken(n, -1.0);
      DrawReals(taken.data(), n);
      EXPECT_EQ(taken, drawn) << before << " then " << n;
      EXPECT_TRUE(SameState(CurrentRandomState(), after)) << before << " then " << n;
      EXPECT_EQ(RandomReal(), nextDrawn) << before << " then " << n;
    }
  }

  SeedRandom(9);
  const double first = RandomReal();
  const double second = RandomReal();
  SeedRandom(9);
  const double scripted[] = {0.125, 0.25, 0.375};
  ScopedRandomScript script(scripted);
  double taken[5] = {};
  DrawReals(taken, 5);  // past the script's end, into the generator
  EXPECT_EQ(script.Remaining(), 0u);
  const double expected[] = {0.125, 0.25, 0.375, first, second};
  EXPECT_TRUE(std::equal(std::begin(taken), std::end(taken), std::begin(expected)));
}

TEST(RandomDraw, ClockSeedsDiffer) {
  SeedRandomFromClock();
  const double a = RandomReal();
  SeedRandom(1);
  SeedRandomFromClock();
  EXPECT_NE(RandomReal(), a) << "two seedings at different moments give different sequences";
}

}  // namespace
}  // namespace fb

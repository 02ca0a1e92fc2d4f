#include <gtest/gtest.h>

#include <cmath>

#include "platform/OneBased.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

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

TEST(RandomDraw, ClockSeedsDiffer) {
  SeedRandomFromClock();
  const double a = RandomReal();
  SeedRandom(1);
  SeedRandomFromClock();
  EXPECT_NE(RandomReal(), a) << "two seedings at different moments give different sequences";
}

}  // namespace
}  // namespace fb

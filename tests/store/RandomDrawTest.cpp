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

TEST(RandomDraw, ClockSeedsDiffer) {
  SeedRandomFromClock();
  const double a = RandomReal();
  SeedRandom(1);
  SeedRandomFromClock();
  EXPECT_NE(RandomReal(), a) << "two seedings at different moments give different sequences";
}

}  // namespace
}  // namespace fb

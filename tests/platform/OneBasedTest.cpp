/*
 * Pins down how a table indexed 1 to N behaves while it still stores an element 0. Indexing
 * refuses 0 and N + 1: at() throws, and operator[] stops a build without NDEBUG. Size, iteration,
 * fill, comparison and assignment work on all N + 1 elements instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "platform/OneBased.h"

namespace fb {
namespace {

// A table must stay laid out like the array it replaced: records and
// memcpy'd blocks depend on it.
static_assert(sizeof(OneBased<std::int16_t, 15>) == sizeof(std::array<std::int16_t, 16>));

TEST(OneBased, AtTakesOnlyOneToN) {
  OneBased<int, 3> t{};
  const struct {
    int index;
    bool valid;
  } cases[] = {{-1, false}, {0, false}, {1, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    if (c.valid) {
      // Written through at() and read back through operator[], so both must map an index to the
      // same element.
      t.at(c.index) = c.index * 10;
      EXPECT_EQ(t[c.index], c.index * 10) << c.index;
    } else {
      EXPECT_THROW(t.at(c.index), std::out_of_range) << c.index;
      // std::as_const selects the const overload, which must refuse the same indexes.
      EXPECT_THROW(std::as_const(t).at(c.index), std::out_of_range) << c.index;
    }
  }
}

TEST(OneBased, IndexOutsideOneToNStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "operator[] checks only without NDEBUG";
#else
  // This style runs the test binary afresh for each death check, which avoids forking with other
  // threads alive.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  OneBased<int, 3> t{};
  EXPECT_DEATH(static_cast<void>(t[0]), "one-based index 0 outside 1..3");
  EXPECT_DEATH(static_cast<void>(std::as_const(t)[4]), "one-based index 4 outside 1..3");
#endif
}

TEST(OneBased, WholeTableOperationsIncludeElementZero) {
  // Brace initialisation starts at element 0, as it did for the arrays.
  OneBased<char, 4> coach{' ', 'C', 'C', ' ', 'H'};
  EXPECT_EQ(coach[1], 'C');
  EXPECT_EQ(coach[4], 'H');

  EXPECT_EQ(coach.size(), 5u);
  EXPECT_EQ(coach.end() - coach.begin(), 5);
  EXPECT_EQ(coach.data(), coach.begin());
  EXPECT_EQ(&coach[1], coach.begin() + 1);
  // Starting at begin() + 1 skips element 0 and covers indexes 1 to 4, where 'C' stands twice.
  EXPECT_EQ(std::count(coach.begin() + 1, coach.end(), 'C'), 2);

  OneBased<char, 4> other = coach;
  EXPECT_EQ(other, coach);
  *other.begin() = 'X';
  EXPECT_NE(other, coach) << "element 0 takes part in ==";

  other.fill('N');
  EXPECT_EQ(std::count(other.begin(), other.end(), 'N'), 5) << "fill reaches element 0";
  other = {};
  EXPECT_EQ(std::count(other.begin(), other.end(), '\0'), 5);
}

}  // namespace
}  // namespace fb

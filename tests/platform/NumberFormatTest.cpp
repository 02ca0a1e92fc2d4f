/*
 * Runs FormatFixed over a table of values, digit counts and expected strings.
 */
#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace fb {
namespace {

TEST(NumberFormat, HalvesRoundAwayFromZeroOnTheShownDigits) {
  // The doubles nearest 0.35 and 2.675 lie slightly below them, so rounding the stored binary
  // value would give 0.3 and 2.67, not the wanted 0.4 and 2.68.
  struct Case {
    double x;
    int decimals;
    const char* want;
  };
  for (const Case c :
       {Case{0.25, 1, "0.3"}, Case{0.35, 1, "0.4"}, Case{2.675, 2, "2.68"}, Case{-0.25, 1, "-0.3"}, Case{4.2, 1, "4.2"},
        Case{0.05, 1, "0.1"}, Case{0.049, 1, "0.0"}, Case{9.96, 1, "10.0"}, Case{99.5, 0, "100"}, Case{84.4, 0, "84"},
        Case{0, 1, "0.0"}, Case{-1, 1, "-1.0"}, Case{123456.75, 1, "123456.8"}, Case{1e-20, 2, "0.00"},
        Case{0.5, 0, "1"}, Case{1.5e17, 0, "150000000000000000"}}) {
    EXPECT_EQ(FormatFixed(c.x, c.decimals), c.want) << c.x << " " << c.decimals;
  }
}

}  // namespace
}  // namespace fb

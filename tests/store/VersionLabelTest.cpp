/*
 * Checks the version text before and after activation, and the parsing of compiler date strings,
 * where malformed input must give no date.
 */
#include <gtest/gtest.h>

#include "store/VersionLabel.h"

namespace fb {
namespace {

TEST(VersionLabel, ReadsTheDesignCaptionUntilTheAboutBoxIsActivated) {
  AboutLabels labels;
  EXPECT_EQ(labels.CurrentFileLabel, "Version: 3/28/2014");
  EXPECT_EQ(labels.EditionLabel, "2018 Edition");
  labels.Activate(BuildDate{2018, 4, 30});
  EXPECT_EQ(labels.CurrentFileLabel, "Version: 4-30-2018") << "month-day-year, no padding";
  labels.Activate(BuildDate{2024, 11, 5});
  EXPECT_EQ(labels.CurrentFileLabel, "Version: 11-5-2024");
}

TEST(VersionLabel, ParsesTheCompilerDate) {
  EXPECT_EQ(ParseCompilerDate("Apr 30 2018"), (BuildDate{2018, 4, 30}));
  EXPECT_EQ(ParseCompilerDate("Jan  5 2025"), (BuildDate{2025, 1, 5}));
  EXPECT_EQ(ParseCompilerDate("Dec 31 1999"), (BuildDate{1999, 12, 31}));
  // "anF" occurs inside "JanFeb", so a plain search through joined month names would wrongly
  // accept it; "20188" makes the text one character too long.
  for (const char* bad :
       {"", "Abc 30 2018", "anF 30 2018", "Apr 3x 2018", "Apr  0 2018", "Apr 30 20188", "2018-04-30"}) {
    EXPECT_FALSE(ParseCompilerDate(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace fb

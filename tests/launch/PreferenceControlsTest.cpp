/*
 * Checks the table of preference controls that is built from a list of voice names, and the
 * functions that move values between a control and the setup record. The tests first hold the
 * table to its own rules, then store values in and out of range and look at both what is shown and
 * what the record keeps. The last ones cover when a control's value is written and the fallback
 * for an unknown box score layout.
 */
#include <gtest/gtest.h>

#include <set>

#include "launch/PreferenceControls.h"

namespace fb {
namespace {

// Builds the table with two voices and returns a copy, since the table is gone when the call ends.
// An unknown name is reported as a failure, and the first control is returned so that the test can
// go on.
PreferenceControl Control(std::string_view name) {
  for (const PreferenceControl& c : PreferenceControls({"Voice A", "Voice B"}))
    if (c.name == name) return c;
  ADD_FAILURE() << name;
  return PreferenceControls({}).front();
}

TEST(PreferenceControls, EveryControlHasOneNameAndARangeItsItemsFill) {
  std::set<std::string_view> names;
  for (const PreferenceControl& c : PreferenceControls({"Voice A"})) {
    // insert reports false in second for a name already in the set, which exposes a duplicate.
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_LE(c.minimum, c.maximum) << c.name;
    if (c.kind == PreferenceKind::List) {
      // List values are item positions counted from 0, so a maximum of 100 needs 101 items.
      EXPECT_EQ(static_cast<int>(c.items.size()), c.maximum + 1) << c.name;
    }
    if (c.kind == PreferenceKind::Check) {
      EXPECT_EQ(c.maximum, 1) << c.name;
    }
    if (c.loadFallback) {
      EXPECT_LE(*c.loadFallback, c.maximum) << c.name;
    }
  }
}

TEST(PreferenceControls, TheGeneratedListsReadAsTheWindowShowsThem) {
  const auto clock = Control("OffenseList").items;
  EXPECT_EQ(clock.front(), "5 seconds");
  EXPECT_EQ(clock.back(), "180 seconds");
  const auto fatigue = Control("MeterDisplayList").items;
  ASSERT_EQ(fatigue.size(), 101u);
  EXPECT_EQ(fatigue[0], "Never");
  // Item n stands for 101 minus n: item 1 reads 100 and item 100 reads 1. Item 0 is the separate
  // "Never".
  EXPECT_EQ(fatigue[1], "Player Below 100");
  EXPECT_EQ(fatigue[100], "Player Below 1");
  const auto pause = Control("PopUpResultsPauseList").items;
  ASSERT_EQ(pause.size(), 11u);
  EXPECT_EQ(pause[0], "No Pause");
  // The position counts half seconds, so item 3 is 1.5 seconds and item 10 is 5.
  EXPECT_EQ(pause[1], "Pause .5 seconds");
  EXPECT_EQ(pause[2], "Pause 1 second");
  EXPECT_EQ(pause[3], "Pause 1.5 seconds");
  EXPECT_EQ(pause[10], "Pause 5 seconds");
  EXPECT_EQ(Control("VoiceList").items, (std::vector<std::string>{"Voice A", "Voice B"}));
}

struct LoadCase {
  std::string_view control;
  int stored;
  // Empty when loading gives the control no value to show.
  std::optional<int> shown;
  int kept;  // in the record afterwards
};

class PreferenceLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(PreferenceLoad, AStoredValueOutsideItsRangeIsCorrectedOrLeftAlone) {
  const LoadCase& c = GetParam();
  const PreferenceControl control = Control(c.control);
  ProgramSetupRecord record;
  WritePreference(record, control.field, c.stored);
  // Must run before the record is read back, because loading also writes a corrected value into
  // the record.
  EXPECT_EQ(LoadPreference(record, control), c.shown);
  EXPECT_EQ(ReadPreference(record, control.field), c.kept);
}

// A value of 200 is replaced by 30 in one clock list and 15 in the other, while 175 is in range
// and stays. With two voices the highest position is 1, so a stored 2 falls back to 0. The last
// two cases have no fallback: nothing is shown and the record keeps what it had.
INSTANTIATE_TEST_SUITE_P(Fields, PreferenceLoad,
                         testing::Values(LoadCase{"OffenseList", 200, 30, 30}, LoadCase{"DefenseList", 200, 15, 15},
                                         LoadCase{"OffenseList", 175, 175, 175}, LoadCase{"ScreenLayoutList", 3, 1, 1},
                                         LoadCase{"VideoScroll", 101, 10, 10}, LoadCase{"PlayClockCheck", 2, 0, 0},
                                         LoadCase{"VoiceList", 2, 0, 0}, LoadCase{"ReportStyleList", 2, 2, 2},
                                         LoadCase{"FontList", 50, std::nullopt, 50},
                                         LoadCase{"TeamColorCheck", 2, std::nullopt, 2}));

TEST(PreferenceControls, WhenAControlIsWritten) {
  struct Case {
    std::string_view control;
    bool atOnce, okOutsideGame, okInGame, okInClient;
  };
  for (const Case& c :
       {Case{"ReportStyleList", true, false, false, false}, Case{"ScoreBoardDisplayList", false, true, true, true},
        Case{"OffensiveStatsCheck", false, false, true, true}, Case{"OffenseList", true, true, true, false},
        Case{"ShortPBPCheck", false, true, true, false}, Case{"VoiceList", false, true, true, true}}) {
    const PreferenceControl control = Control(c.control);
    EXPECT_EQ(WrittenAtOnce(control), c.atOnce) << c.control;
    // The first flag says whether a game is on, the second whether this is a client. "OffenseList"
    // is written on OK in a game but not by a client.
    EXPECT_EQ(WrittenAtOk(control, false, false), c.okOutsideGame) << c.control;
    EXPECT_EQ(WrittenAtOk(control, true, false), c.okInGame) << c.control;
    EXPECT_EQ(WrittenAtOk(control, true, true), c.okInClient) << c.control;
  }
}

TEST(PreferenceControls, TheBoxScoreLayoutFallsBackToSideBySide) {
  EXPECT_EQ(BoxScoreLayoutCode(BoxScoreLayoutOption("TRADITIONA")), "TRADITIONA");
  EXPECT_EQ(BoxScoreLayoutCode(BoxScoreLayoutOption("EXPANDED2")), "EXPANDED2");
  // An unknown code does not survive the round trip through the option, while the two known ones
  // above come back unchanged.
  EXPECT_EQ(BoxScoreLayoutCode(BoxScoreLayoutOption("BROKEN")), "SIDEBYSIDE");
}

}  // namespace
}  // namespace fb

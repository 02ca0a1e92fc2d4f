/*
 * Checks how a table of names sets a player's preferred side on offence and defence. The two sides
 * are handled separately: without a position a side is left alone, otherwise it takes the table's
 * entry, or 0 when the name is not listed. The same rules are run with a small test table and with
 * the built-in one.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "coach/HistoricalPreferences.h"

namespace fb {
namespace {

// In the table below the defensive list comes first and the offensive list second.
constexpr std::array<HistoricalSideEntry, 2> kDefense{{{"Stone,Carl", FieldSide::Left}, {"Moss,Ed", FieldSide::Right}}};
constexpr std::array<HistoricalSideEntry, 1> kOffense{{{"Reed,Al", FieldSide::Right}}};
const HistoricalSideTable kTable{kDefense, kOffense};

std::unique_ptr<PlaySide> SideWith(const char* name, const char* offense, const char* defense) {
  auto side = std::make_unique<PlaySide>();
  auto& b = side->players[9];
  b.player.fullName = name;
  b.player.offensePosition = offense;
  b.player.defensePosition = defense;
  // Both sides start at 2, so a reset to 0 can be told from a side that was left alone.
  b.profile.offensePreferredSide = 2;
  b.profile.defensePreferredSide = 2;
  return side;
}

TEST(HistoricalPreferences, ListedPlayerGetsHisSideAndUnlistedLosesHis) {
  struct Case {
    const char* name;
    const char* offense;
    const char* defense;
    std::uint8_t offenseSide, defenseSide;
  };
  for (const Case& c : {
           Case{"Stone,Carl", "TE", "DE", 0, 1},  // listed on defence only: his offensive side goes
           Case{"Reed,Al", "T", "", 2, 2},        // no defensive position: that side is left alone
           Case{"Quinn,Bo", "", "LB", 2, 0},      // unlisted linebacker loses the side set by hand
           Case{"Nobody,Here", "", "", 2, 2},     // no position: nothing changes
           Case{"stone,carl", "", "DE", 2, 0},    // names compare exactly
           Case{"Moss, Ed", "", "DE", 2, 0},
       }) {
    // Each row gets a new side, so no result carries over to the next.
    auto side = SideWith(c.name, c.offense, c.defense);
    SetHistoricalSidePreference(*side, 9, kTable);
    EXPECT_EQ(side->players[9].profile.offensePreferredSide, c.offenseSide) << c.name;
    EXPECT_EQ(side->players[9].profile.defensePreferredSide, c.defenseSide) << c.name;
  }
}

TEST(HistoricalPreferences, BuiltInTableShipsEmpty) {
  EXPECT_TRUE(BuiltInHistoricalSides().defense.empty());
  EXPECT_TRUE(BuiltInHistoricalSides().offense.empty());
  auto side = SideWith("Stone,Carl", "G", "DE");
  // Without a table argument the empty built-in one applies, so a player with both positions loses
  // both sides.
  SetHistoricalSidePreference(*side, 9);
  EXPECT_EQ(side->players[9].profile.offensePreferredSide, 0);
  EXPECT_EQ(side->players[9].profile.defensePreferredSide, 0);
}

TEST(HistoricalPreferences, LookUpFindsExactNamesOnly) {
  EXPECT_EQ(LookUpHistoricalSide(kDefense, "Moss,Ed"), FieldSide::Right);
  EXPECT_EQ(LookUpHistoricalSide(kDefense, "Moss,Ed "), FieldSide::None);
  EXPECT_EQ(LookUpHistoricalSide(kOffense, "Moss,Ed"), FieldSide::None);
}

}  // namespace
}  // namespace fb

/*
 * Checks the defaults worked out for one player from his position, season, statistics and ratings.
 * UsageDefaultsSideWith puts a small Player description into one slot of a new PlaySide, the
 * function under test changes that slot in place, and the tests read the result back.
 * SetDefaultPlayerUsageFlags fills the profile with the on and off flags and choices, while
 * ComputePlayerUsageWeight writes the run, catch and pass targets into the ratings.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "coach/UsageDefaults.h"

namespace fb {
namespace {

constexpr int kSlot = 4;

// The cases fill this by position, so a member put in anywhere but at the end would shift their
// numbers without an error as long as the types fit. The defaults give a running back of 1985 with
// no statistics.
struct Player {
  const char* offense = "RB";
  const char* defense = "";
  int season = 1985;
  int rushes = 0;
  int receptions = 0;
  int receivingYards = 0;
  int catchRating = 0;
  int runBlock = 0;
  std::uint8_t durability = 100;
};

std::unique_ptr<PlaySide> UsageDefaultsSideWith(const Player& p) {
  auto side = std::make_unique<PlaySide>();
  auto& b = side->players[kSlot];
  b.player.offensePosition = p.offense;
  b.player.defensePosition = p.defense;
  // The season is kept as a distance from kSeasonYearByteBase in one byte, so a year has to lie
  // within 255 of that base to survive the cast. Receptions are held in one byte as well.
  b.realSeason.seasonYearByte = static_cast<std::uint8_t>(p.season - kSeasonYearByteBase);
  b.realSeason.rushingAttempts = static_cast<std::int16_t>(p.rushes);
  b.realSeason.receptions = static_cast<std::uint8_t>(p.receptions);
  b.realSeason.receivingYards = static_cast<std::int16_t>(p.receivingYards);
  b.ratings.receivingRating = static_cast<std::uint8_t>(p.catchRating);
  b.ratings.runBlockRating = static_cast<std::uint8_t>(p.runBlock);
  b.depth.durabilityQualifier = p.durability;
  return side;
}

using Flags = std::array<std::uint8_t, kUsageFlagCount>;

// The offence flags are counted from one in the remarks on the cases, so flag 1 is the first
// number in the braces.
struct FlagCase {
  const char* name;
  Player player;
  Flags offense;
  std::uint8_t splitWide;
  std::uint8_t holdIn;
};

class UsageFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(UsageFlags, FollowPositionSeasonAndStatistics) {
  const FlagCase& c = GetParam();
  auto side = UsageDefaultsSideWith(c.player);
  SetDefaultPlayerUsageFlags(*side, kSlot);
  const PlayerProfile& profile = side->players[kSlot].profile;
  EXPECT_EQ(profile.offenseUsage, c.offense);
  EXPECT_EQ(profile.otherUsageSetting, c.splitWide) << "split wide";
  EXPECT_EQ(profile.passBlockChoice, c.holdIn) << "hold in to pass block";
  EXPECT_EQ(profile.restWhenTired, 1);
}

// The receiving back loses flags 4 and 5, and either a run block rating of 3 or a durability of
// 101 gives them back. The 1965 back has 1 catch on 250 carries, below both 20 and 10, yet keeps
// flags 1 and 2 because his statistics are not consulted. A halfback with 5 carries and 5 catches
// gets the tight end's choices of 0 and 0, while one with 50 carries is treated as a back. Without
// an offensive position the first five flags are off and the last five stay on.
INSTANTIATE_TEST_SUITE_P(
    UsageDefaults, UsageFlags,
    ::testing::Values(
        // 12 < 0.08 x 250 turns flag 1 off; 12 >= 0.04 x 250 keeps flag 2.
        FlagCase{"WorkhorseBack1985", {"RB", "", 1985, 250, 12, 80}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 2},
        // a = 450 / 45.1 and catch rating 5 give c + a > 14: split wide 1,
        // less one before 2000; more catches than carries: passing downs.
        FlagCase{"ReceivingBack", {"RB", "", 1995, 20, 45, 450, 5}, {1, 1, 1, 0, 0, 1, 1, 1, 1, 1}, 0, 1},
        FlagCase{"ReceivingBackModern", {"RB", "", 2005, 20, 45, 450, 5}, {1, 1, 1, 0, 0, 1, 1, 1, 1, 1}, 1, 1},
        FlagCase{"ReceivingBackWhoBlocks", {"RB", "", 2005, 20, 45, 450, 5, 3}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1},
        FlagCase{"GreatHandsModern", {"RB", "", 2005, 200, 60, 720, 10}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 1},
        FlagCase{"DurableReceivingBackKeepsShortYardage",
                 {"RB-WR", "", 2005, 20, 45, 450, 5, 0, 101},
                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                 1,
                 1},
        FlagCase{"OldSeasonIgnoresStatistics", {"RB", "", 1965, 250, 1, 5}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 2},
        FlagCase{"NoOffensivePosition", {"", "LB", 1990, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 0, 0},
        FlagCase{"TightEndIsNoBack", {"TE", "", 2005, 2, 60, 700, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0},
        FlagCase{"HalfbackWhoCatchesIsATightEnd", {"HB", "", 2005, 5, 5, 50, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0},
        FlagCase{"HalfbackWhoRunsIsABack", {"HB", "", 2005, 50, 5, 50, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 1}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(UsageDefaults, LittleUsedDefenderSitsOutObviousPassingDowns) {
  Player p{"", "CB", 1990};
  auto side = UsageDefaultsSideWith(p);
  SetDefaultPlayerUsageFlags(*side, kSlot);
  EXPECT_EQ(side->players[kSlot].profile.defenseUsage, (Flags{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

  // A new side is built so that the flags of the first call cannot carry over. Ten tackles are
  // enough to bring the first flag back.
  side = UsageDefaultsSideWith(p);
  side->players[kSlot].realSeason.tackles = 10;
  SetDefaultPlayerUsageFlags(*side, kSlot);
  EXPECT_EQ(side->players[kSlot].profile.defenseUsage[0], 1);

  p.defense = "";
  side = UsageDefaultsSideWith(p);
  SetDefaultPlayerUsageFlags(*side, kSlot);
  EXPECT_EQ(side->players[kSlot].profile.defenseUsage, (Flags{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
}

TEST(UsageDefaults, PreferredSidesClearedOnlyWhenNeitherIsASide) {
  struct Case {
    std::uint8_t offense, defense, offenseAfter, defenseAfter;
  };
  // Both values are tested together: 7 and 9 are both invalid and are cleared, but 9 stays when
  // the other value is 2. Clearing each one separately would fail the second case.
  for (const Case& c : {Case{7, 9, 0, 0}, Case{2, 9, 2, 9}, Case{0, 1, 0, 1}}) {
    auto side = UsageDefaultsSideWith(Player{});
    side->players[kSlot].profile.offensePreferredSide = c.offense;
    side->players[kSlot].profile.defensePreferredSide = c.defense;
    SetDefaultPlayerUsageFlags(*side, kSlot);
    EXPECT_EQ(side->players[kSlot].profile.offensePreferredSide, c.offenseAfter);
    EXPECT_EQ(side->players[kSlot].profile.defensePreferredSide, c.defenseAfter);
  }
}

TEST(UsageDefaults, TargetsFromTheRealSeason) {
  auto side = UsageDefaultsSideWith(Player{});
  auto& real = side->players[kSlot].realSeason;
  // 150 / 12 = 12.5 and 30 / 12 = 2.5 are chosen because halves separate the ways of rounding.
  // Rounding to the nearest even number would give 12 and 2 instead of 13 and 3.
  real.games = 12;
  real.rushingAttempts = 150;
  real.receptions = 30;
  real.passAttempts = 3;
  ComputePlayerUsageWeight(*side, kSlot);
  const auto& r = side->players[kSlot].ratings;
  EXPECT_EQ(r.runTargets[0], 150);
  EXPECT_EQ(r.runTargets[1], 13);  // 12.5 rounds up
  EXPECT_EQ(r.catchTargets[0], 30);
  EXPECT_EQ(r.catchTargets[1], 3);  // 2.5 rounds up
  EXPECT_EQ(r.passAttemptTarget, 3);
  EXPECT_EQ(r.usageTargetsMarker, 22);

  // Counting zero games as one avoids a division by zero, so the target per game equals the
  // season's 150 carries. The reference taken above sees the second result because the ratings are
  // written in place.
  real.games = 0;  // counted as one game
  ComputePlayerUsageWeight(*side, kSlot);
  EXPECT_EQ(r.runTargets[1], 150);
}

TEST(UsageDefaults, CollegeQuarterbackRunsScaledByYardsPerCarry) {
  struct Case {
    int rushes, yards, target;
  };
  // The share kept rises with the yards per carry. 100 / 120 is below one yard and keeps 5
  // percent, 6 carries; 1.5 yards keeps 20 percent, 2.5 keeps 40, 3.5 keeps 70 and 4.5 keeps them
  // all. The last case has 5 percent of 50 = 2.5 and expects 2, so this target is not rounded up
  // as the others are.
  for (const Case& c : {Case{120, 100, 6}, Case{100, 150, 20}, Case{100, 250, 40}, Case{100, 350, 70},
                        Case{100, 450, 100}, Case{50, 49, 2}}) {
    auto side = UsageDefaultsSideWith(Player{"QB"});
    side->team.levelCode = "C";
    auto& real = side->players[kSlot].realSeason;
    real.rushingAttempts = static_cast<std::int16_t>(c.rushes);
    real.rushingYards = static_cast<std::int16_t>(c.yards);
    ComputePlayerUsageWeight(*side, kSlot);
    EXPECT_EQ(side->players[kSlot].ratings.runTargets[0], c.target) << c.rushes << " for " << c.yards;
  }
  // The same 120 carries for 100 yards stay at 120 here, which shows that the scaling depends on
  // the level and not just on the position.
  auto pro = UsageDefaultsSideWith(Player{"QB"});
  pro->team.levelCode = "P";
  pro->players[kSlot].realSeason.rushingAttempts = 120;
  pro->players[kSlot].realSeason.rushingYards = 100;
  ComputePlayerUsageWeight(*pro, kSlot);
  EXPECT_EQ(pro->players[kSlot].ratings.runTargets[0], 120);
}

}  // namespace
}  // namespace fb

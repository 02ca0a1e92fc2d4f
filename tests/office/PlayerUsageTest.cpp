// The player usage settings on a fixture team: the stored values put right
// before they are shown, the typed targets, real usage, and what "Active"
// does in and out of a game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "office/PlayerUsage.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

class PlayerUsageTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so changes to the side do not carry over from
  // one test to the next.
  PlayerUsageTest() : side_(std::make_unique<PlaySide>(test::MakeFixtureSide())) {}

  // Returns a reference into side_, so writing through it changes the side that the tools then
  // work on.
  PlayerBlock& Block(std::string_view lastName) { return side_->players[test::FixtureSlot(lastName)]; }

  std::unique_ptr<PlaySide> side_;
};

TEST_F(PlayerUsageTest, OutOfRangeSettingsAreSettledAndOnlyBacksKeepTheirBlockingChoices) {
  PlayerBlock& qb = Block("Archer");
  PlayerProfile& p = qb.profile;
  // Each setting has its own fallback: the 5 in playAtCrunchTime becomes 1, while the same 5 in
  // restWhenTired becomes 0. For the preferred sides 2 is still valid and stays, but 3 falls back
  // to 0.
  p.playAtCrunchTime = 5;
  p.restWhenTired = 5;
  p.playInBlowouts = 2;
  p.pullWhenOutOfPosition = 3;
  p.offensePreferredSide = 3;
  p.defensePreferredSide = 2;
  UsageSituationFlag(p.offenseUsage, 2) = 7;
  UsageSituationFlag(p.defenseUsage, 5) = 1;
  p.passBlockChoice = 2;
  p.otherUsageSetting = 3;
  SettleUsageSettings(qb);
  EXPECT_EQ(p.playAtCrunchTime, 1);
  EXPECT_EQ(p.restWhenTired, 0);
  EXPECT_EQ(p.playInBlowouts, 1);
  EXPECT_EQ(p.pullWhenOutOfPosition, 1);
  EXPECT_EQ(p.offensePreferredSide, 0);
  EXPECT_EQ(p.defensePreferredSide, 2);
  EXPECT_EQ(UsageSituationFlag(p.offenseUsage, 2), 0);
  EXPECT_EQ(UsageSituationFlag(p.defenseUsage, 5), 1);
  EXPECT_EQ(p.passBlockChoice, 0) << "a quarterback never stays in to block";
  EXPECT_EQ(p.otherUsageSetting, 0);

  // The same 2 and 3 that the quarterback lost are kept here, so those values are in range and it
  // is the position that decides.
  PlayerBlock& te = Block("Marsh");
  te.profile.passBlockChoice = 2;
  te.profile.otherUsageSetting = 3;
  SettleUsageSettings(te);
  EXPECT_EQ(te.profile.passBlockChoice, 2);
  EXPECT_EQ(te.profile.otherUsageSetting, 3);
  // A back position after the dash is enough, as "QB-RB" counts although "QB" does not. Case
  // matters: "rb" is not recognised.
  for (const char* back : {"RB", "TE", "RB-WR", "TE-WR", "HB", "QB-RB"}) EXPECT_TRUE(HasBackUsage(back)) << back;
  for (const char* other : {"QB", "WR", "G", "", "rb"}) EXPECT_FALSE(HasBackUsage(other)) << other;
}

TEST(PlayerUsageTargets, ATypedTargetIsStoredRoundedOnlyWithinItsRange) {
  struct Case {
    std::string typed;
    int high;
    bool stored;
    int value;
  };
  // Exact halves round to the even number: 12.5 gives 12 and 13.5 gives 14. Text after a leading
  // number is ignored, and an empty box stores 0. A value out of range is refused, not clamped.
  for (const Case& c : {Case{"99", kTargetGameMax, true, 99}, Case{"100", kTargetGameMax, false, 40},
                        Case{"999", kRushTargetSeasonMax, true, 999}, Case{"1000", kRushTargetSeasonMax, false, 40},
                        Case{"200", kReceptionTargetSeasonMax, false, 40}, Case{"12.5", kTargetGameMax, true, 12},
                        Case{"13.5", kTargetGameMax, true, 14}, Case{"-1", kTargetGameMax, false, 40},
                        Case{"7 per game", kTargetGameMax, true, 7}, Case{"", kTargetGameMax, true, 0}}) {
    // Starts from 40, a value no accepted case produces, so a refused entry is seen to leave the
    // field alone.
    std::int16_t field = 40;
    EXPECT_EQ(StoreUsageTarget(field, c.typed, c.high), c.stored) << c.typed;
    EXPECT_EQ(field, c.value) << c.typed;
  }
}

// In each target pair, element 0 is the season total and element 1 the per-game figure, found by
// dividing by the games played. For 16 games, 100 / 16 = 6.25 gives 6 and 40 / 16 = 2.5 gives 3,
// so a half goes up here, unlike in a typed target. With 0 games the divisor is 1, so 12 attempts
// stay 12.
TEST_F(PlayerUsageTest, RealUsageSetsTheTargetsOfTheTeamsOwnPlayersFromTheirRealSeasons) {
  PlayerBlock& idle = Block("Fenn");
  idle.realSeason.games = 0;
  idle.realSeason.rushingAttempts = 12;
  idle.realSeason.receptions = 3;
  PlayerBlock& back = Block("Dunmore");
  back.realSeason.games = 16;
  back.realSeason.rushingAttempts = 100;  // 6.25 a game
  back.realSeason.receptions = 40;        // 2.5 a game rounds up
  back.realSeason.passAttempts = 2;
  PlayerBlock& gone = Block("Ealing");
  gone.player.teamNumber = 255;
  gone.ratings.runTargets = {1, 1};

  SetAllToRealUsage(*side_, test::kFixtureTeamNumber);
  EXPECT_EQ(idle.ratings.runTargets[1], 12) << "no games count as one";
  EXPECT_EQ(idle.ratings.catchTargets[1], 3);
  EXPECT_EQ(back.ratings.runTargets[0], 100);
  EXPECT_EQ(back.ratings.runTargets[1], 6);
  EXPECT_EQ(back.ratings.catchTargets[0], 40);
  EXPECT_EQ(back.ratings.catchTargets[1], 3);
  EXPECT_EQ(back.ratings.passAttemptTarget, 2);
  EXPECT_EQ(back.ratings.usageTargetsMarker, kUsageTargetsMarker);
  EXPECT_EQ(gone.ratings.runTargets[0], 1) << "another team's player is left alone";
}

TEST_F(PlayerUsageTest, MadeInactiveInAGameAPlayerLeavesHisSlotsAtOnceOutsideAGameHeKeepsThem) {
  const int slot = test::FixtureSlot("Hale");
  // Each position is held twice: the lineup gives the slot for a place, and the formation table
  // gives the place for a slot. The two must agree, so both are set here and both must be cleared
  // when he leaves.
  const auto place = [&] {
    side_->offenseLineups[1][3] = static_cast<std::uint8_t>(slot);
    side_->offenseFormationSlots[1][slot] = 3;
    side_->defenseLineups[16][11] = static_cast<std::uint8_t>(slot);
    side_->defenseFormationSlots[16][slot] = 11;
  };
  place();
  // The third argument says whether he is active, the last whether a game is running. Only
  // inactive during a game empties his places.
  SetPlayerActive(*side_, slot, false, false);
  EXPECT_EQ(side_->players[slot].player.status, kInactiveListMark);
  EXPECT_EQ(side_->offenseLineups[1][3], slot);
  EXPECT_EQ(side_->offenseFormationSlots[1][slot], 3);

  SetPlayerActive(*side_, slot, true, true);
  EXPECT_EQ(side_->players[slot].player.status, 0);
  EXPECT_EQ(side_->offenseLineups[1][3], slot) << "making him active moves nobody";

  SetPlayerActive(*side_, slot, false, true);
  EXPECT_EQ(side_->offenseLineups[1][3], 0);
  EXPECT_EQ(side_->offenseFormationSlots[1][slot], 0);
  EXPECT_EQ(side_->defenseLineups[16][11], 0);
  EXPECT_EQ(side_->defenseFormationSlots[16][slot], 0);

  SetAllActive(*side_);
  EXPECT_EQ(side_->players[slot].player.status, 0);
}

TEST_F(PlayerUsageTest, TheListingsNameHisFormationsAndDepthPlaces) {
  const int slot = test::FixtureSlot("Hale");
  // Clears what the fixture set up, so the listings can contain only the entries planted below.
  for (int f = 1; f <= kOffenseFormationCount; ++f) side_->offenseFormationSlots[f][slot] = 0;
  for (int f = 1; f <= kDefenseFormationCount; ++f) side_->defenseFormationSlots[f][slot] = 0;
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int s = 1; s <= kFormationSlotCount; ++s) side_->offenseLineups[f][s] = 0;
  side_->offenseFormationSlots[4][slot] = 2;
  side_->offenseLineups[8][5] = static_cast<std::uint8_t>(slot);  // standing in without an assignment
  side_->defenseFormationSlots[1][slot] = 9;
  side_->defenseFormationSlots[16][slot] = 9;  // the blowout defence is not listed
  side_->players[slot].depth.depthValues.fill(0);
  // A depth value counts down from 10: the place is 11 minus the value, so 10 is listed as #1 and
  // 8 as #3.
  side_->players[slot].depth.depthValues[3] = 10;  // first wide receiver
  side_->players[slot].depth.depthValues[12] = 8;  // third cornerback

  UsageListings lines = BuildUsageListings(*side_, slot, false);
  EXPECT_EQ(lines.offenseLineups, std::vector<std::string>{"3 WR - 1 RB"});
  EXPECT_EQ(lines.defenseLineups, std::vector<std::string>{"4-3 Basic"});
  EXPECT_EQ(lines.offenseDepth, std::vector<std::string>{"Wide Receiver: #1"});
  EXPECT_EQ(lines.defenseDepth, std::vector<std::string>{"Cornerback: #3"});

  // With the last argument true, a formation where he stands without an assignment is listed as
  // well, marked with a star. With false it is left out.
  lines = BuildUsageListings(*side_, slot, true);
  EXPECT_EQ(lines.offenseLineups, (std::vector<std::string>{"3 WR - 1 RB", "*5 WR"}));
}

TEST(PlayerUsageActiveBox, ItMayChangeOutsideAGameAndBeforeTheOpeningQuarterRuns) {
  struct Case {
    bool inGame;
    int quarter;
    int clock;
    bool enabled;
  };
  // The last argument is the quarter length in minutes: 15 * 60 = 900 seconds. A clock of 900 in
  // quarter 1 means no time has run, and one second less closes the box. A full clock in quarter 2
  // does not open it again.
  for (const Case& c :
       {Case{false, 3, 100, true}, Case{true, 1, 900, true}, Case{true, 1, 899, false}, Case{true, 2, 900, false}}) {
    EXPECT_EQ(UsageActiveBoxEnabled(c.inGame, c.quarter, c.clock, 15), c.enabled)
        << c.inGame << " " << c.quarter << " " << c.clock;
  }
}

}  // namespace
}  // namespace fb

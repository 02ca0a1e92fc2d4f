// The game-plan fields the client's calls carry: its offence's flex
// formations, its defence's free safeties and flex formations, read back as
// sent and refused when they name what no plan could hold.

#include <gtest/gtest.h>

#include "net/NetCalls.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

TEST(NetCallPlan, TheClientsPlanTravelsWithItsCalls) {
  auto client = test::MakeFixtureGame();
  client->situation.OffenseSide = 1;
  client->situation.DefenseSide = 2;
  TeamGamePlan& defensePlan = client->Side(2).plan;
  defensePlan.FreeSafetySlotByFormation[3] = 9;
  defensePlan.FlexDefenseFormation[1] = 4;
  defensePlan.FlexDefenseFormation[2] = 7;
  defensePlan.RotateFlexDefenses = 1;
  const NetDecoded<DefenseCallRecord> defense = DecodeDefenseCall(EncodeDefenseCall(DefenseCallFromGame(*client, 2)));
  ASSERT_TRUE(defense.record) << defense.fault;
  EXPECT_EQ(defense.record->FreeSafetySlotByFormation[3], 9);
  EXPECT_EQ(defense.record->FlexDefenseFormation, (std::array<int, 2>{4, 7}));
  EXPECT_EQ(defense.record->RotateFlexDefenses, 1);

  TeamGamePlan& offensePlan = client->Side(1).plan;
  offensePlan.FlexOffenseFormation[1] = 2;
  offensePlan.FlexOffenseFormation[3] = 5;
  const NetDecoded<OffenseCallRecord> offense = DecodeOffenseCall(EncodeOffenseCall(OffenseCallFromGame(*client)));
  ASSERT_TRUE(offense.record) << offense.fault;
  EXPECT_EQ(offense.record->FlexOffenseFormation, (std::array<int, 3>{2, 0, 5}));
}

TEST(NetCallPlan, APlanNoCoachCouldHoldIsRefused) {
  DefenseCallRecord defense;
  defense.DefensivePlayCall = "BASIC";
  defense.CoverPreference.fill(kCoverClassUnset);
  defense.FreeSafetySlotByFormation[0] = kFormationSlotCount + 1;
  EXPECT_EQ(DecodeDefenseCall(EncodeDefenseCall(defense)).fault, "FreeSafetySlotByFormation");
  defense.FreeSafetySlotByFormation[0] = 0;
  defense.FlexDefenseFormation[1] = kDefenseFormationCount + 1;
  EXPECT_EQ(DecodeDefenseCall(EncodeDefenseCall(defense)).fault, "FlexDefenseFormation");
  OffenseCallRecord offense;
  offense.OffensivePlayCall = "RUN";
  offense.FlexOffenseFormation[2] = kOffenseFormationCount + 1;
  EXPECT_EQ(DecodeOffenseCall(EncodeOffenseCall(offense)).fault, "FlexOffenseFormation");
}

}  // namespace
}  // namespace fb

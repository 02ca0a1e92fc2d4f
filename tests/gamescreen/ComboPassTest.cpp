// The combo pass's marks: the depths the field position and the backfield
// allow, the toggles, and the two-to-four rule of "Ok".

#include <gtest/gtest.h>

#include "gamescreen/ComboPass.h"
#include "gamescreen/PanelFixture.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

// The first receiver slot of the fixture formation that is not a back.
int ReceiverSlot(const Game& g) {
  for (int k = 1; k <= kComboReceivers; ++k)
    if (kFormationTables.offenseSlotPositions[static_cast<std::size_t>(g.offense.OffenseFormation)]
                                             [static_cast<std::size_t>(k)] != "RB")
      return k;
  // Slots count from 1, so 0 can mean that none was found; the test asserts against it before
  // using the slot as an index.
  return 0;
}

int BackSlot(const Game& g) {
  for (int k = 1; k <= kComboReceivers; ++k)
    if (kFormationTables.offenseSlotPositions[static_cast<std::size_t>(g.offense.OffenseFormation)]
                                             [static_cast<std::size_t>(k)] == "RB")
      return k;
  return 0;
}

TEST(ComboPass, TheFieldPositionAndTheBackfieldRuleDepthsOut) {
  test::PanelFixture f;
  Game& g = f.G();
  const int receiver = ReceiverSlot(g);
  const int back = BackSlot(g);
  ASSERT_NE(receiver, 0);
  ASSERT_NE(back, 0);
  g.situation.BallSpot = 20;
  // At 20 the bomb is refused as it is clicked and the slot stays unmarked, while the long pass is
  // still open.
  ToggleComboDepth(g, receiver, kComboBomb);
  EXPECT_EQ(g.offense.ComboDepths[static_cast<std::size_t>(receiver)], kComboNone) << "no bomb inside the 25";
  ToggleComboDepth(g, receiver, kComboLong);
  EXPECT_EQ(g.offense.ComboDepths[static_cast<std::size_t>(receiver)], kComboLong);
  g.situation.BallSpot = 14;
  // The long mark was allowed at 20 and is still set when the ball moves to 14. ApplyComboLimits
  // has to take back a mark that the new spot no longer allows.
  ApplyComboLimits(g);
  EXPECT_EQ(g.offense.ComboDepths[static_cast<std::size_t>(receiver)], kComboNone) << "no long pass inside the 15";

  // At 60 the ball is well clear of both field limits, so the bomb is barred here because the slot
  // is a back's, and the long pass is not.
  g.situation.BallSpot = 60;
  EXPECT_FALSE(ComboRowLimits(g, back).bombAllowed);
  EXPECT_TRUE(ComboRowLimits(g, back).longAllowed);
  ToggleComboDepth(g, receiver, kComboMedium);
  ToggleComboDepth(g, receiver, kComboMedium);
  EXPECT_EQ(g.offense.ComboDepths[static_cast<std::size_t>(receiver)], kComboNone) << "a second click unmarks";
}

TEST(ComboPass, OkNeedsTwoToFourReceivers) {
  // 2 and 4 are the ends of the allowed range, 1 and 5 the first counts outside it. Each count
  // gets its own fixture, so no marks carry over.
  for (const int marked : {1, 2, 4, 5}) {
    test::PanelFixture f;
    Game& g = f.G();
    for (int k = 1; k <= marked; ++k) ToggleComboDepth(g, k, kComboShort);
    const PanelOutcome outcome = SubmitComboPass(g);
    if (marked >= 2 && marked <= 4) {
      EXPECT_TRUE(outcome.Submitted()) << marked;
      EXPECT_EQ(g.offense.ComboPassCall, 1);
    } else {
      EXPECT_EQ(outcome.text, "You must select 2-4 receivers to use the Combo Pass!") << marked;
      EXPECT_EQ(g.offense.ComboPassCall, 0);
    }
  }
}

}  // namespace
}  // namespace fb

#include <gtest/gtest.h>

#include "gamescreen/PlayLabelCalls.h"
#include "support/FixtureGame.h"

namespace fb {
namespace {

TEST(PlayLabelCallsTest, EachLabelCallsItsWordWithItsRouteOrDirection) {
  struct Case {
    int label;
    const char* strongSide;
    const char* call;
    const char* route;
    const char* direction;
  };
  for (const Case& c :
       {Case{0, "R", "DRAW", "", ""}, Case{2, "R", "TRAP", "", "L"}, Case{9, "R", "SWEEP", "", "R"},
        Case{12, "L", "STRETCH", "", "L"}, Case{12, "R", "STRETCH", "", "R"}, Case{13, "L", "QUICK", "", "R"},
        Case{13, "R", "QUICK", "", "L"}, Case{20, "R", "SHORT", "FLAT", ""}, Case{31, "R", "MEDIUM", "FADE", ""},
        Case{37, "R", "LONG", "SLUGO", ""}, Case{45, "R", "HAILMARY", "", ""}}) {
    const auto call = CallOfPlayLabel(c.label, c.strongSide);
    ASSERT_TRUE(call.has_value()) << c.label;
    EXPECT_EQ(call->call, c.call) << c.label;
    EXPECT_EQ(call->route, c.route) << c.label;
    EXPECT_EQ(call->direction, c.direction) << c.label;
  }
  // The options and the trick pass need more than a label and a row.
  for (int label : {30, 41, 47, 48, 49, 50, 51, -1, kPlayLabelCount})
    EXPECT_FALSE(CallOfPlayLabel(label, "R").has_value()) << label;
  EXPECT_EQ(PlayLabelPage(0), 0);
  EXPECT_EQ(PlayLabelPage(6), 1);
  EXPECT_EQ(PlayLabelPage(39), 0);
  EXPECT_EQ(PlayLabelPage(52), 1);
}

TEST(PlayLabelCallsTest, APlayerRowMakesItsSlotsPlayerTheCarrierAndTheQuarterbackThePasser) {
  auto game = test::MakeFixtureGame();
  const FormationLineup& lineup = game->Offense().offenseLineups[game->offense.OffenseFormation];
  ASSERT_TRUE(SetPlayerRowCall(*game, *CallOfPlayLabel(17, "R"), 3));
  EXPECT_EQ(game->offense.OffensivePlayCall, "SHORT");
  EXPECT_EQ(game->offense.PassRoute, "SLANT");
  EXPECT_EQ(game->offense.BallCarrier, lineup[3]);
  EXPECT_EQ(game->matchups.CarrierSlot, 3);
  EXPECT_EQ(game->snap.Passer, lineup[6]);

  game->Offense().offenseLineups[game->offense.OffenseFormation][2] = 0;
  EXPECT_FALSE(SetPlayerRowCall(*game, *CallOfPlayLabel(0, "R"), 2));
  EXPECT_EQ(game->offense.OffensivePlayCall, "SHORT") << "an empty slot calls nothing";
  EXPECT_FALSE(SetPlayerRowCall(*game, *CallOfPlayLabel(0, "R"), 7));
}

}  // namespace
}  // namespace fb

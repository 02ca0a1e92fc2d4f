/*
 * Checks how a play-list label number becomes a play call. The label and the strong side give a
 * call word with its route or direction, a player row then writes that call into the game with a
 * carrier and a passer, and the situation decides which labels may be picked at all. The first
 * test needs no game; the other two build a fixture game and change it in place.
 */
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
  // Label 12 follows the strong side (L gives L) and label 13 goes against it (L gives R), so each
  // appears once per side.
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
  // The page is not a split at one number: 6 is on page 1 while the higher 39 is on page 0.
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

  // A zero in the lineup is an empty slot. The refused call must leave SHORT from the call above
  // in place.
  game->Offense().offenseLineups[game->offense.OffenseFormation][2] = 0;
  EXPECT_FALSE(SetPlayerRowCall(*game, *CallOfPlayLabel(0, "R"), 2));
  EXPECT_EQ(game->offense.OffensivePlayCall, "SHORT") << "an empty slot calls nothing";
  EXPECT_FALSE(SetPlayerRowCall(*game, *CallOfPlayLabel(0, "R"), 7));
}

TEST(PlayLabelCallsTest, TheFieldPositionTheArmAndTheTempoRuleLabelsOut) {
  struct Case {
    int spot;
    double yardsPerAttempt;
    int tempo;
    int label;
    bool allowed;
  };
  // For label 45 the range grows with the passer's average: 8 yards an attempt reaches spot 55, 12
  // reaches 65, and 15 is still allowed at 70.
  for (const Case& c : {Case{35, 12, 0, 45, true}, Case{34, 12, 0, 45, false}, Case{66, 12, 0, 45, false},
                        Case{65, 12, 0, 45, true}, Case{56, 8, 0, 45, false}, Case{55, 8, 0, 45, true},
                        Case{70, 15, 0, 45, true}, Case{14, 12, 0, 36, false}, Case{15, 12, 0, 36, true},
                        Case{14, 12, 0, 32, false}, Case{21, 12, 0, 31, false}, Case{20, 12, 0, 31, true},
                        Case{24, 12, 0, 39, false}, Case{25, 12, 0, 39, true}, Case{50, 12, 1, 44, false},
                        Case{50, 12, 0, 44, true}, Case{50, 12, 1, 0, true}}) {
    auto game = test::MakeFixtureGame();
    game->situation.BallSpot = c.spot;
    game->situation.Tempo = c.tempo;
    const int quarterback = game->Side(1).offenseLineups[1][6];
    PlayerStatLine& line = game->Side(1).players.at(quarterback).realSeason;
    line.passAttempts = 100;
    // The cast drops the fraction, so 12 gives 1201 yards on 100 attempts, an average of 12.01,
    // while 8 gives exactly 800.
    line.passingYards = static_cast<std::int16_t>(c.yardsPerAttempt * 100.1);
    EXPECT_EQ(PlayLabelsAllowed(*game)[static_cast<std::size_t>(c.label)], c.allowed)
        << "label " << c.label << " at " << c.spot << ", tempo " << c.tempo;
  }
}

}  // namespace
}  // namespace fb

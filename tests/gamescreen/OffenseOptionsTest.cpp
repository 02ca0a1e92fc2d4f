// The offence's options, W and BK labels and alignments: what each click
// turns on and off with it, and the combinations refused.

#include <gtest/gtest.h>

#include "gamescreen/OffenseOptions.h"
#include "gamescreen/PanelFixture.h"
#include "store/FormationLineups.h"

namespace fb {
namespace {

using Kind = PanelOutcome::Kind;

int BacksOf(const Game& g) {
  return kFormationTables.formationRBCount[static_cast<std::size_t>(
      EffectiveOffenseFormationOf(g.Side(g.situation.OffenseSide), g.offense.OffenseFormation))];
}

TEST(OffenseOptions, ShotgunAndPistolLeaveTheIFormationAndBeepOnAnUnbalancedLine) {
  test::PanelFixture f;
  Game& g = f.G();
  g.offense.OffenseAlignment = 1;
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::Shotgun, {}).kind, Kind::Chosen);
  EXPECT_TRUE(g.offense.ShotgunOption);
  EXPECT_EQ(g.offense.OffenseAlignment, 0);
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::Pistol, {}).kind, Kind::Chosen);
  EXPECT_EQ(g.offense.PistolOption, 1);
  EXPECT_FALSE(g.offense.ShotgunOption) << "one or the other";

  g.offense.OffenseAlignment = 4;
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::Shotgun, {}).kind, Kind::Ignored);
  EXPECT_FALSE(g.offense.ShotgunOption);
  EXPECT_EQ(g.offense.PistolOption, 1);
}

TEST(OffenseOptions, OptionsThatExcludeEachOtherTurnTheOtherOff) {
  test::PanelFixture f;
  Game& g = f.G();
  ToggleOffenseOption(g, OffenseOption::PlayAction, {});
  ToggleOffenseOption(g, OffenseOption::RunCounter, {});
  EXPECT_TRUE(g.offense.RunCounterOption);
  EXPECT_FALSE(g.offense.PlayActionOption);
  EXPECT_FALSE(OffenseOptionOn(g, OffenseOption::PlayAction));
  ToggleOffenseOption(g, OffenseOption::StayIn, {});
  ToggleOffenseOption(g, OffenseOption::HeadOutOfBounds, {});
  EXPECT_EQ(g.offense.StayInOption, 0);
  EXPECT_TRUE(g.offense.HeadOutOfBoundsOption);
  ToggleOffenseOption(g, OffenseOption::Strong, {});
  EXPECT_EQ(g.offense.StrongSide, "L");
  EXPECT_EQ(OffenseOptionCaption(g, OffenseOption::Strong), "Strong-R");
}

TEST(OffenseOptions, TheNoHuddleKeepsTheLastSnapOrIsRefused) {
  test::PanelFixture f;
  Game& g = f.G();
  PreviousPlay previous;
  previous.formation = 1;
  for (int k = 1; k <= 11; ++k) previous.lineup[static_cast<std::size_t>(k)] = g.Offense().offenseLineups[1][k];
  g.situation.DrivePlays = 0;
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::NoHuddle, previous).kind, Kind::Ignored) << "not on a drive's first play";

  g.situation.DrivePlays = 2;
  g.Offense().players.at(previous.lineup[3]).player.injuryGames = 1;
  const PanelOutcome hurt = ToggleOffenseOption(g, OffenseOption::NoHuddle, previous);
  EXPECT_EQ(hurt.kind, Kind::Refused);
  EXPECT_EQ(hurt.text, "You may not make this selection after an injury!");
  EXPECT_FALSE(g.offense.NoHuddle);

  g.Offense().players.at(previous.lineup[3]).player.injuryGames = 0;
  g.situation.Tempo = 2;
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::NoHuddle, previous).kind, Kind::Chosen);
  EXPECT_TRUE(g.offense.NoHuddle);
  EXPECT_EQ(g.situation.Tempo, 0) << "a slow pace ends";
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::HardCount, previous).kind, Kind::Ignored);
  // An injury that stopped play lets the hard count through.
  g.injury.InjuryOnPlay = true;
  g.injury.InjurySeverity = "GAME";
  EXPECT_EQ(ToggleOffenseOption(g, OffenseOption::HardCount, previous).kind, Kind::Chosen);
  EXPECT_EQ(g.offense.HardCountOption, 1);
}

TEST(OffenseOptions, WAndBkOfOneBackExcludeEachOther) {
  test::PanelFixture f;
  Game& g = f.G();
  ToggleExtraBlocker(g, 1);
  EXPECT_EQ(g.offense.ExtraBlockerFlags[1], 1);
  ToggleSplitWide(g, false, 1);
  EXPECT_EQ(g.offense.RbWideFlags[1], 1);
  EXPECT_EQ(g.offense.ExtraBlockerFlags[1], 0);
  ToggleExtraBlocker(g, 1);
  EXPECT_EQ(g.offense.RbWideFlags[1], 0);
}

TEST(OffenseOptions, AnAlignmentThePersonnelCannotRunIsRefusedAndFallsBack) {
  test::PanelFixture f;
  Game& g = f.G();
  ASSERT_EQ(BacksOf(g), 2) << "the fixture's formation has two backs";
  g.Offense().plan.DefaultTwoBackSet = 1;
  const PanelOutcome wishbone = ChooseAlignment(g, 8);
  EXPECT_EQ(wishbone.kind, Kind::Refused);
  EXPECT_EQ(wishbone.text, "This formation requires a Fullhouse Backfield!");
  EXPECT_EQ(g.offense.OffenseAlignment, 1) << "the game plan's two-back set";

  g.offense.PistolOption = 1;
  EXPECT_EQ(ChooseAlignment(g, 5).kind, Kind::Chosen);
  EXPECT_EQ(g.offense.OffenseAlignment, 5);
  EXPECT_TRUE(g.offense.ShotgunOption);
  EXPECT_EQ(g.offense.PistolOption, 0);
}

}  // namespace
}  // namespace fb

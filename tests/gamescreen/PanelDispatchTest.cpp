/*
 * Sets up a game in a given play box and checks what DispatchPanel derives from it: which panel
 * opens, which side calls, and what the special teams panel shows. The tests change the game
 * directly and dispatch again, so the result has to follow from the game's present state.
 */
#include <gtest/gtest.h>

#include "gamescreen/PanelDispatch.h"
#include "gamescreen/PanelFixture.h"

namespace fb {
namespace {

TEST(PanelDispatchTest, EachBoxOpensItsPanelForTheSideThatCalls) {
  struct Case {
    PlayBoxCode box;
    CallingPanel panel;
    int side;
  };
  // Side 1 has the ball in the fixture. On a kickoff the side on offence is the one receiving, so
  // side 2 kicks and side 1 returns; on a punt side 1 kicks and side 2 returns.
  for (const Case c : {Case{PlayBoxCode::Offense, CallingPanel::Offense, 1},
                       Case{PlayBoxCode::ExtraPointDefense, CallingPanel::Defense, 2},
                       Case{PlayBoxCode::OffenseAudible, CallingPanel::Audible, 1},
                       Case{PlayBoxCode::Kickoff, CallingPanel::SpecialTeams, 2},
                       Case{PlayBoxCode::KickReturn, CallingPanel::SpecialTeams, 1},
                       Case{PlayBoxCode::Punt, CallingPanel::SpecialTeams, 1},
                       Case{PlayBoxCode::PuntReturn2, CallingPanel::SpecialTeams, 2},
                       Case{PlayBoxCode::FieldGoalReturn, CallingPanel::SpecialTeams, 2}}) {
    test::PanelFixture f;
    f.G().situation.PlayBoxState = c.box;
    const PanelDispatch d = DispatchPanel(f.G());
    EXPECT_EQ(d.panel, c.panel) << PlayBoxCodeText(c.box);
    EXPECT_EQ(d.callingSide, c.side) << PlayBoxCodeText(c.box);
  }
}

TEST(PanelDispatchTest, ThePuntReturnTimeoutShowsOnlyWhenTheDefenceMayStopTheClock) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.PlayBoxState = PlayBoxCode::PuntReturn;
  EXPECT_TRUE(DispatchPanel(g).timeoutShown);
  EXPECT_EQ(DispatchPanel(g).caption, "Fixture City Special Teams");
  g.situation.ClockStopped = true;
  EXPECT_FALSE(DispatchPanel(g).timeoutShown);
  // Each obstacle is cleared before the next is set, so a hidden timeout can be put down to one
  // cause alone.
  g.situation.ClockStopped = false;
  g.snap.SafetyFlag = true;
  EXPECT_FALSE(DispatchPanel(g).timeoutShown);
  g.snap.SafetyFlag = false;
  g.situation.TimeoutsLeft[2] = 0;
  EXPECT_FALSE(DispatchPanel(g).timeoutShown);
}

TEST(PanelDispatchTest, TheReturnTeamListsItsKickReturners) {
  test::PanelFixture f;
  Game& g = f.G();
  g.situation.PlayBoxState = PlayBoxCode::KickReturn;
  auto& side = g.Side(1);
  // Slots 1 to 3 name players 11 to 13, and the rows come out in slot order.
  for (int k = 1; k <= 3; ++k) side.roles.kickReturners[k] = static_cast<std::uint8_t>(10 + k);
  side.lastNames[11] = "Jarvis";
  side.lastNames[12] = "Kempinski-Worthington";
  side.lastNames[13] = "Lund";
  auto& deep = side.players.at(11).realSeason;
  deep.kickReturns = 20;
  deep.kickReturnYards = 450;
  deep.longestKickReturn = 61;
  deep.kickReturnTouchdowns = 0;
  auto& scorer = side.players.at(12).realSeason;
  scorer.kickReturns = 4;
  scorer.kickReturnYards = 130;
  scorer.kickReturnTouchdowns = 1;
  // The zeros are written out so that this row does not depend on the season the fixture gives the
  // player.
  side.players.at(13).realSeason.kickReturns = 0;
  side.players.at(13).realSeason.kickReturnYards = 0;
  side.players.at(13).realSeason.longestKickReturn = 0;
  side.players.at(13).realSeason.kickReturnTouchdowns = 0;

  const PanelDispatch d = DispatchPanel(g);
  EXPECT_EQ(d.returnTeam, "  Fixture City Return Team");
  ASSERT_EQ(d.returnerRows.size(), 3U);
  // The average is yards per return: 450 / 20 = 22.5 and 130 / 4 = 32.5. Names are cut to 12
  // characters, a touchdown count takes the place of the longest return, and no returns at all
  // gives 0.0.
  EXPECT_EQ(d.returnerRows[0], "  Deep - Jarvis        22.5  Lg 61");
  EXPECT_EQ(d.returnerRows[1], " Short - Kempinski-Wo  32.5   1 Td");
  EXPECT_EQ(d.returnerRows[2], " Short - Lund           0.0  Lg 0");
}

}  // namespace
}  // namespace fb

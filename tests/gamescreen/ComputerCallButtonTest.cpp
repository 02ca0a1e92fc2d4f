/*
 * Checks the button that lets the computer make the call: on fourth down its kick calls also move
 * the game to the matching kick box, and in an internet game or a kick box it is ignored.
 */
#include <gtest/gtest.h>

#include "gamescreen/ComputerCallButton.h"
#include "gamescreen/PanelFixture.h"

namespace fb {
namespace {

TEST(ComputerCallButtonTest, TheComputersKickCallsMoveTheGameToTheirKickBoxes) {
  struct Case {
    int ballSpot;
    const char* call;
    PlayBoxCode box;
  };
  // Both cases are fourth and 5, so the spot alone decides: 80 brings a punt, 30 a field goal.
  for (const Case c :
       {Case{80, "PUNTDEEP", PlayBoxCode::PuntReturn}, Case{30, "FIELDGOAL", PlayBoxCode::FieldGoalReturn}}) {
    test::PanelFixture f;
    f.G().situation.Down = 4;
    f.G().situation.YardsToGo = 5;
    f.G().situation.BallSpot = c.ballSpot;
    ASSERT_TRUE(ComputerCallForPanel(f.G(), f.Env()).Submitted());
    EXPECT_EQ(f.G().offense.OffensivePlayCall, c.call);
    EXPECT_EQ(f.G().situation.PlayBoxState, c.box);
  }
}

TEST(ComputerCallButtonTest, DoesNothingInAnInternetGameOrAKickBox) {
  // Two fixtures keep the reasons apart, so each call is ignored for one cause only.
  test::PanelFixture internet;
  internet.environment.program->InternetHost = true;
  EXPECT_EQ(ComputerCallForPanel(internet.G(), internet.Env()).kind, PanelOutcome::Kind::Ignored);
  EXPECT_TRUE(internet.G().offense.OffensivePlayCall.empty());

  test::PanelFixture kick;
  kick.G().situation.PlayBoxState = PlayBoxCode::Kickoff;
  EXPECT_EQ(ComputerCallForPanel(kick.G(), kick.Env()).kind, PanelOutcome::Kind::Ignored);
}

}  // namespace
}  // namespace fb

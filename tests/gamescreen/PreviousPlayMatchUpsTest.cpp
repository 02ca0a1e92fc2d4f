#include <gtest/gtest.h>

#include "gamescreen/PanelFixture.h"
#include "gamescreen/PreviousPlayMatchUps.h"

namespace fb {
namespace {

TEST(PreviousPlayMatchUpsTest, TheShownPlaysMatchUpsOutliveTheNextSnapUntilTheDriveEnds) {
  test::PanelFixture f;
  Game& g = f.G();
  g.snap.Matchups.hostLines[1] = "WR Hale vs CB Birch";
  g.snap.Matchups.hostLines[3] = "TE Moss vs LB Crane";
  g.situation.DrivePlays = 2;
  PreviousPlayMatchUps kept;
  kept.TakeShownPlay(g, false);

  // The next snap replaces the engine's lines; a replay takes nothing.
  g.snap.Matchups.hostLines = {};
  kept.TakeShownPlay(g, true);
  auto page = kept.PageLines(g);
  EXPECT_EQ(page[1], "WR Hale vs CB Birch");
  EXPECT_EQ(page[2], "");
  EXPECT_EQ(page[3], "TE Moss vs LB Crane");

  // A new drive: the page says so and the old lines are gone for good.
  g.situation.DrivePlays = 0;
  page = kept.PageLines(g);
  EXPECT_EQ(page[1], "");
  EXPECT_EQ(page[5], "       This is the first play of the drive.");
  g.situation.DrivePlays = 1;
  EXPECT_EQ(kept.PageLines(g)[1], "");
}

}  // namespace
}  // namespace fb

/*
 * Checks that SetUpChallengeTest fills a Game with teams 1 and 2 and a possible interception to
 * challenge, and that it refuses when one of those teams is absent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Game.h"
#include "support/DemoSeason.h"
#include "tools/ChallengeTest.h"

namespace fb {
namespace {

TEST(ChallengeTestSetup, TeamsOneAndTwoMeetOnAClosePassCall) {
  test::DemoSeason demo(4, 29);
  LeagueToolsContext tools{demo.program, demo.season, demo.prompt};
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(SetUpChallengeTest(tools, *game));
  EXPECT_EQ(game->Side(1).teamNumber, 1);
  EXPECT_EQ(game->Side(2).teamNumber, 2);
  EXPECT_NE(game->Side(1).offenseLineups[1][1], 0);  // lineups filled
  EXPECT_EQ(game->result.ChallengeKind, "POSSIBLE-INTERCEPTION");
  EXPECT_EQ(game->challenge.ChallengingSide, 1);
  EXPECT_EQ(game->challenge.OverturnChance, 0);
  EXPECT_FALSE(game->challenge.BoothReview);
  EXPECT_EQ(game->situation.OffenseSide, 1);

  // An empty city marks the slot as holding no team. History is cleared first so that the refusal
  // is the one message counted, and side 1 must stay at 0: a refused setup does not leave half a
  // game.
  demo.season.teams.TeamCities[2] = "";
  demo.prompt.ClearHistory();
  auto refused = std::make_unique<Game>();
  EXPECT_FALSE(SetUpChallengeTest(tools, *refused));
  ASSERT_EQ(demo.prompt.History().size(), 1u);
  EXPECT_NE(demo.prompt.History()[0].text.find("slot 2 holds no team"), std::string::npos);
  EXPECT_EQ(refused->Side(1).teamNumber, 0);
}

}  // namespace
}  // namespace fb

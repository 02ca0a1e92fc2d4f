/*
 * Checks the team statistics page as finished lines of text. A fixture supplies the settings and a
 * prepared game, GameTeamStatsLines turns them into lines, and Row rebuilds the expected lines
 * with the same columns. The page must also leave the game's tallies untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamescreen/GameStatsPage.h"
#include "postgame/BoxScoreTextTestGame.h"

namespace fb {
namespace {

// Label from column 1, the visitor's text ending in column 22, the home
// team's in column 33.
std::string Row(const std::string& label, const std::string& visitor, const std::string& home) {
  // The label and visitor text together may take at most 22 characters and the home text 11, since
  // the unsigned subtractions would otherwise wrap. "Rushes" with "28-120" gets 22 - 6 - 6 = 10
  // spaces.
  std::string row = label + std::string(22 - label.size() - visitor.size(), ' ') + visitor;
  return row + std::string(11 - home.size(), ' ') + home;
}

TEST(GameStatsPageTest, TheBoxPageShowsEveryTeamRowAndSettlesOnlyACopy) {
  test::BoxTextFixture fixture;
  fixture.setup.ExpandedTeamTotals = 0;  // the page shows the expanded rows regardless
  auto game = test::MakeBoxTextGame();
  const std::vector<std::string> lines = GameTeamStatsLines(*game, fixture.Settings());
  const std::string expected[] = {
      Row("", "vis", "HOM"),
      Row("First Downs", "19", "15"),
      Row("Rushes", "28-120", "24-80"),
      Row("Passes", "30-18-200", "27-14-150"),
      Row("Sacked", "2-15", "1-9"),
      Row("Penalties", "5-45", "7-60"),
      Row("Missed Tackles", "2", "0"),
      Row("Blitzes", "7", "0"),
      Row("Challenges", "1-1", "0-1"),
      Row("Time", "30:00", "30:00"),
      Row("Fourth Down", "2-2", "1-1"),
      Row("Red Att/Td/Fg", "3/2/1", "2/1/1"),
      Row("Net Offense", "305", "221"),
  };
  for (const std::string& row : expected) EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;

  // Watching leaves the game's own tallies as they were.
  EXPECT_EQ(game->tables.FourthDownConversions[1], 3);
  // The raw 1800.5 stays in the game although the page prints 30:00.
  EXPECT_EQ(game->tables.TimeOfPossession[1], 1800.5);
}

TEST(GameStatsPageTest, TheChallengesRowWaitsForAChallenge) {
  test::BoxTextFixture fixture;
  auto game = test::MakeBoxTextGame();
  // Only the second byte of each side's pair is cleared. Left alone, the same game prints 1-1 and
  // 0-1.
  for (int side : {1, 2}) game->Side(side).misc.bytePair194[1] = 0;
  for (const std::string& line : GameTeamStatsLines(*game, fixture.Settings()))
    EXPECT_EQ(line.find("Challenges"), std::string::npos);
}

}  // namespace
}  // namespace fb

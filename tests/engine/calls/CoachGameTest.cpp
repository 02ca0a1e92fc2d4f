// A whole game between two computer coaches that make every call
// themselves, under the instant host.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/PlayBox.h"
#include "support/CoachedGames.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

TEST(CoachGame, TwoComputerCoachesPlayAnInstantGameToTheEndAndScoreByTheirLines) {
  test::RealLeague league(nullptr, true);
  const test::PlayedGame g = test::Play(league, 1, 4, 7);
  ASSERT_TRUE(g.loaded);
  EXPECT_EQ(g.stop, PlayBoxStop::GameDone);
  EXPECT_EQ(league.finishedGames, 1);
  std::pair<int, int> before{0, 0};
  for (const std::string& line : g.scoringLines) {
    const auto score = test::ScoreAtLineEnd(line);
    ASSERT_TRUE(score.has_value()) << line;
    const std::pair<int, int> after = *score;
    EXPECT_TRUE((after.first > before.first) != (after.second > before.second)) << line;
    before = after;
  }
  EXPECT_EQ(before, std::make_pair(g.visitorScore, g.homeScore));
}

// The demo league's first 200 scheduled games: what a team makes in a game
// lies in the bands of a season of its era (2017: 21.7 points, 63.4
// scrimmage plays, 26.9 rushes, 34.2 passes, 62.1 % completed, 4.08 yards a
// rush, 4.8 punts, 1.7 field goals). The benchmark prints the exact means.
TEST(CoachGame, TwoHundredDemoLeagueGamesMakeTheErasMeans) {
  test::CoachedDemoLeague league;
  ASSERT_GE(league.ScheduledGames(), 200);
  test::TeamGameSums sums;
  for (int g = 0; g < 200; ++g) ASSERT_TRUE(league.PlayScheduledGame(g, sums)) << "game " << g;
  EXPECT_EQ(sums.games, 200);
  EXPECT_EQ(sums.unfinished, 0);
  EXPECT_EQ(sums.scoreMismatches, 0);
  struct Band {
    const char* figure;
    double mean;
    double low;
    double high;
  };
  for (const Band& b :
       {Band{"points", sums.Points(), 15, 29}, Band{"scrimmage plays", sums.ScrimmagePlays(), 55, 73},
        Band{"rushes", sums.Rushes(), 21, 33}, Band{"passes", sums.Passes(), 28, 41},
        Band{"completion %", sums.CompletionPercent(), 56, 68}, Band{"yards per rush", sums.YardsPerRush(), 3.5, 4.7},
        Band{"punts", sums.Punts(), 3.3, 6.5}, Band{"field goals made", sums.FieldGoalsMade(), 1.0, 2.5}}) {
    EXPECT_GE(b.mean, b.low) << b.figure;
    EXPECT_LE(b.mean, b.high) << b.figure;
  }
}

}  // namespace
}  // namespace fb

// A whole game between two computer coaches that make every call
// themselves, under the instant host.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/PlayBox.h"
#include "support/RealLeague.h"

namespace fb {
namespace {

// The running score a scoring line ends with, visitor first.
std::pair<int, int> RunningScore(const std::string& line) {
  const std::string last = line.substr(line.find_last_of(' ') + 1);
  const std::size_t dash = last.find('-');
  return {std::stoi(last.substr(0, dash)), std::stoi(last.substr(dash + 1))};
}

TEST(CoachGame, TwoComputerCoachesPlayAnInstantGameToTheEndAndScoreByTheirLines) {
  test::RealLeague league(nullptr, true);
  const test::PlayedGame g = test::Play(league, 1, 4, 7);
  ASSERT_TRUE(g.loaded);
  EXPECT_EQ(g.stop, PlayBoxStop::GameDone);
  EXPECT_EQ(league.finishedGames, 1);
  std::pair<int, int> before{0, 0};
  for (const std::string& line : g.scoringLines) {
    const std::pair<int, int> after = RunningScore(line);
    EXPECT_TRUE((after.first > before.first) != (after.second > before.second)) << line;
    before = after;
  }
  EXPECT_EQ(before, std::make_pair(g.visitorScore, g.homeScore));
}

}  // namespace
}  // namespace fb

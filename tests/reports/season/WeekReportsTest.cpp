// Week reports of a league after played weeks: the weeks listed, the
// scores, and the standouts the minimums pick.

#include <gtest/gtest.h>

#include <set>

#include "reports/league/PlayedLeague.h"
#include "reports/season/WeekReports.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

// Box i supplies minimum i: its default text goes through WeekMinimumValue, so the tests start
// from the values the window's boxes would give, in box order.
std::array<double, kWeekMinimumCount> Defaults() {
  std::array<double, kWeekMinimumCount> m{};
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = WeekMinimumValue(WeekMinimumBoxes()[i].defaultText);
  return m;
}

TEST(WeekReportsTest, PlayedWeeksAreListedInOrder) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  // Several games share a week, so a set drops the repeats and sorts what is left. That makes it
  // directly comparable with PlayedWeeks, which has to be ascending and without duplicates.
  std::set<int> scheduled;
  for (const ScheduleGame& game : played.season.schedule.ScheduleGames)
    if (game.GameStatus == kGamePlayed) scheduled.insert(game.Week);
  const auto weeks = PlayedWeeks(played.league.Folder());
  EXPECT_EQ(weeks, std::vector<int>(scheduled.begin(), scheduled.end()));
  EXPECT_FALSE(weeks.empty());
  EXPECT_EQ(WeekListText(3), " 3-Week");
}

TEST(WeekReportsTest, EmptyMinimumsLeaveOnlyScoresAndTitles) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto lines = BuildWeekReport(played.league.Folder(), played.season.teams.TeamCities,
                                     WeekListText(PlayedWeeks(played.league.Folder()).front()), {});
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], " " + WeekListText(PlayedWeeks(played.league.Folder()).front()));
  EXPECT_EQ(lines[2], " Game Scores");
  const std::vector<std::string> tail{"", " Rushing Leaders",     "", " Receiving Leaders", "", " Passing Leaders",
                                      "", " Defensive Standouts", "", " Special Teams"};
  // Ten tail lines and three opening lines have to be there before the iterator below steps back
  // from the end; on a shorter report it would leave the vector.
  ASSERT_GE(lines.size(), tail.size() + 3);
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(tail.size()), lines.end()), tail);
  // What remains between the opening three lines and the tail is the scores, one line per game.
  // Each game uses two teams, so a week in which the whole league plays has kTeams / 2 of them,
  // and a standout listed by mistake would raise the count.
  EXPECT_EQ(static_cast<int>(lines.size() - 3 - tail.size()), test::PlayedLeague::kTeams / 2);
}

TEST(WeekReportsTest, WeekReportMatchesGolden) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  auto minimums = Defaults();
  // Lower bars, so that a short week of a small league has standouts.
  minimums[0] = 60;
  minimums[3] = 60;
  minimums[6] = 150;
  minimums[9] = 5;
  const auto lines = BuildWeekReport(played.league.Folder(), played.season.teams.TeamCities,
                                     WeekListText(PlayedWeeks(played.league.Folder()).back()), minimums);
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/season/golden"),
      "WeekReport.txt", test::ReportFileText(lines));
}

}  // namespace
}  // namespace fb

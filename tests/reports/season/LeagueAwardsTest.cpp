// The league awards: the ranked lists' tie rule, the scoring formulas'
// edge cases, and the 55-line report of a played league with scripted draws.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "reports/league/PlayedLeague.h"
#include "reports/season/LeagueAwards.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

// Traced through three places: 50 and 70 give 70, 50; the second 50 goes below the first; 0 finds
// no room; 60 enters second and pushes "third" off the end. An equal score therefore never moves
// an earlier entry down.
TEST(LeagueAwardsTest, EqualScoresKeepTheEarlierEntryAhead) {
  AwardList list(3);
  list.Insert(50, "first");
  list.Insert(70, "second");
  list.Insert(50, "third");
  list.Insert(0, "never");
  list.Insert(60, "fourth");
  EXPECT_EQ(list.places[0].text, "second");
  EXPECT_EQ(list.places[1].text, "fourth");
  EXPECT_EQ(list.places[2].text, "first");
}

TEST(LeagueAwardsTest, LinemanGamesScaleWithPlaysAndSplitCodesAreDrawn) {
  TeamRecord team;
  team.abbreviation = "AAA";
  team.coachName = "Coach";
  auto roster = std::make_unique<RosterBlocks>();
  PlayerBlock& guard = (*roster)[1];
  guard.player.shortName = "Guard";
  guard.player.offensePosition = "G";
  guard.replaySeason.games = 16;
  guard.depth.offensivePlays[0] = 16 * 45;  // 45 a game: 16 x 0.8 = 12.8, 13 games count
  guard.ratings.runBlockRating = 2;
  guard.ratings.passBlockRating = 3;
  PlayerBlock& split = (*roster)[2];
  split.player.shortName = "Split";
  // A split code is settled by one random draw, which decides the single list he is scored in.
  split.player.offensePosition = "G-T";
  // The only figure set for him; it lifts his score from 1000 to 1010.
  split.replaySeason.receivingYards = 50;
  AwardLists lists;
  const std::array<double, 1> draws{0.2};  // RollNumber(2) = 1: "T"
  // The script must be in force before the scoring call, which takes the draw for the split code.
  const ScopedRandomScript script(draws);
  ScoreAwardCandidatesOfTeam(team, *roster, lists);
  // 720 plays in 16 games are 45 a game, which count as 13 games. Each is worth the sum of the
  // block ratings, 2 + 3 = 5, so the score is 1065.
  EXPECT_EQ(lists[AwardListId::G].places[0].score, 1000 + 13 * 5);
  EXPECT_EQ(lists[AwardListId::G].places[0].text, "Guard AAA");
  EXPECT_EQ(lists[AwardListId::T].places[0].text, "Split AAA");
  EXPECT_EQ(lists[AwardListId::T].places[0].score, 1010);
  // Coach of a team without games: 1000, then 100 x (0 - 0.5) = 950.
  EXPECT_EQ(lists[AwardListId::Coach].places[0].score, 950);
}

TEST(LeagueAwardsTest, ReportOfAPlayedLeagueMatchesGolden) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  std::array<std::uint8_t, 18> flags{};
  flags.fill(1);
  AwardLists lists;
  SeedRandom(63);
  std::vector<double> draws;
  // The draws repeat 0.75, 0.25, 0.25. With the seed fixed as well, the split codes fall the same
  // way on each run, which the golden comparison needs.
  for (int i = 0; i < 400; ++i) draws.push_back(i % 3 == 0 ? 0.75 : 0.25);
  const ScopedRandomScript script(draws);
  BuildLeagueAwards(played.league.Folder(), played.season.teams.TeamCities, AwardChosenTeams(flags), lists);
  const auto lines = WriteAwardsReport(lists);
  ASSERT_EQ(lines.size(), 55u);
  // Three columns of 24, 25 and 25 characters make 74.
  for (std::size_t i = 3; i < 14; ++i) EXPECT_EQ(lines[i].size(), 74u) << lines[i];
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/season/golden"),
      "Awards.txt", test::ReportFileText(lines));

  // No team chosen: labels alone and empty ranks.
  BuildLeagueAwards(played.league.Folder(), played.season.teams.TeamCities, AwardChosenTeams({}), lists);
  // The lists still held the first report's names when this build began, so the empty ranks also
  // show that a build starts by clearing them.
  const auto empty = WriteAwardsReport(lists);
  EXPECT_EQ(empty[3], fmt::format("{:<24}{:<25}{:<25}", " RB ", " RB ", " RB "));
  // The last line carries two columns, not three, and ends at rank 20.
  EXPECT_EQ(empty.back(), fmt::format("{:<24}{:<25}", " 20 ", " 20 "));
}

}  // namespace
}  // namespace fb

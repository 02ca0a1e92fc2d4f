// The game logs of the Reports menu on a league after played games: one
// row per game of the team with the player's line of that game's box
// score, the season totals, and the report of the grid.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "reports/league/PlayedLeague.h"
#include "reports/season/PlayerGameLogs.h"
#include "support/GoldenFiles.h"

namespace fb {
namespace {

TEST(PlayerGameLogsTest, ListsAreSortedAndTheGridFollowsTheGamesPlayed) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto teams = GameLogTeams(played.season.teams.TeamCities);
  ASSERT_EQ(static_cast<int>(teams.size()), test::PlayedLeague::kTeams);
  for (std::size_t i = 1; i < teams.size(); ++i) EXPECT_LE(teams[i - 1].city, teams[i].city);

  GameLogTeam team;
  ReadGameLogTeam(played.league.Folder(), teams.front().teamNumber, team);
  EXPECT_GT(team.gamesPlayed, 0);
  const auto players = GameLogPlayers(team);
  ASSERT_FALSE(players.empty());
  for (std::size_t i = 1; i < players.size(); ++i) EXPECT_LE(players[i - 1].shortName, players[i].shortName);

  // No player chosen: places, opponents and the heading, no figures.
  const TextGrid empty =
      BuildPlayerGameLogs(played.league.Folder(), played.season.teams, team, 0, GameLogCategory::Run);
  ASSERT_EQ(static_cast<int>(empty.rows.size()), team.gamesPlayed + 1);
  EXPECT_EQ(empty.columns[2].heading, " Run  Yds   Avg  10  Fd  Lg  TD   F");
  for (int i = 0; i < team.gamesPlayed; ++i) {
    EXPECT_EQ(empty.rows[static_cast<std::size_t>(i)][0], std::to_string(i + 1));
    EXPECT_EQ(empty.rows[static_cast<std::size_t>(i)][1],
              played.season.teams.TeamAbbreviations[team.games[static_cast<std::size_t>(i)].result.OpponentNumber]);
    EXPECT_EQ(empty.rows[static_cast<std::size_t>(i)][2], "");
  }
  EXPECT_EQ(empty.rows.back()[0], " T");

  // A player who never played in a game shows 47 hyphens for each.
  int idle = 0;
  for (const auto& p : players)
    if (team.roster[p.slot].replaySeason.games == 0) idle = p.slot;
  if (idle > 0) {
    const TextGrid sat =
        BuildPlayerGameLogs(played.league.Folder(), played.season.teams, team, idle, GameLogCategory::Run);
    EXPECT_EQ(sat.rows.front()[2], fmt::format("{:-<47} ", ""));
  }
}

// The report of the passer with the most attempts of the first team.
TEST(PlayerGameLogsTest, PassingLogsReportMatchesGolden) {
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  const auto teams = GameLogTeams(played.season.teams.TeamCities);
  GameLogTeam team;
  ReadGameLogTeam(played.league.Folder(), teams.front().teamNumber, team);
  int passer = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (team.roster[p].player.teamNumber == team.teamNumber &&
        (passer == 0 || team.roster[p].replaySeason.passAttempts > team.roster[passer].replaySeason.passAttempts))
      passer = p;
  ASSERT_GT(passer, 0);
  const TextGrid grid =
      BuildPlayerGameLogs(played.league.Folder(), played.season.teams, team, passer, GameLogCategory::Pass);
  const auto lines = PlayerGameLogReport(team.roster[passer].player, grid);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "       " + grid.columns[2].heading);
  test::ExpectMatchesGoldenIn(
      test::FindGoldenFolder(std::filesystem::path(__FILE__).parent_path() / "golden", "tests/reports/season/golden"),
      "GameLogs.txt", test::ReportFileText(lines));
}

}  // namespace
}  // namespace fb

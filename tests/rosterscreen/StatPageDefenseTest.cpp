/*
 * Builds the defense and injury pages from a fixture side whose statistics were cleared, then
 * compares the grids cell by cell. A test writes figures into the side, calls Page, and reads
 * titles, rows, totals lines and placement from the result. Row 0 of a grid is its title, so
 * listed players start at row 1. The in-game injury test makes its own context, because Page
 * passes no Game. Building the injury page can also change the side, so a few checks look at the
 * side afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Game.h"
#include "rosterscreen/StatPageFixture.h"

namespace fb {
namespace {

constexpr int kDefensePage = 1;
constexpr int kInjuryPage = 3;

using test::RowTexts;
using DefenseStatPageTest = test::StatPageTest;

TEST_F(DefenseStatPageTest, EightGridsInTwoRowsWithZeroTotalsWhenNobodyIsListed) {
  const StatPage page = Page(kDefensePage);
  ASSERT_EQ(page.grids.size(), 8u);
  const std::vector<std::string> titles = {
      "Tackles",           "Sacks",      "Stuffs", "Interceptions   No  Yds   Avg  Lg TD", "Hurries", "Forced Fumbles",
      "Fumble Recoveries", "Deflections"};
  // Each left edge is the previous left plus its width and a gap of 0.015: 0.005 + 0.17 + 0.015 =
  // 0.19. The second row of four repeats the same positions, and the wider fourth grid ends its
  // row.
  const std::vector<double> lefts = {0.005, 0.19, 0.375, 0.56, 0.005, 0.19, 0.375, 0.56};
  for (std::size_t g = 0; g < 8; ++g) {
    SCOPED_TRACE(g + 1);
    const StatGridBox& grid = page.grids[g];
    EXPECT_EQ(grid.number, static_cast<int>(g) + 1);
    EXPECT_EQ(RowTexts(grid), std::vector<std::string>{titles[g]});
    EXPECT_NEAR(grid.left, lefts[g], 1e-9);
    EXPECT_NEAR(grid.top, g < 4 ? 0.01 : 0.48, 1e-9);
    EXPECT_NEAR(grid.width, g == 3 ? 0.28 : 0.17, 1e-9);
    // The title counts as a row, so an empty grid is one row high, not zero.
    EXPECT_EQ(grid.heightRows, 1);
    EXPECT_TRUE(grid.hasHeader);
    EXPECT_EQ(grid.totalsLine, g == 3 ? "                 0    0   0.0   0  0" : "                  0");
  }
}

TEST_F(DefenseStatPageTest, FigureGridsListLargestFirstAndScrollPastElevenRows) {
  for (int n = 1; n <= 12; ++n) {
    Name(n, "Sacker" + std::to_string(n));
    Player(n).realSeason.sacks = static_cast<std::uint8_t>(n);
  }
  Name(13, "Ingle,K");
  Player(13).realSeason.tackles = 87;

  const StatPage page = Page(kDefensePage);
  const StatGridBox& sacks = page.grids[1];
  // Twelve sackers plus the title make 13 rows. The tackler has no sacks and must not appear here,
  // while heightRows stops at 11 and leaves the rest to scrolling.
  ASSERT_EQ(sacks.rows.size(), 13u);
  EXPECT_EQ(sacks.heightRows, 11);
  EXPECT_EQ(sacks.rows[1][0], "Sacker12         12");
  EXPECT_EQ(sacks.rows[12][0], "Sacker1           1");
  // rowPlayers has no entry for the title, so its first element belongs to rows[1].
  EXPECT_EQ(sacks.rowPlayers.front(), Slot(12));
  // The total covers all twelve players, including those beyond the visible height: 1 + 2 + ... +
  // 12 = 78.
  EXPECT_EQ(sacks.totalsLine, "                 78");
  // Sacks count towards the tacklers' list; its order is by tackles.
  const StatGridBox& tackles = page.grids[0];
  EXPECT_EQ(tackles.rows.size(), 14u);
  EXPECT_EQ(tackles.rows[1][0], "Ingle,K          87");
  EXPECT_EQ(tackles.totalsLine, "                 87");
}

TEST_F(DefenseStatPageTest, InterceptionColumnsLineUpUnderTheTitle) {
  Name(1, "Moss,O");
  Name(2, "Nash,P");
  Player(1).realSeason.interceptions = 1;
  PlayerStatLine& ballhawk = Player(2).realSeason;
  ballhawk.interceptions = 3;
  ballhawk.interceptionReturnYards = 87;
  ballhawk.longestInterceptionReturn = 55;
  ballhawk.interceptionReturnTouchdowns = 1;

  // The grid is copied because the page is a temporary; a reference into it would dangle after
  // this statement.
  const StatGridBox grid = Page(kDefensePage).grids[3];
  EXPECT_EQ(RowTexts(grid), (std::vector<std::string>{
                                "Interceptions   No  Yds   Avg  Lg TD",
                                "Nash,P           3   87  29.0  55  1",
                                "Moss,O           1    0   0.0   0  0",
                            }));
  // The average comes from the summed figures, 87 / 4 = 21.75, printed as 21.8, not from averaging
  // 29.0 and 0.0. The longest return is the maximum, 55.
  EXPECT_EQ(grid.totalsLine, "                 4   87  21.8  55  1");
}

class InjuryStatPageTest : public test::StatPageTest {
 protected:
  std::vector<std::vector<std::string>> Rows() {
    const StatPage page = Page(kInjuryPage);
    // This expectation does not stop the helper; if the page has no grid, at(0) below throws
    // instead of reading out of bounds.
    EXPECT_EQ(page.grids.size(), 1u);
    std::vector<std::vector<std::string>> rows = page.grids.at(0).rows;
    rows.erase(rows.begin());
    return rows;
  }
  // Builds the expected row from the loaded player, so no generated name is written into the
  // tests. The name is padded or cut to 20 characters, and the position is the first non-empty one
  // of offense, defense and special teams.
  std::vector<std::string> Row(int n, std::string status) {
    const PlayerRecord& p = Player(n).player;
    std::string name = p.fullName;
    name.resize(20, ' ');
    const std::string position = !p.offensePosition.empty()   ? p.offensePosition
                                 : !p.defensePosition.empty() ? p.defensePosition
                                                              : p.specialTeamsPosition;
    return {position, name, std::move(status)};
  }
};

TEST_F(InjuryStatPageTest, OneGridOfThreeColumnsWithNoHeader) {
  const StatPage page = Page(kInjuryPage);
  ASSERT_EQ(page.grids.size(), 1u);
  const StatGridBox& grid = page.grids[0];
  EXPECT_EQ(grid.rows, (std::vector<std::vector<std::string>>{{"", "Injuries", ""}}));
  EXPECT_EQ(grid.columnShares, (std::vector<double>{0.15, 0.45, 0.40}));
  EXPECT_FALSE(grid.hasHeader);
  EXPECT_NEAR(grid.left, 0.005, 1e-9);
  EXPECT_NEAR(grid.top, 0.01, 1e-9);
  EXPECT_NEAR(grid.width, 0.5, 1e-9);
}

// Injuries are ordered by games out, 1, 2, 3, which gives players 2, 3, 1. Player 3 is both
// injured and inactive and gets a row for each. The tired player's status stays empty because no
// game is running.
TEST_F(InjuryStatPageTest, OutsideAGameTiredFirstThenGamesOutThenInactive) {
  league.rules.GameFatigueMeter = 1;
  Player(1).player.injuryGames = 3;
  Player(2).player.injuryGames = 1;
  Player(2).depth.injuryStatus = "Q";
  Player(3).player.injuryGames = 2;
  Player(3).player.status = kInactiveListMark;
  side.fatigueMeter[Slot(4)] = 74.6;
  // Plays out are a game's; outside one they are cleared, not listed.
  side.playsOut[Slot(5)] = 4;

  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        Row(4, ""),
                        Row(2, "Injured-Questionable"),
                        Row(3, "Injured-2 games"),
                        Row(1, "Injured-3 games"),
                        Row(3, "Inactive"),
                    }));
  EXPECT_EQ(side.playsOut[Slot(5)], 0);
}

TEST_F(InjuryStatPageTest, StatusLetterOfAOneGameInjury) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"P", "Injured-Probable"},     {"p", "Injured-Probable"}, {"D", "Injured-Doubtful"}, {"d", "Injured-Doubtful"},
      {"q", "Injured-Questionable"}, {"O", "Injured-Out"},      {"o", "Injured-Out"},      {"X", ""},
  };
  // Each pass overwrites the same player, so one row is expected every time. An unknown letter
  // still lists the player, with an empty status.
  for (const auto& [letter, status] : cases) {
    SCOPED_TRACE(letter);
    Player(1).player.injuryGames = 1;
    Player(1).depth.injuryStatus = letter;
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{Row(1, status)}));
  }
}

TEST_F(InjuryStatPageTest, InAGameMetersPlaysOutAndEjections) {
  program.GameInProgress = true;
  league.rules.GameFatigueMeter = 1;
  side.fatigueMeter[Slot(1)] = 74.6;
  Player(2).depth.injuryStatus = "R";
  side.playsOut[Slot(2)] = 1;
  Player(3).depth.injuryStatus = "R";
  side.playsOut[Slot(3)] = 4;
  Player(4).player.injuryGames = 1;
  // Player 5 is both tired and ejected; the single row expected for him says "Ejected", not 61%.
  side.fatigueMeter[Slot(5)] = 61;
  Game game;
  game.tables.EjectedPlayers[1][Slot(5)] = 1;

  // The context points at game, which must outlive it. The side index 1 matches the first index
  // used for EjectedPlayers above.
  RosterContext context{program, league, prompt, side, 1, &game, {}};
  const StatPage page = BuildStatPage(context, kInjuryPage);
  std::vector<std::vector<std::string>> rows = page.grids.at(0).rows;
  rows.erase(rows.begin());
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      Row(1, "75%"),
                      Row(5, "Ejected"),
                      Row(2, "1 Play"),
                      Row(3, "4 Plays"),
                      Row(4, "Injured-1 game"),
                  }));
  // During a game the plays-out count must survive building the page, unlike outside one, where it
  // is reset to 0.
  EXPECT_EQ(side.playsOut[Slot(3)], 4);

  league.rules.GameFatigueMeter = 0;
  rows = BuildStatPage(context, kInjuryPage).grids.at(0).rows;
  // The title is still included here, so four rows mean three listed players: switching the meter
  // off removes two of the five entries.
  EXPECT_EQ(rows.size(), 4u);
}

}  // namespace
}  // namespace fb

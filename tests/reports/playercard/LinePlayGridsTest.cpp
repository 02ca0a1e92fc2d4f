/*
 * Checks the line play, playing time and game highs grids of the player card and its last game
 * line. Each test writes figures straight into a SeasonStatCard's records, prepares an empty grid
 * from its layout, fills it through the card's context and compares the cells as text. A figure of
 * zero is expected as an empty cell, not as 0. The last game line has two ways of being absent: no
 * value at all, or a value marked not visible.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "reports/playercard/LinePlayGrids.h"
#include "reports/playercard/SeasonStatCard.h"

namespace fb {
namespace {

using test::SeasonStatCard;

// Both row bounds are included. Column 0 holds the labels, so the figures are read from column 1.
std::vector<std::string> ValueColumn(const StatGrid& grid, int firstRow, int lastRow) {
  std::vector<std::string> cells;
  for (int row = firstRow; row <= lastRow; ++row) cells.push_back(grid.Cell(row, 1));
  return cells;
}

TEST(LinePlayGridsTest, LinePlayShowsTheReplaySeasonsNonZeroFigures) {
  SeasonStatCard card;
  PlayerLineStats& line = card.Player().lineStats;
  line.penaltyYards = 15;  // yards without a penalty counted show nothing
  line.bigHoles = 6;
  line.sacksAllowed = 2;
  line.kicksBlocked = 1;
  line.gameCounter = 3;  // games named most valuable player
  card.Line(StatsKindCode::ReplaySeason).twoPointConversions = 1;
  card.Line(StatsKindCode::RealSeason).safeties = 2;  // the real season is not shown here
  // These bad runs belong to the current game; the 4 must not turn up in any of the rows checked
  // below.
  card.side->gameLineStats[SeasonStatCard::kSlot].badRuns = 4;

  StatGrid grid = PrepareStatGrid(kLinePlayStatGrid, {});
  FillLinePlayGrid(card.Context(true), grid);
  EXPECT_EQ(ValueColumn(grid, 0, 7), (std::vector<std::string>{"", "6", "2", "", "1", "", "1", "3"}));

  line.penalties = 4;
  line.penaltyYards = 35;
  // The grid is prepared anew before every fill, so a cell the filler leaves alone cannot keep
  // text from the previous fill.
  grid = PrepareStatGrid(kLinePlayStatGrid, {});
  FillLinePlayGrid(card.Context(), grid);
  EXPECT_EQ(grid.Cell(0, 1), "4-35");
}

TEST(LinePlayGridsTest, PlayingTimeShares) {
  SeasonStatCard card;
  PlayerDepthRecord& depth = card.Player().depth;
  // Only the first number of each pair reaches the grid: 12 plays are expected, not 5 or 17, and 3
  // starts, not 1.
  depth.offensivePlays = {12, 5};
  depth.teamOffensivePlays = {0, 0};  // no team count: the share is against one play
  depth.defensivePlays = {300, 0};
  depth.teamDefensivePlays = {600, 0};
  depth.gamesStartedOffense = {3, 1};
  depth.gamesStartedDefense = {0, 0};

  // A team that has played no game shows no starts.
  StatGrid grid = PrepareStatGrid(kPlayingTimeStatGrid, {});
  FillPlayingTimeGrid(card.Context(), grid);
  EXPECT_EQ(ValueColumn(grid, 1, 4), (std::vector<std::string>{"12", "", "300", ""}));
  // With a team count of 0 the divisor becomes 1, so 12 plays read as 1200.0 percent rather than
  // dividing by zero. Defense divides normally: 300 / 600 is 50.0.
  EXPECT_EQ(grid.Cell(1, 2), "1200.0");
  EXPECT_EQ(grid.Cell(3, 2), "50.0");

  // The side's games are the divisor for starts: 3 of 4 is 75.0. Starts of 0 stay blank even now
  // that games have been played.
  card.side->load.SideGamesPlayed = 4;
  grid = PrepareStatGrid(kPlayingTimeStatGrid, {});
  FillPlayingTimeGrid(card.Context(), grid);
  EXPECT_EQ(grid.Cell(2, 1), "3");
  EXPECT_EQ(grid.Cell(2, 2), "75.0");
  EXPECT_EQ(grid.Cell(4, 1), "");
}

TEST(LinePlayGridsTest, GameHighsAreKeptByTeamAndSlot) {
  SeasonStatCard card;
  // This array counts from 0, so rushing yards sit at index 1, while the last game cases below
  // number the same figure as item 2.
  auto& highs = card.side->load.gameData[SeasonStatCard::kSlot].bestValues;
  highs[1] = 142;  // rushing yards
  highs[14] = 0;   // no catches
  highs[15] = 77;  // receiving yards
  highs[19] = 11;  // tackles
  highs[0] = 30;   // rushing attempts are not shown

  StatGrid grid = PrepareStatGrid(kGameHighsStatGrid, {});
  FillGameHighsGrid(card.Context(), grid);
  EXPECT_EQ(ValueColumn(grid, 1, 5), (std::vector<std::string>{"142", "", "77", "", "11"}));
  EXPECT_EQ(grid.Cell(5, 0), "Tackles");

  // The stored highs are still there, but they belong to the team's slot and not to the outside
  // player who borrows it. His figures stay blank while the heading remains.
  PlayerCardContext outside = card.Context();
  outside.outsidePlayer = true;
  grid = PrepareStatGrid(kGameHighsStatGrid, {});
  FillGameHighsGrid(outside, grid);
  EXPECT_EQ(ValueColumn(grid, 1, 5), std::vector<std::string>(5));
  EXPECT_EQ(grid.Cell(0, 0), "Game Highs");
}

struct LastGameCase {
  const char* name;
  const char* position;
  // Items count from 1. Figures not listed keep the value a new card gives them.
  std::vector<std::pair<int, int>> figures;  // item, value
  const char* caption;                       // nullptr: hidden
};

TEST(LinePlayGridsTest, LastGameLine) {
  // Items 1 to 3 are carries, yards and touchdowns; 5 to 9 are attempts, completions, yards,
  // touchdowns and interceptions; 15 to 17 are catches, yards and touchdowns; 20 to 22 are
  // tackles, sacks and interceptions made; 25 is fumbles. A single touchdown, sack or interception
  // is named without its count. A quarterback's runs are left out, and another position's passes
  // do not make a line. Two tackles alone hide it, while one tackle with interceptions shows it.
  // The runs of blanks are part of the expected text.
  const std::vector<LastGameCase> cases = {
      {"runner", "RB", {{1, 12}, {2, 85}, {3, 1}}, " Last Game (Rival Town)  Rushing: 12/85 Td    "},
      {"runner with two", "RB", {{1, 12}, {2, 85}, {3, 2}}, " Last Game (Rival Town)  Rushing: 12/85 2 Td    "},
      {"runner and receiver who fumbled",
       "RB",
       {{1, 3}, {2, -2}, {15, 4}, {16, 31}, {17, 1}, {25, 1}},
       " Last Game (Rival Town)  Rushing: 3/-2   Receiving: 4/31 Td    1 Fmb "},
      {"quarterback who also ran",
       "QB",
       {{1, 4}, {2, 20}, {5, 30}, {6, 19}, {7, 240}, {8, 2}, {9, 1}},
       " Last Game (Rival Town)  Passing: 19/30   240 Yds   Int  2 Td   "},
      {"quarterback who fumbled",
       "QB-RB",
       {{5, 10}, {6, 5}, {7, 60}, {25, 2}},
       " Last Game (Rival Town)  Passing: 5/10   60 Yds      2 Fmb "},
      {"passer who is no quarterback", "RB", {{5, 1}, {6, 1}, {7, 20}}, nullptr},
      {"two tackles", "LB", {{20, 2}}, nullptr},
      {"tackles and a sack", "LB", {{20, 3}, {21, 1}}, " Last Game (Rival Town)  3 Tackles  Sack "},
      {"one tackle and interceptions",
       "CB",
       {{20, 1}, {21, 2}, {22, 2}},
       " Last Game (Rival Town)  1 Tackle  2 Sacks  2 Interceptions "},
  };
  for (const LastGameCase& c : cases) {
    // A new card for every case keeps one player's figures out of the next caption.
    SeasonStatCard card;
    card.Player().player.offensePosition = c.position;
    PlayerGameDataRecord& record = card.side->load.gameData[SeasonStatCard::kSlot];
    record.lastGameOpponent = SeasonStatCard::kOpponent;
    for (const auto& [item, value] : c.figures)
      record.lastGameValues[static_cast<std::size_t>(item - 1)] = static_cast<std::int16_t>(value);
    const auto line = BuildLastGameLine(card.Context());
    // ASSERT ends the whole test on failure, which protects the dereferences below but also skips
    // the remaining cases.
    ASSERT_TRUE(line.has_value()) << c.name;
    EXPECT_EQ(line->visible, c.caption != nullptr) << c.name;
    EXPECT_EQ(line->caption, c.caption == nullptr ? "" : c.caption) << c.name;
  }
}

TEST(LinePlayGridsTest, LastGameLineNeedsARosterPlayerOfATeam) {
  SeasonStatCard card;
  PlayerGameDataRecord& record = card.side->load.gameData[SeasonStatCard::kSlot];
  record.lastGameOpponent = SeasonStatCard::kOpponent;
  record.lastGameValues[0] = 10;

  PlayerCardContext outside = card.Context();
  outside.outsidePlayer = true;
  // An outside player gets no line object at all, unlike a roster player with nothing worth
  // showing.
  EXPECT_FALSE(BuildLastGameLine(outside).has_value());

  card.side->teamNumber = 0;
  // Without a team the line object exists but stays hidden, so callers have to check both the
  // optional and its visible flag.
  const auto line = BuildLastGameLine(card.Context());
  ASSERT_TRUE(line.has_value());
  EXPECT_FALSE(line->visible);
}

}  // namespace
}  // namespace fb

/*
 * Fills one player's counters by kind of play and his season line, then checks the fixed-width
 * rushing, receiving and passing tables made from them and the grids that carry those lines. The
 * rows come from the counters and the Totals line from the season line, so the two need not add
 * up. Each test starts from a new play side with its counters at zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Prompt.h"
#include "reports/playercard/AnalysisGrids.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {
namespace {

struct AnalysisFixture : ::testing::Test {
  PlayerBlock& Player() { return side->players[5]; }
  // Names the same slot 5 that Player fills, so the grids and the line functions read the same
  // player.
  PlayerCardContext Context(int sideNumber = 1) { return {program, league, prompt, *side, sideNumber, 5}; }

  ProgramState program;
  League league;
  ScriptedPrompt prompt;
  std::unique_ptr<PlaySide> side = std::make_unique<PlaySide>();
};

TEST_F(AnalysisFixture, RushingRowsByKindAndTotalsFromTheSeasonLine) {
  PlayerPlayKindStats& kinds = Player().playKindStats;
  // Dive: 10 runs, 45 yards, 7 gaining, 1 touchdown; sweep: 3 runs losing 4.
  kinds.byteTables[3][0] = 10;
  // The second index is the kind of play in the order of the rows: 0 is Dive, 4 is Sweep. Yards
  // have a table of integers, which can hold a loss.
  kinds.integerTables[1][0] = 45;
  kinds.byteTables[5][0] = 7;
  kinds.byteTables[4][0] = 1;
  kinds.byteTables[3][4] = 3;
  kinds.integerTables[1][4] = -4;
  PlayerStatLine& season = Player().replaySeason;
  // The kinds add up to 13 runs for 41 yards, but Totals shows this line's 14 for 43, an average
  // of 3.1. Its gain share is the 7 gaining runs of the kinds over these 14, or 50.0.
  season.rushingAttempts = 14;
  season.rushingYards = 43;
  season.rushingTouchdowns = 2;

  const std::vector<std::string> lines = RushingAnalysisLines(Player());
  const std::vector<std::string> expected{
      "Rushing    Att Yards  Ave  Gain%  TD",
      "Dive        10   45   4.5   70.0   1",
      "Draw         0    0   0.0    0.0   0",
      "Trap         0    0   0.0    0.0   0",
      "Off Tackle   0    0   0.0    0.0   0",
      "Sweep        3   -4  -1.3    0.0   0",
      "Pitch        0    0   0.0    0.0   0",
      "Misc         0    0   0.0    0.0   0",
      // The season's own line, and the gaining runs of all kinds against it.
      "Totals      14   43   3.1   50.0   2",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(AnalysisFixture, ReceivingByDepthRepeatsThirdDownAndFourthQuarterPlays) {
  PlayerPlayKindStats& kinds = Player().playKindStats;
  // Short: 4 catches of 6 targets for 50 yards; long: 2 targets, no catch.
  kinds.byteTables[0][1] = 6;
  kinds.byteTables[1][1] = 4;
  kinds.integerTables[0][1] = 50;
  kinds.byteTables[0][3] = 2;
  // Third down: one of the short catches for 12 yards and a touchdown.
  kinds.byteTables[0][6] = 1;
  // Index 6 is the third-down row. It counts a play already held under its depth, so the rows add
  // up to 9 targets while the season has 8.
  kinds.byteTables[1][6] = 1;
  kinds.integerTables[0][6] = 12;
  kinds.byteTables[2][6] = 1;
  PlayerStatLine& season = Player().replaySeason;
  season.receptions = 4;
  season.passTargets = 8;
  season.receivingYards = 50;
  season.receivingTouchdowns = 1;

  const std::vector<std::string> expected{
      "Receiving  Rec Att    C%  Yds  Ave  TD", "Screen       0   0   0.0    0  0.0   0",
      "Short        4   6  66.7   50 12.5   0", "Medium       0   0   0.0    0  0.0   0",
      "Long         0   2   0.0    0  0.0   0", "Bomb         0   0   0.0    0  0.0   0",
      "Misc         0   0   0.0    0  0.0   0", "3rd Down     1   1 100.0   12 12.0   1",
      "4th Qtr      0   0   0.0    0  0.0   0", "Totals       4   8  50.0   50 12.5   1",
  };
  EXPECT_EQ(ReceivingAnalysisLines(Player()), expected);
}

TEST_F(AnalysisFixture, PassingRowsCarryTheirOwnRating) {
  PlayerLineStats& depths = Player().lineStats;
  // Bomb: 10 of 10 for 400 yards and 4 touchdowns rates a perfect 158.3.
  depths.kindIntegerTables[0][4] = 10;
  // In the integer tables 0 is attempts, 1 completions and 2 yards; in the byte tables 0 is
  // touchdowns, 1 interceptions and 2 sacks.
  depths.kindIntegerTables[1][4] = 10;
  depths.kindIntegerTables[2][4] = 400;
  depths.kindByteTables[0][4] = 4;
  // Screen: 3 of 4, 20 yards, 1 interception, 1 sack.
  depths.kindIntegerTables[0][0] = 4;
  depths.kindIntegerTables[1][0] = 3;
  depths.kindIntegerTables[2][0] = 20;
  depths.kindByteTables[1][0] = 1;
  depths.kindByteTables[2][0] = 1;
  PlayerStatLine& season = Player().replaySeason;
  season.passAttempts = 14;
  season.completions = 13;
  season.passingYards = 420;
  season.passingTouchdowns = 4;
  season.interceptionsThrown = 1;
  season.timesSacked = 1;

  const std::vector<std::string> lines = PassingAnalysisLines(Player());
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Passing    Att Cmp    C%  Yds  Ave  In    I%   Sk  TD   TD%  Rate");
  // The average is per completion, 20 / 3 = 6.7, while the interception share is per attempt, 1 /
  // 4 = 25.0. The rating adds 2.25 for completions and 0.5 for yards, with nothing for touchdowns
  // or interceptions: 2.75 / 6 * 100 = 45.8.
  EXPECT_EQ(lines[1], "Screen       4   3  75.0   20  6.7   1  25.0    1   0   0.0  45.8");
  EXPECT_EQ(lines[5], "Bomb        10  10 100.0  400 40.0   0   0.0    0   4  40.0 158.3");
  // Rated afresh from the season line and not averaged over the rows.
  EXPECT_EQ(lines[9], "Totals      14  13  92.9  420 32.3   1   7.1    1   4  28.6 128.6");
}

TEST_F(AnalysisFixture, GridsHoldOneColumnPerTableWithTheHeaderAsHeading) {
  PlayerCardContext context = Context();
  context.fixedForeColor = 0x123456;
  context.fixedBackColor = 0x654321;
  const auto grids = BuildAnalysisGrids(context, 8.25);
  // One row fewer than the lines of each table, because the first line becomes the column heading.
  const std::array<std::size_t, 3> rows{8, 9, 9};
  const std::array<int, 3> widths{4032, 4256, 7056};
  for (std::size_t t = 0; t < grids.size(); ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(grids[t].columns.size(), 1u);
    EXPECT_EQ(grids[t].rows.size(), rows[t]);
    EXPECT_EQ(grids[t].columns[0].width, widths[t]);
    EXPECT_EQ(grids[t].fixedForeColor, 0x123456);
    EXPECT_EQ(grids[t].fixedBackColor, 0x654321);
  }
  EXPECT_EQ(grids[0].columns[0].heading, RushingAnalysisLines(Player()).front());
  EXPECT_EQ(grids[2].rows.back()[0], PassingAnalysisLines(Player()).back());
}

TEST_F(AnalysisFixture, ASideOtherThanTheTwoPlaySidesShowsEmptyGrids) {
  // The player behind the context is a real one, so it is the side number 3 that leaves the grids
  // without columns or rows, not a lack of counters.
  for (const TextGrid& grid : BuildAnalysisGrids(Context(3), 8.25)) {
    EXPECT_TRUE(grid.columns.empty());
    EXPECT_TRUE(grid.rows.empty());
  }
}

}  // namespace
}  // namespace fb

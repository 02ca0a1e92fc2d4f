/*
 * Checks the offense page: passing, rushing, receiving and fumbles grids built from a side whose
 * statistics the fixture has cleared. Each test names players, fills their season lines, then
 * calls Page and compares whole text lines, so column widths and rounding are tested together with
 * the figures. The set passed to Page decides whether the real or the replay season is read. Names
 * and figures have to be in place before that call, since the page is built from the side at that
 * moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rosterscreen/StatPageFixture.h"

namespace fb {
namespace {

constexpr int kOffensePage = 0;

using test::kReplaySet;
using test::RowTexts;
using OffenseStatPageTest = test::StatPageTest;

// Fills the passing fields alone and leaves the rest of the line as it was. The casts narrow to
// the stored types, so touchdowns, interceptions, bad passes, long completions and sacks must stay
// within 0 to 255.
void SetPassing(PlayerStatLine& l, int attempts, int completions, int yards, int touchdowns, int interceptions,
                int longest, int bad, int over25, int sacked) {
  l.passAttempts = static_cast<std::int16_t>(attempts);
  l.completions = static_cast<std::int16_t>(completions);
  l.passingYards = static_cast<std::int16_t>(yards);
  l.passingTouchdowns = static_cast<std::uint8_t>(touchdowns);
  l.interceptionsThrown = static_cast<std::uint8_t>(interceptions);
  l.longestPass = static_cast<std::int16_t>(longest);
  l.badPasses = static_cast<std::uint8_t>(bad);
  l.completionsOf25Plus = static_cast<std::uint8_t>(over25);
  l.timesSacked = static_cast<std::uint8_t>(sacked);
}

TEST_F(OffenseStatPageTest, FourGridsInTheirPlacesWithTheirHeadings) {
  const StatPage page = Page(kOffensePage);
  ASSERT_EQ(page.grids.size(), 4u);
  const std::vector<std::string> headings = {
      "Passing          Att Cmp    C%  Yds  Avg  Lg  Bd 25  In    I%  TD   TD%  Sk  Rate",
      "Rushing         Att  Yds  Avg 10  FD Lg TD",
      "Receiving        Rec Dp  Att  Yds  Avg 25  FD Lg TD",
      "Fumbles",
  };
  struct Place {
    double left, top, width;
  };
  // The passing grid stands alone on top and the other three share the height 0.28. Their lefts
  // leave a gap of 0.015: 0.005 + 0.33 + 0.015 = 0.35, and 0.35 + 0.39 + 0.015 = 0.755.
  const std::vector<Place> places = {{0.005, 0.01, 0.6}, {0.005, 0.28, 0.33}, {0.35, 0.28, 0.39}, {0.755, 0.28, 0.17}};
  for (std::size_t g = 0; g < 4; ++g) {
    SCOPED_TRACE(g + 1);
    const StatGridBox& grid = page.grids[g];
    EXPECT_EQ(grid.number, static_cast<int>(g) + 1);
    EXPECT_EQ(RowTexts(grid), std::vector<std::string>{headings[g]});
    EXPECT_TRUE(grid.hasHeader);
    EXPECT_NEAR(grid.left, places[g].left, 1e-9);
    EXPECT_NEAR(grid.top, places[g].top, 1e-9);
    EXPECT_DOUBLE_EQ(grid.topRows, 0);
    EXPECT_NEAR(grid.width, places[g].width, 1e-9);
    EXPECT_EQ(grid.heightRows, 1);
  }

  // With nobody listed the totals lines show zeros, and averages of nothing
  // read 0.0.
  EXPECT_EQ(page.grids[0].totalsLine,
            "                   0   0   0.0    0  0.0   0   0  0   0   0.0   0   0.0   0   0.0");
  EXPECT_EQ(page.grids[1].totalsLine, "                  0    0  0.0  0   0  0  0");
  EXPECT_EQ(page.grids[2].totalsLine, "                      0    0    0  0.0  0   0  0  0");
  EXPECT_EQ(page.grids[3].totalsLine, "                 0");
}

TEST_F(OffenseStatPageTest, PassersBestRatedFirstOverTheTeamLine) {
  Name(1, "Archer,Q");
  Name(2, "Bascom,L");
  // The weaker passer is filled in first, but he also has the later slot, so the expected order
  // matches the ratings 92.7 and 16.0.
  SetPassing(Player(2).realSeason, 12, 5, 40, 0, 1, 15, 2, 0, 1);
  SetPassing(Player(1).realSeason, 320, 198, 2456, 18, 9, 78, 12, 23, 27);

  const StatGridBox grid = Page(kOffensePage).grids[0];
  ASSERT_EQ(grid.rows.size(), 3u);
  // Avg is yards per completion, 2456 / 198 = 12.4, not per attempt. The percentages are taken
  // from attempts: 198 / 320 gives 61.9, 9 / 320 gives 2.8 and 18 / 320 gives 5.6.
  EXPECT_EQ(grid.rows[1][0], "Archer,Q         320 198  61.9 2456 12.4  78  12 23   9   2.8  18   5.6  27  92.7");
  EXPECT_EQ(grid.rows[2][0], "Bascom,L          12   5  41.7   40  8.0  15   2  0   1   8.3   0   0.0   1  16.0");
  EXPECT_EQ(grid.rowPlayers, (std::vector<int>{Slot(1), Slot(2)}));
  // The team's ratios are not rounded before they are printed.
  EXPECT_EQ(grid.totalsLine, "                 332 203  61.1 2496 12.3  78  14 23  10   3.0  18   5.4  28  89.9");
  EXPECT_EQ(grid.heightRows, 3);
}

TEST_F(OffenseStatPageTest, ThousandAttemptsStandWholeAndBlankTheTeamLine) {
  Name(1, "Archer,Q");
  SetPassing(Player(1).realSeason, 1000, 600, 7100, 40, 20, 80, 50, 60, 30);
  // Neither runner reaches 1000 attempts alone, but together they do: 999 + 1. This shows that the
  // team's sum decides whether the rushing totals line is blanked.
  Player(2).realSeason.rushingAttempts = 999;
  Player(3).realSeason.rushingAttempts = 1;

  const StatPage page = Page(kOffensePage);
  // A figure wider than its column pushes the rest of the line right.
  EXPECT_EQ(page.grids[0].rows.at(1)[0],
            "Archer,Q         1000 600  60.0 7100 11.8  80  50 60  20   2.0  40   4.0  30  86.7");
  // A blanked totals line keeps its leading spaces and is not an empty string.
  EXPECT_EQ(page.grids[0].totalsLine, "                 ");
  EXPECT_EQ(page.grids[1].rows.size(), 3u);
  EXPECT_EQ(page.grids[1].totalsLine, "                ");
}

TEST_F(OffenseStatPageTest, NinePassersScrollBelowFourRows) {
  for (int n = 1; n <= 9; ++n) SetPassing(Player(n).realSeason, 10 + n, 5, 50, 0, 0, 10, 0, 0, 0);
  const StatGridBox grid = Page(kOffensePage).grids[0];
  EXPECT_EQ(grid.rows.size(), 10u);
  // The height limit includes the heading, so four rows show the heading and three of the nine
  // passers.
  EXPECT_EQ(grid.heightRows, 4);
}

TEST_F(OffenseStatPageTest, RushingReceivingAndFumbleLines) {
  Name(1, "Dunmore,R");
  Name(2, "Longfellow-Smith,J");
  Name(3, "Hale,W");
  PlayerStatLine& runner = Player(1).realSeason;
  runner.rushingAttempts = 210;
  runner.rushingYards = 905;
  runner.runsOf10Plus = 19;
  runner.rushingFirstDowns = 48;
  runner.longestRun = 62;
  runner.rushingTouchdowns = 7;
  runner.fumbles = 3;
  PlayerStatLine& catcher = Player(2).realSeason;
  catcher.receptions = 45;
  catcher.drops = 3;
  catcher.passTargets = 70;
  catcher.receivingYards = 612;
  catcher.receptionsOf25Plus = 8;
  catcher.receivingFirstDowns = 30;
  catcher.longestReception = 54;
  catcher.receivingTouchdowns = 5;
  catcher.fumbles = 1;
  catcher.rushingAttempts = 2;
  // Negative yardage must keep its sign through the average: -3 / 2 = -1.5. It also lowers the
  // team's yards, 905 - 3 = 902.
  catcher.rushingYards = -3;
  // Drops but no catch: listed, with no reception figure and an average of 0.
  PlayerStatLine& dropper = Player(3).realSeason;
  dropper.drops = 2;
  dropper.passTargets = 2;

  const StatPage page = Page(kOffensePage);
  // The long name is cut to 15 characters here and in the fumbles grid, while the receiving grid
  // below shows just its first ten, "Longfellow".
  EXPECT_EQ(RowTexts(page.grids[1]), (std::vector<std::string>{
                                         "Rushing         Att  Yds  Avg 10  FD Lg TD",
                                         "Dunmore,R       210  905  4.3 19  48 62  7",
                                         "Longfellow-Smit   2   -3 -1.5  0   0  0  0",
                                     }));
  EXPECT_EQ(page.grids[1].totalsLine, "                212  902  4.3 19  48 62  7");
  EXPECT_EQ(RowTexts(page.grids[2]), (std::vector<std::string>{
                                         "Receiving        Rec Dp  Att  Yds  Avg 25  FD Lg TD",
                                         "Longfellow        45  3   70  612 13.6  8  30 54  5",
                                         "Hale,W                2    2    0  0.0  0   0  0  0",
                                     }));
  EXPECT_EQ(page.grids[2].rowPlayers, (std::vector<int>{Slot(2), Slot(3)}));
  // The dropper adds to the team's drops, 3 + 2 = 5, and targets, 70 + 2 = 72, but not to its
  // receptions, so the average stays 612 / 45 = 13.6.
  EXPECT_EQ(page.grids[2].totalsLine, "                  45  5   72  612 13.6  8  30 54  5");
  EXPECT_EQ(RowTexts(page.grids[3]), (std::vector<std::string>{
                                         "Fumbles",
                                         "Dunmore,R        3",
                                         "Longfellow-Smit  1",
                                     }));
  EXPECT_EQ(page.grids[3].totalsLine, "                 4");
}

TEST_F(OffenseStatPageTest, ReplayShowsTheReplaySeasonAndTheTeamRecordTotals) {
  Name(1, "Archer,Q");
  // The real season is filled too, with different figures, so that reading the wrong set would
  // show up in the row.
  SetPassing(Player(1).realSeason, 320, 198, 2456, 18, 9, 78, 12, 23, 27);
  SetPassing(Player(1).replaySeason, 30, 20, 250, 2, 1, 40, 1, 3, 2);
  // The team record deliberately differs from the one listed passer: 31 attempts against 30 and 3
  // sacks against 2. The totals line can therefore be seen to take these from the record.
  side.team.Total(kPassAttempts) = 31;
  side.team.Total(kCompletions) = 20;
  side.team.Total(kPassingYards) = 250;
  side.team.Total(kInterceptionsThrown) = 1;
  side.team.Total(kTimesSacked) = 3;

  const StatGridBox grid = Page(kOffensePage, kReplaySet).grids[0];
  ASSERT_EQ(grid.rows.size(), 2u);
  EXPECT_EQ(grid.rows[1][0], "Archer,Q          30  20  66.7  250 12.5  40   1  3   1   3.3   2   6.7   2 100.7");
  // Percentages follow the record's attempts, 20 / 31 = 64.5. The longest pass, bad passes, long
  // completions and touchdowns were not set in the record and still show the passer's 40, 1, 3 and
  // 2.
  EXPECT_EQ(grid.totalsLine, "                  31  20  64.5  250 12.5  40   1  3   1   3.2   2   6.5   3  97.5");
}

}  // namespace
}  // namespace fb

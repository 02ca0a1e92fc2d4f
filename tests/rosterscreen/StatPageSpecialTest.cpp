/*
 * Checks the special teams page, which has four grids for the real season and ten for the replay
 * season. Tests put returns, kicks, punts and line play into the cleared side, call Page for one
 * of the two sets, and compare rows, totals and placement. Some figures come from the season line
 * and others from the player's depth or line statistics, and these last must stay hidden in the
 * real season. A page number outside the known pages must give no grids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rosterscreen/StatPageFixture.h"

namespace fb {
namespace {

constexpr int kSpecialPage = 2;

using test::kReplaySet;
using test::RowTexts;
using SpecialStatPageTest = test::StatPageTest;

// Kicking and punting report hasHeader as false, yet their heading text is still row 0 of the
// grid.
const std::string kKickingHeading = "Kicking         XPM XPA   XP%  FGM FGA   FG%  Ave/A Ave/G    40+   50+   Lg   Pts";
const std::string kPuntingHeading = "Punting          No   Yds  Lg TB BK 20   Ret  Yds    Net   Gross";

// The figures are chosen so that each derived column can be checked: 30 / 31 = 96.8, 20 / 25 =
// 80.0, 6 / 9 = 66.7 and 1 / 3 = 33.3. Points are 30 + 3 * 20 = 90.
void SetKicking(PlayerStatLine& l) {
  l.extraPointsMade = 30;
  l.extraPointsAttempted = 31;
  l.fieldGoalsMade = 20;
  l.fieldGoalsAttempted = 25;
  l.longestFieldGoal = 52;
  l.fieldGoalsMade40Plus = 6;
  l.fieldGoalsAttempted40Plus = 9;
  l.fieldGoalsMade50Plus = 1;
  l.fieldGoalsAttempted50Plus = 3;
}

TEST_F(SpecialStatPageTest, RealSeasonShowsReturnsKickingAndPuntingOnly) {
  Name(1, "Dunmore,R");
  Name(2, "Fenn,O");
  Name(3, "Hale,W");
  Name(4, "Tully,W");
  Name(5, "Umber,X");
  Name(6, "Orr,L");
  PlayerStatLine& kick1 = Player(1).realSeason;
  kick1.kickReturns = 5;
  kick1.kickReturnYards = 120;
  kick1.longestKickReturn = 35;
  PlayerStatLine& kick2 = Player(2).realSeason;
  kick2.kickReturns = 2;
  kick2.kickReturnYards = 30;
  kick2.longestKickReturn = 18;
  PlayerStatLine& punt = Player(3).realSeason;
  punt.puntReturns = 10;
  punt.fairCatches = 3;
  punt.puntReturnYards = 85;
  punt.longestPuntReturn = 22;
  punt.puntReturnTouchdowns = 1;
  SetKicking(Player(4).realSeason);
  // Kick distances belong to the replay season and never show here.
  Player(4).depth.fieldGoalAttemptYards = {1000, 0};
  PlayerStatLine& punter = Player(5).realSeason;
  punter.punts = 4;
  punter.puntingYards = 160;
  punter.longestPunt = 48;
  punter.puntTouchbacks = 1;
  punter.puntsInside20 = 1;
  punter.puntsReturned = 4;
  punter.puntReturnYardsAllowed = 250;
  // One field-goal try is enough to be listed among the kickers.
  Player(6).realSeason.fieldGoalsAttempted = 1;
  // Line play is set although the real season has no grid for it; the count of four grids below
  // would fail if it brought one in.
  Player(6).lineStats.bigHoles = 4;

  const StatPage page = Page(kSpecialPage);
  ASSERT_EQ(page.grids.size(), 4u);
  EXPECT_EQ(RowTexts(page.grids[0]), (std::vector<std::string>{
                                         "Kick Returns    No   Yds   Avg  Lg TD",
                                         "Dunmore,R         5  120  24.0  35  0",
                                         "Fenn,O            2   30  15.0  18  0",
                                     }));
  // The average is 150 / 7 = 21.4 from the summed returns, and the longest is the maximum, 35.
  EXPECT_EQ(page.grids[0].totalsLine, "                 7   150  21.4  35  0");
  EXPECT_EQ(RowTexts(page.grids[1]), (std::vector<std::string>{
                                         "Punt Returns     No FC  Yds   Avg  Lg TD",
                                         "Hale,W           10  3   85   8.5  22  1",
                                     }));
  EXPECT_EQ(page.grids[1].totalsLine, "                 10  3   85   8.5  22  1");
  // An average of "0.0" takes one character less than the heading allows.
  EXPECT_EQ(RowTexts(page.grids[2]),
            (std::vector<std::string>{
                kKickingHeading,
                "Tully,W          30  31  96.8   20  25  80.0   0.0   0.0   66.7  33.3   52    90",
                "Orr,L             0   0   0.0    0   1   0.0   0.0   0.0    0.0   0.0    0     0",
            }));
  EXPECT_EQ(page.grids[2].rowPlayers, (std::vector<int>{Slot(4), Slot(6)}));
  // Returns beyond what the punts gained make the net negative.
  EXPECT_EQ(RowTexts(page.grids[3]), (std::vector<std::string>{
                                         kPuntingHeading,
                                         "Umber,X           4   160  48  1  0  1     4  250  -27.5    40.0",
                                     }));
  EXPECT_FALSE(page.grids[2].hasHeader);
  EXPECT_FALSE(page.grids[3].hasHeader);
}

TEST_F(SpecialStatPageTest, ReturnGridsScrollPastSevenRowsAndCutOverlongFigures) {
  for (int n = 1; n <= 8; ++n) {
    Name(n, "Returner" + std::to_string(n));
    Player(n).realSeason.kickReturns = 1;
    Player(n).realSeason.kickReturnYards = static_cast<std::int16_t>(10 + n);
  }
  // Replaces the loop's figures for player 8. Five digits do not fit the yards column, and the
  // average becomes too wide as well.
  Player(8).realSeason.kickReturns = 5;
  Player(8).realSeason.kickReturnYards = 12345;

  const StatGridBox grid = Page(kSpecialPage).grids[0];
  EXPECT_EQ(grid.rows.size(), 9u);
  EXPECT_EQ(grid.heightRows, 7);
  // Overlong figures lose their leading digits here, so the columns stay in place: 12345 shows as
  // 2345, and 12345 / 5 = 2469.0 as 469.0. The passing grid, by contrast, lets a wide figure push
  // the line right.
  EXPECT_EQ(grid.rows[1][0], "Returner8         5 2345 469.0   0  0");
  // The sums are made before cutting: 11 + ... + 17 + 12345 = 12443, shown as 2443, over 12
  // returns, and the average 1036.9 shows as 036.9.
  EXPECT_EQ(grid.totalsLine, "                12  2443 036.9   0  0");
}

TEST_F(SpecialStatPageTest, ReplaySeasonAddsLinePlayPenaltiesAndSnaps) {
  Name(1, "Pike,S");
  Name(2, "Quill,A");
  Name(3, "Rusk,M");
  Name(4, "Tully,W");
  Player(1).lineStats.sacksAllowed = 3;
  Player(2).lineStats.sacksAllowed = 5;
  Player(3).lineStats.sacksAllowed = 3;
  // A figure above the line's limit is not believed.
  Player(5).lineStats.sacksAllowed = 200;
  Player(1).lineStats.penalties = 4;
  Player(1).lineStats.penaltyYards = 35;
  Player(2).depth.offensivePlays = {812, 60};
  Player(1).depth.offensivePlays = {812, 0};
  Player(3).depth.defensivePlays = {5, 0};
  SetKicking(Player(4).replaySeason);
  // These distances are total yards over all tries and all goals: 1000 / 25 = 40.0 for Ave/A and
  // 700 / 20 = 35.0 for Ave/G.
  Player(4).depth.fieldGoalAttemptYards = {1000, 0};
  Player(4).depth.fieldGoalMadeYards = {700, 0};
  Player(1).player.offensePosition = "T";
  Player(2).player.offensePosition = "TE-WR";
  Player(3).player.defensePosition = "DE";

  const StatPage page = Page(kSpecialPage, kReplaySet);
  ASSERT_EQ(page.grids.size(), 10u);
  EXPECT_EQ(page.grids[2].rows.at(1)[0],
            "Tully,W          30  31  96.8   20  25  80.0   40.0  35.0   66.7  33.3   52    90");
  // Equal figures keep slot order, so Pike precedes Rusk at 3. Player 5's 200 is left out of the
  // rows and of the total: 3 + 5 + 3 = 11.
  EXPECT_EQ(RowTexts(page.grids[6]), (std::vector<std::string>{
                                         "Sacks Allowed",
                                         "Quill,A           5",
                                         "Pike,S            3",
                                         "Rusk,M            3",
                                     }));
  EXPECT_EQ(page.grids[6].totalsLine, "                 11");
  EXPECT_EQ(RowTexts(page.grids[4]), std::vector<std::string>{"Big Holes"});
  EXPECT_EQ(RowTexts(page.grids[7]), (std::vector<std::string>{"Penalties", "Pike,S            4-35"}));
  EXPECT_EQ(page.grids[7].totalsLine, "                  4-35");
  // Snaps show the first of the two stored counts, so Quill's 60 does not appear or break the tie.
  // Each line starts with the position, padded so that the names align.
  EXPECT_EQ(RowTexts(page.grids[8]), (std::vector<std::string>{
                                         "Snaps-Offense",
                                         "T     Pike,S           812",
                                         "TE-WR Quill,A          812",
                                     }));
  EXPECT_EQ(page.grids[8].rowPlayers, (std::vector<int>{Slot(1), Slot(2)}));
  EXPECT_EQ(RowTexts(page.grids[9]), (std::vector<std::string>{"Snaps-Defense", "DE    Rusk,M             5"}));

  // topRows is an offset counted in rows, added to the fraction in top. The grids stacked in the
  // left column leave half a row between them: 9.5 + 4 + 0.5 = 14, and 14 + 4 + 0.5 = 18.5. cap is
  // the greatest height in rows.
  struct Place {
    double left, top, topRows, width;
    int cap;
    bool header;
  };
  // The snaps grids stand right of the line-play grids at the punting
  // grid's height; grid 10 runs past the right edge, reached by scrolling.
  const std::vector<Place> places = {
      {0.005, 0.01, 0, 0.29, 7, true},    {0.305, 0.01, 0, 0.29, 7, true},    {0.005, 0.01, 9.5, 0.59, 4, false},
      {0.005, 0.01, 14, 0.50, 4, false},  {0.005, 0.01, 18.5, 0.18, 5, true}, {0.19, 0.01, 18.5, 0.18, 5, true},
      {0.375, 0.01, 18.5, 0.18, 5, true}, {0.645, 0.01, 0, 0.20, 10, true},   {0.605, 0.01, 14, 0.21, 11, false},
      {0.835, 0.01, 14, 0.21, 11, false},
  };
  for (std::size_t g = 0; g < places.size(); ++g) {
    SCOPED_TRACE(g + 1);
    const StatGridBox& grid = page.grids[g];
    EXPECT_EQ(grid.number, static_cast<int>(g) + 1);
    EXPECT_NEAR(grid.left, places[g].left, 1e-9);
    EXPECT_NEAR(grid.top, places[g].top, 1e-9);
    EXPECT_NEAR(grid.topRows, places[g].topRows, 1e-9);
    EXPECT_NEAR(grid.width, places[g].width, 1e-9);
    EXPECT_EQ(grid.hasHeader, places[g].header);
    // Height follows the content, heading included, until the cap is reached; an empty grid is
    // therefore one row high.
    EXPECT_EQ(grid.heightRows, std::min(static_cast<int>(grid.rows.size()), places[g].cap));
  }
  EXPECT_NEAR(page.grids[9].left + page.grids[9].width, 1.045, 1e-9);
}

TEST_F(SpecialStatPageTest, PagesOutsideTheListAreEmpty) {
  // Pages 0 to 3 exist, so these are the first numbers beyond each end.
  EXPECT_TRUE(Page(4).grids.empty());
  EXPECT_TRUE(Page(-1).grids.empty());
}

}  // namespace
}  // namespace fb

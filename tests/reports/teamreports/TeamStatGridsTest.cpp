// The Team Reports window's statistics grids on a fixture team whose figures
// each case sets: the lines of the offence, defence, special-teams and
// injury pages, their places and the heights they are drawn at.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/teamreports/TeamStatGrids.h"
#include "rosterscreen/StatPageFixture.h"

namespace fb {
namespace {

using test::RowTexts;

// Builds the pages from the fixture's side, on which each test first sets names and figures. Pages
// 0 to 3 are offence, defence, special teams and injuries. The real season is the default, so
// figures are set in realSeason unless a test asks for the replay season.
class TeamStatGridsTest : public test::StatPageTest {
 protected:
  StatPage Grids(int page, StatsKindCode set = StatsKindCode::RealSeason, bool inGame = false) {
    return BuildTeamStatGrids(side, side.teamNumber, set, page, inGame, false);
  }
  // Looks a grid up by its number and not by its place in the vector. The result refers into the
  // page, so the page must outlive it; tests keep the page in a variable. A missing number throws,
  // which fails the test at once.
  static const StatGridBox& Number(const StatPage& page, int number) {
    for (const StatGridBox& grid : page.grids)
      if (grid.number == number) return grid;
    throw std::out_of_range("no such grid");
  }
};

// What a page must say about one grid. The vertical place has two parts: grids standing below
// others on the special-teams page keep the same top and differ in topRows, which grows with the
// rows above them.
struct GridShape {
  int number;
  std::string heading;
  double left, top, topRows, width;
  int heightRows;
  bool teamLine;
};

// The count is compared first, so a grid too many fails even though the loop looks only for
// expected numbers. A failed ASSERT leaves this helper but not the test that called it.
void ExpectShapes(const StatPage& page, const std::vector<GridShape>& shapes) {
  ASSERT_EQ(page.grids.size(), shapes.size());
  for (const GridShape& shape : shapes) {
    // Adds the grid number to a failure message, since the checks below are the same lines for
    // each grid.
    SCOPED_TRACE(shape.number);
    const StatGridBox* grid = nullptr;
    for (const StatGridBox& g : page.grids)
      if (g.number == shape.number) grid = &g;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows.front().at(0), shape.heading);
    // Places are computed as floating-point values, so they are compared within a tiny margin and
    // not for exact equality.
    EXPECT_NEAR(grid->left, shape.left, 1e-9);
    EXPECT_NEAR(grid->top, shape.top, 1e-9);
    EXPECT_NEAR(grid->topRows, shape.topRows, 1e-9);
    EXPECT_NEAR(grid->width, shape.width, 1e-9);
    EXPECT_EQ(grid->heightRows, shape.heightRows);
    EXPECT_EQ(grid->hasHeader, shape.teamLine);
  }
}

TEST_F(TeamStatGridsTest, EmptyPagesStandAtTheirPlacesAndLeastHeights) {
  ExpectShapes(Grids(0),
               {{1, "Passing       Att Cmp    C%  Yds  Avg  Lg  Bd 25  In    I%  TD   TD%  Sk  Rate", 0.005, 0.01, 0,
                 0.67, 6, true},
                {2, "Rushing      Att  Yds  Avg 10  FD Lg TD", 0.005, 0.28, 0, 0.37, 21, true},
                {3, "Receiving     Rec Dp  Att  Yds  Avg 25  FD Lg TD", 0.385, 0.28, 0, 0.43, 21, true},
                {4, "Fumbles", 0.825, 0.28, 0, 0.16, 21, true}});
  ExpectShapes(Grids(1), {{1, "Tackles", 0.005, 0.01, 0, 0.17, 15, true},
                          {2, "Sacks", 0.19, 0.01, 0, 0.17, 15, true},
                          {3, "Stuffs", 0.375, 0.01, 0, 0.17, 15, true},
                          {4, "Interceptions No  Yds   Avg  Lg TD", 0.56, 0.01, 0, 0.32, 15, true},
                          {5, "Hurries", 0.005, 0.48, 0, 0.17, 11, true},
                          {6, "Forced Fumbles", 0.19, 0.48, 0, 0.17, 11, true},
                          {7, "Fumble Recoveries", 0.375, 0.48, 0, 0.17, 11, true},
                          {8, "Deflections", 0.56, 0.48, 0, 0.17, 11, true}});
  const std::string kicking = "Kicking      XPM XPA   XP%  FGM FGA   FG%  Ave/A Ave/G    40+   50+   Lg   Pts";
  const std::string punting = "Punting       No   Yds  Lg TB BK 20   Ret  Yds    Net   Gross";
  // The real season has no line play or snaps.
  ExpectShapes(Grids(2), {{1, "Kick Returns No   Yds   Avg  Lg TD", 0.005, 0.01, 0, 0.32, 7, true},
                          {2, "Punt Returns  No FC  Yds   Avg  Lg TD", 0.335, 0.01, 0, 0.34, 7, true},
                          {3, kicking, 0.005, 0.01, 9.5, 0.67, 4, false},
                          {4, punting, 0.005, 0.01, 14, 0.55, 5, false}});
  // The replay season adds grids 5 to 10 and leaves the first four where they were, with the same
  // headings and sizes.
  ExpectShapes(Grids(2, StatsKindCode::ReplaySeason),
               {{1, "Kick Returns No   Yds   Avg  Lg TD", 0.005, 0.01, 0, 0.32, 7, true},
                {2, "Punt Returns  No FC  Yds   Avg  Lg TD", 0.335, 0.01, 0, 0.34, 7, true},
                {3, kicking, 0.005, 0.01, 9.5, 0.67, 4, false},
                {4, punting, 0.005, 0.01, 14, 0.55, 5, false},
                {5, "Big Holes", 0.005, 0.01, 18.5, 0.16, 10, true},
                {6, "Bad Runs", 0.175, 0.01, 18.5, 0.16, 10, true},
                {7, "Sacks Allowed", 0.345, 0.01, 18.5, 0.16, 10, true},
                {8, "Penalties", 0.685, 0.01, 0, 0.18, 10, true},
                {9, "Snaps-Offense", 0.565, 0.01, 14, 0.21, 20, false},
                {10, "Snaps-Defense", 0.777, 0.01, 14, 0.21, 20, false}});

  // With nobody listed the team lines show zeros, and ratios of nothing 0.0.
  const StatPage offense = Grids(0);
  EXPECT_EQ(offense.grids[0].totalsLine,
            "                0   0   0.0    0  0.0   0   0  0   0   0.0   0   0.0   0   0.0");
  EXPECT_EQ(offense.grids[1].totalsLine, "               0    0  0.0  0   0  0  0");
  EXPECT_EQ(offense.grids[2].totalsLine, "                   0    0    0  0.0  0   0  0  0");
  EXPECT_EQ(offense.grids[3].totalsLine, "              0");
  EXPECT_EQ(Grids(1).grids[0].totalsLine, "               0");
}

TEST_F(TeamStatGridsTest, OffenceRowsCutNamesAndTheTeamLineFollowsThePlayers) {
  // The name is longer than either column: the passing grid keeps twelve characters of it, while
  // the receiving grid further down cuts "Receivername" to ten.
  Name(1, "Abcdefghijklmnop");
  // This is a reference into the fixture, so the change to passAttempts near the end is seen by
  // the next call of Grids without being set again.
  PlayerStatLine& passer = Player(1).realSeason;
  passer.passAttempts = 10;
  passer.completions = 6;
  passer.passingYards = 75;
  passer.passingTouchdowns = 1;
  passer.interceptionsThrown = 1;
  passer.longestPass = 30;
  passer.badPasses = 2;
  passer.completionsOf25Plus = 1;
  passer.timesSacked = 3;
  Name(2, "Receivername");
  PlayerStatLine& receiver = Player(2).realSeason;
  receiver.receptions = 3;
  receiver.drops = 1;
  receiver.passTargets = 5;
  receiver.receivingYards = 40;
  receiver.receivingFirstDowns = 2;
  receiver.longestReception = 20;
  receiver.receivingTouchdowns = 1;
  Name(3, "Dropper");
  // One drop and nothing else is enough for a place in the receiving grid, which makes this the
  // row without a catch.
  Player(3).realSeason.drops = 1;

  const StatPage page = Grids(0);
  // The average is per completion, 75 / 6 = 12.5, and not per attempt. The rate adds 1.5 for
  // completions, 1.125 for yards and 2 for touchdowns; the part for interceptions would be 2.375 -
  // 2.5 and is held at 0. So 4.625 / 6 * 100 gives 77.1.
  const std::string passerRow = "Abcdefghijkl   10   6  60.0   75 12.5  30   2  1   1  10.0   1  10.0   3  77.1";
  EXPECT_EQ(RowTexts(page.grids[0]),
            (std::vector<std::string>{page.grids[0].rows[0][0], passerRow}));
  EXPECT_EQ(page.grids[0].rowPlayers, std::vector<int>{Slot(1)});
  // One passer: the team's figures are his.
  EXPECT_EQ(page.grids[0].totalsLine, std::string(14, ' ') + passerRow.substr(14));
  // Heading and one passer need less than the least height, so the grid stays at 6 rows.
  EXPECT_EQ(page.grids[0].heightRows, 6);

  // No catch prints nothing under "Rec".
  EXPECT_EQ(RowTexts(page.grids[2]), (std::vector<std::string>{page.grids[2].rows[0][0],
                                                                "Receiverna      3  1    5   40 13.3  0   2 20  1",
                                                                "Dropper            1    0    0  0.0  0   0  0  0"}));

  // A thousand attempts or more leave the team line blank, not the row.
  passer.passAttempts = 1000;
  const StatPage many = Grids(0);
  EXPECT_EQ(many.grids[0].rows.size(), 2u);
  EXPECT_EQ(many.grids[0].totalsLine, std::string(14, ' '));
}

TEST_F(TeamStatGridsTest, DefenceListsEveryContributorAndTheLongestReturn) {
  Name(1, "Sacker");
  // Sacks alone also put this player on the tackles grid, with a 0, while the two men with
  // interceptions are not listed there.
  Player(1).realSeason.sacks = 2;
  Name(2, "Returner");
  // Return yards without an interception still earn a row. The average of such a row prints as
  // 0.0, since there is nothing to divide by.
  Player(2).realSeason.interceptionReturnYards = 15;
  Player(2).realSeason.longestInterceptionReturn = 15;
  Name(3, "Picker");
  PlayerStatLine& picker = Player(3).realSeason;
  picker.interceptions = 2;
  picker.interceptionReturnYards = 30;
  picker.longestInterceptionReturn = 25;
  picker.interceptionReturnTouchdowns = 1;

  const StatPage page = Grids(1);
  EXPECT_EQ(RowTexts(Number(page, 1)), (std::vector<std::string>{"Tackles", "Sacker         0"}));
  EXPECT_EQ(Number(page, 1).totalsLine, "               0");
  EXPECT_EQ(RowTexts(Number(page, 2)), (std::vector<std::string>{"Sacks", "Sacker         2"}));
  EXPECT_EQ(Number(page, 2).totalsLine, "               2");
  // The order is by interceptions and not by slot, so Picker with two stands before Returner with
  // none.
  EXPECT_EQ(RowTexts(Number(page, 4)),
            (std::vector<std::string>{"Interceptions No  Yds   Avg  Lg TD", "Picker         2   30  15.0  25  1",
                                      "Returner       0   15   0.0  15  0"}));
  // The longest of the returns, not their sum.
  EXPECT_EQ(Number(page, 4).totalsLine, "               2   45  22.5  25  1");
}

TEST_F(TeamStatGridsTest, SpecialTeamsRowsAndTheReplaySeasonsLinePlay) {
  Name(1, "Punter");
  PlayerStatLine& punter = Player(1).realSeason;
  punter.punts = 3;
  punter.puntingYards = 120;
  punter.longestPunt = 50;
  // A touchback costs 20 yards in the net average: 120 yards less 30 returned and 20 for the
  // touchback leave 70, and 70 / 3 gives 23.3. The gross average is 120 / 3 = 40.0.
  punter.puntTouchbacks = 1;
  punter.puntsReturned = 2;
  punter.puntReturnYardsAllowed = 30;
  Name(2, "Kicker");
  PlayerStatLine& kicker = Player(2).realSeason;
  kicker.extraPointsMade = 3;
  kicker.extraPointsAttempted = 3;
  // A field goal counts three and an extra point one, so 3 + 3 * 1 makes the 6 points at the end
  // of the row.
  kicker.fieldGoalsMade = 1;
  kicker.fieldGoalsAttempted = 2;
  kicker.fieldGoalsMade40Plus = 1;
  kicker.fieldGoalsAttempted40Plus = 2;
  kicker.longestFieldGoal = 45;
  // A distance is set on purpose, so that the 0.0 under "Ave/A" shows the real season leaving it
  // out and not merely finding none.
  Player(2).depth.fieldGoalAttemptYards[kSeasonElement] = 75;

  const StatPage real = Grids(2);
  // Slot order; the real season has no kick distances.
  const std::vector<std::string> kicking = {
      Number(real, 3).rows[0][0], "Kicker         3   3 100.0    1   2  50.0   0.0   0.0   50.0   0.0   45     6"};
  const std::vector<std::string> punting = {Number(real, 4).rows[0][0],
                                            "Punter         3   120  50  1  0  0     2   30   23.3    40.0"};
  EXPECT_EQ(RowTexts(Number(real, 3)), kicking);
  EXPECT_EQ(RowTexts(Number(real, 4)), punting);

  Name(3, "Flagged");
  // Penalties and blocking figures are kept in lineStats, apart from the real season's line, and
  // appear only when the page is built for the replay season.
  Player(3).lineStats.penalties = 3;
  Player(3).lineStats.penaltyYards = 25;
  Name(4, "Opener");
  Name(5, "Other");
  Player(4).lineStats.bigHoles = 7;
  Player(5).lineStats.bigHoles = 7;
  Player(1).lineStats.bigHoles = 2;
  const StatPage replay = Grids(2, StatsKindCode::ReplaySeason);
  EXPECT_EQ(RowTexts(Number(replay, 8)), (std::vector<std::string>{"Penalties", "Flagged      3-25"}));
  EXPECT_EQ(Number(replay, 8).totalsLine, "              3-25");
  // Equal figures keep slot order; a blocker with none is not listed.
  EXPECT_EQ(Number(replay, 5).rowPlayers, (std::vector<int>{Slot(4), Slot(5), Slot(1)}));
  // The team line adds all blockers: 7 + 7 + 2 = 16.
  EXPECT_EQ(Number(replay, 5).totalsLine, "                 16");
  // No snaps were set for anyone, so the grid stays on the page with its heading alone.
  EXPECT_EQ(RowTexts(Number(replay, 9)), std::vector<std::string>{"Snaps-Offense"});
}

TEST_F(TeamStatGridsTest, InjuriesClearNothingAndAnROutsideAGameReadsOnePlay) {
  Player(1).player.injuryGames = 1;
  // With this status and inGame left false, the single game of injury is shown as "1 Play" instead
  // of as a game.
  Player(1).depth.injuryStatus = "R";
  side.playsOut[Slot(2)] = 2;
  Player(3).player.status = kInactiveListMark;

  const StatPage page = Grids(3);
  ASSERT_EQ(page.grids.size(), 1u);
  const StatGridBox& grid = page.grids[0];
  EXPECT_EQ(grid.rows.front(), (std::vector<std::string>{"", "Injuries", ""}));
  EXPECT_EQ(grid.heightRows, 25);
  EXPECT_FALSE(grid.hasHeader);
  // One heading and one row for each of the three players; the others on the side are fit and
  // active and so are not listed.
  ASSERT_EQ(grid.rows.size(), 4u);
  // Plays out first, then games out, then the inactive list.
  EXPECT_EQ(grid.rows[1][1], PadCut(Player(2).player.fullName, 20));
  EXPECT_EQ(grid.rows[2][1], PadCut(Player(1).player.fullName, 20));
  EXPECT_EQ(grid.rows[2][2], "1 Play");
  EXPECT_EQ(grid.rows[3][2], "Inactive");
  // The window shows; only the roster screen clears what a game left.
  EXPECT_EQ(side.playsOut[Slot(2)], 2);
}

}  // namespace
}  // namespace fb

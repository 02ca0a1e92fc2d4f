/*
 * Checks the text and player slots that BuildDepthGrid puts into a depth grid. A table of cases
 * pins the figure printed behind a name for several grid kinds and tabs, and a separate test
 * covers column widths, headings, colours, rank order and who is left out. Both start from a
 * LineupScreenSide with cleared depth charts, write depth numbers straight into its player blocks
 * and then build the grid, so a player shows up just where the test ranked him.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "roster/DepthChart.h"
#include "rosterscreen/DepthGrids.h"
#include "rosterscreen/LineupScreenSide.h"

namespace fb {
namespace {

using test::LineupScreenSide;

constexpr int kGridWidth = 3300;

// The row text of a player whose name is exactly 17 characters long, so the
// figure stands right after one blank.
constexpr std::string_view kName = "Quartermaine,Jo X";

// setUp gets the block after its name is set and its real season emptied, so a case fills in just
// the numbers its figure needs. The figure includes its padding blanks, because the row is
// compared as a whole string: "  7" is a 7 set right in three places.
struct FigureCase {
  const char* name;
  DepthGridKind kind;
  int tab;
  std::function<void(PlayerBlock&)> setUp;
  std::string figure;
};

class DepthGridFigureTest : public testing::TestWithParam<FigureCase> {};

TEST_P(DepthGridFigureTest, ShowsTheFigureAfterTheName) {
  const FigureCase& c = GetParam();
  LineupScreenSide screen;
  // One quarterback serves for line, skill and defence tabs alike. The grid lists by depth number,
  // so his position need not match the tab.
  const int p = screen.Find("QB");
  ASSERT_NE(p, 0);
  PlayerBlock& block = screen.Block(p);
  ClearDepthCharts(screen.Side());
  block.player.fullName = std::string(kName);
  block.realSeason = {};
  // Has to follow the emptying of realSeason, which would otherwise wipe the totals a case sets.
  c.setUp(block);
  DepthNumber(block, *DepthChartOfTab(c.kind, c.tab)) = kFirstRankDepth;

  const TextGrid grid = BuildDepthGrid(screen.context, c.kind, c.tab, kGridWidth);
  EXPECT_EQ(grid.rows[0][1], std::string(kName) + " " + c.figure);
  EXPECT_EQ(grid.rowSlots[0], p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthGridFigureTest,
    testing::Values(FigureCase{"GuardMeanWithHalf", DepthGridKind::Line, 0,
                               [](PlayerBlock& b) {
                                 // (7 + 8) / 2 = 7.5, which fills the three places without
                                 // padding.
                                 b.ratings.runBlockRating = 7;
                                 b.ratings.passBlockRating = 8;
                               },
                               "7.5"},
                    FigureCase{"TackleMeanWithoutPoint", DepthGridKind::Line, 2,
                               [](PlayerBlock& b) {
                                 b.ratings.runBlockRating = 7;
                                 b.ratings.passBlockRating = 7;
                               },
                               "  7"},
                    FigureCase{"CenterAboveTen", DepthGridKind::Line, 1,
                               [](PlayerBlock& b) {
                                 // (12 + 11) / 2 = 11.5, and a mean that high is shown as 10+
                                 // instead of a number.
                                 b.ratings.runBlockRating = 12;
                                 b.ratings.passBlockRating = 11;
                               },
                               "10+"},
                    FigureCase{"QuarterbackWithoutPasses", DepthGridKind::Skill, 0, [](PlayerBlock&) {}, "   0.0"},
                    // The replay season the screen may show does not count.
                    FigureCase{"QuarterbackFromTheRealSeason", DepthGridKind::Skill, 0,
                               [](PlayerBlock& b) {
                                 // The passer rating: completions give (0.60 - 0.3) * 5 = 1.5,
                                 // yards (8.0 - 3) * 0.25 = 1.25, touchdowns 0.05 * 20 = 1.0 and
                                 // interceptions 2.375 - 0.02 * 25 = 1.875. The sum 5.625 / 6 *
                                 // 100 is 93.75, shown as 93.8.
                                 b.realSeason.passAttempts = 100;
                                 b.realSeason.completions = 60;
                                 b.realSeason.passingYards = 800;
                                 b.realSeason.passingTouchdowns = 5;
                                 b.realSeason.interceptionsThrown = 2;
                                 b.replaySeason = {};
                               },
                               "  93.8"},
                    FigureCase{"BackWithoutCarries", DepthGridKind::Skill, 2, [](PlayerBlock&) {}, "  0.0"},
                    FigureCase{"BackPerCarry", DepthGridKind::Skill, 1,
                               [](PlayerBlock& b) {
                                 b.realSeason.rushingAttempts = 10;
                                 b.realSeason.rushingYards = 45;
                               },
                               "  4.5"},
                    FigureCase{"ReceiverCatchRatingAboveTen", DepthGridKind::Skill, 3,
                               [](PlayerBlock& b) {
                                 // Two figures share the row: the rating in four places, capped to
                                 // 10+, then 125 / 10 = 12.5 yards a catch in six.
                                 b.ratings.receivingRating = 12;
                                 b.realSeason.receptions = 10;
                                 b.realSeason.receivingYards = 125;
                               },
                               " 10+  12.5"},
                    FigureCase{"TightEndWithoutCatches", DepthGridKind::Skill, 4,
                               [](PlayerBlock& b) { b.ratings.receivingRating = 4; }, "   4   0.0"},
                    FigureCase{"DefenderTotalRating", DepthGridKind::Defense, 4,
                               [](PlayerBlock& b) { b.ratings.totalDefenseRating = 9; }, "  9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DepthGridTest, RanksTitleAndPlacesByDepthNumber) {
  LineupScreenSide screen;
  PlaySide& side = screen.Side();
  ClearDepthCharts(side);
  side.misc.primaryColor = 0x00FFFF;
  side.misc.secondaryColor = 0x800000;

  const TextGrid empty = BuildDepthGrid(screen.context, DepthGridKind::Defense, 5, kGridWidth);
  ASSERT_EQ(empty.columns.size(), 6u);
  EXPECT_EQ(empty.columns[0].width, 350);
  // The second column is the grid width less the first: 3300 - 350 = 2950.
  EXPECT_EQ(empty.columns[1].width, kGridWidth - 350);
  EXPECT_EQ(empty.columns[1].heading, "Safety");
  EXPECT_EQ(empty.fixedForeColor, 0x00FFFF);
  EXPECT_EQ(empty.fixedBackColor, 0x800000);
  ASSERT_EQ(empty.rows.size(), 10u);
  for (int rank = 1; rank <= 10; ++rank) {
    const auto& row = empty.rows[static_cast<std::size_t>(rank - 1)];
    EXPECT_EQ(row[0], std::to_string(rank));
    EXPECT_EQ(row[1], "");
  }

  const int first = screen.Find("WR");
  // The last argument resumes the search behind the given slot, so the receivers come in rising
  // slot order, which the tie below depends on.
  const int second = screen.Find("WR", false, first);
  const int third = screen.Find("WR", false, second);
  ASSERT_NE(third, 0);
  side.players[first].player.fullName = "Longerthanseventeen,Name";
  // Depth numbers run against the ranks: 10 is rank 1 in row 0, and 1 is rank 10 in row 9.
  DepthNumber(side.players[first], DepthChart::WR) = 10;
  DepthNumber(side.players[second], DepthChart::WR) = 1;
  // Two players at one depth: the later slot is the one shown.
  DepthNumber(side.players[third], DepthChart::WR) = 1;
  // A player who has left the team keeps his depth but is not listed.
  const int departed = screen.Find("WR", false, third);
  ASSERT_NE(departed, 0);
  side.players[departed].player.teamNumber = static_cast<std::uint8_t>(side.teamNumber + 1);
  DepthNumber(side.players[departed], DepthChart::WR) = 5;

  const TextGrid grid = BuildDepthGrid(screen.context, DepthGridKind::Skill, 3, kGridWidth);
  EXPECT_EQ(grid.columns[1].heading, "Wide Receiver");
  // The name is cut to 17 characters and followed by one blank, which keeps the figures aligned.
  EXPECT_EQ(grid.rows[0][1].substr(0, 18), "Longerthansevente ");
  EXPECT_EQ(grid.rowSlots[0], first);
  EXPECT_EQ(grid.rowSlots[9], third);
  // The departed player's depth 5 would put him in row 10 - 5 = 5, so that row must stay blank.
  EXPECT_EQ(grid.rows[5][1], "");
  EXPECT_EQ(grid.rowSlots[5], 0);

  // A tab the grid does not have names nothing and places nobody.
  const TextGrid unknown = BuildDepthGrid(screen.context, DepthGridKind::Skill, 5, kGridWidth);
  EXPECT_EQ(unknown.columns[1].heading, "");
  EXPECT_EQ(unknown.rows[0][1], "");
}

}  // namespace
}  // namespace fb

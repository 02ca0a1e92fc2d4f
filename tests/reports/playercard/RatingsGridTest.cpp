#include <gtest/gtest.h>

#include <string>

#include "reports/playercard/RatingsCardFixture.h"
#include "reports/playercard/RatingsGrid.h"
#include "reports/playercard/RatingsGridText.h"

namespace fb {
namespace {

using test::RatingsCardFixture;

constexpr int kGridWidth = 2500;

// The value cell of grid row `row` (1..29).
std::string Value(const RatingsGridView& view, int row) {
  return view.grid.rows.at(static_cast<std::size_t>(row - 1))[1];
}
std::string Label(const RatingsGridView& view, int row) {
  return view.grid.rows.at(static_cast<std::size_t>(row - 1))[0];
}

std::string Hyphens() { return NoBasisText(); }
std::string Spaced(const std::string& text) { return " " + text; }

TEST(RatingsGridTest, LaysOutLabelsSeparatorsAndRowHeights) {
  RatingsCardFixture f;
  PlayerCardContext context = f.Context("Marsh");
  const RatingsGridView view = BuildRatingsGrid(context, kGridWidth);

  ASSERT_EQ(view.grid.rows.size(), 29u);
  EXPECT_EQ(view.grid.columns[0].width, 1700);
  EXPECT_EQ(view.grid.columns[1].width, 700);
  EXPECT_EQ(Label(view, 1), " Run Block");
  EXPECT_EQ(Label(view, 7), " Double Covered");
  EXPECT_EQ(Label(view, 24), " Opp Kick Return Adj");
  EXPECT_EQ(Label(view, 29), " Penalties");
  for (const int row : {3, 8, 14, 17, 22, 25}) {
    EXPECT_EQ(Label(view, row), Hyphens()) << row;
    EXPECT_EQ(Value(view, row), Spaced(Hyphens())) << row;
    EXPECT_EQ(view.rowHeights.at(static_cast<std::size_t>(row)), 0.25);
  }
  EXPECT_EQ(view.rowHeights.at(0), 0.25);
  EXPECT_EQ(view.rowHeights.at(1), 1.0);
  // 23 full rows, 7 quarter rows and two more rows below.
  EXPECT_DOUBLE_EQ(RatingsGridHeightInRows(view), 26.75);
  EXPECT_EQ(view.grid.fixedForeColor, test::kFixtureTextColor);
  EXPECT_EQ(view.backColor, test::kFixtureBackColor);
}

TEST(RatingsGridTest, ShowsEachGroupOnlyForPlayersItDescribes) {
  RatingsCardFixture f;
  // A quarterback without blocking ratings, who throws but is no defender.
  PlayerCardContext qb = f.Context("Archer");
  RatingsGridView view = BuildRatingsGrid(qb, kGridWidth);
  EXPECT_EQ(Value(view, 1), " ");
  EXPECT_EQ(Value(view, 2), " ");
  EXPECT_EQ(Value(view, 4), " ");  // no catches, no catch rating
  EXPECT_EQ(Value(view, 15), "  0");
  EXPECT_EQ(Value(view, 18), " ");
  EXPECT_EQ(Value(view, 9), " Balanced");

  // One blocking rating is enough to show both.
  f.side.players[qb.slot].ratings.passBlockRating = 1;
  view = BuildRatingsGrid(qb, kGridWidth);
  EXPECT_EQ(Value(view, 1), "  0");
  EXPECT_EQ(Value(view, 2), "  1");

  // A defensive end: no back's rows, no quarterback rows, his four ratings,
  // and a run-defence rating above 10 as "10+".
  f.side.players[f.Context("Abbot").slot].ratings.runDefenseRating = 12;
  PlayerCardContext end = f.Context("Abbot");
  view = BuildRatingsGrid(end, kGridWidth);
  EXPECT_EQ(Value(view, 9), " ");
  EXPECT_EQ(Value(view, 10), " ");
  EXPECT_EQ(Value(view, 15), " ");
  EXPECT_EQ(Value(view, 18), " 10+");
  EXPECT_EQ(Value(view, 20), "  9");
  EXPECT_EQ(Value(view, 17), Spaced(Hyphens()));
  EXPECT_EQ(Value(view, 27), "  6");
  EXPECT_EQ(Value(view, 28), " Average");
  EXPECT_EQ(Value(view, 29), " Average");
}

TEST(RatingsGridTest, KickoffRowsBelongToKickersAndLongKickers) {
  RatingsCardFixture f;
  struct Case {
    const char* special;
    int kickoff;
    const char* shown;
  };
  const Case cases[] = {
      {"P", 40, "  40"}, {"K-P", 40, "  40"}, {"ALL", 40, "  40"}, {"", 40, " "},  // a kick of 40 is no specialist's
      {"", 56, "  56"},                                                            // but above 55 anyone's
      {"K", 0, " "},
  };
  const int slot = f.Context("Ingle").slot;
  for (const Case& c : cases) {
    PlayerRecord& p = f.side.players[slot].player;
    p.specialTeamsPosition = c.special;
    p.kickoffAverage = static_cast<std::uint8_t>(c.kickoff);
    p.kickoffReturnAdjustment = -3;
    PlayerCardContext context = f.Context(slot);
    const RatingsGridView view = BuildRatingsGrid(context, kGridWidth);
    EXPECT_EQ(Value(view, 23), c.shown) << c.special << " " << c.kickoff;
    EXPECT_EQ(Value(view, 24), std::string(c.shown) == " " ? " " : " -3") << c.special;
  }
}

TEST(RatingsGridTest, WordsAndFiguresOfBacksAndReceivers) {
  RatingsCardFixture f;
  const int slot = f.Context("Dunmore").slot;
  PlayerBlock& back = f.side.players[slot];
  back.player.rushingStyle = "I";
  back.player.penaltyTendency = "-";
  back.depth.durabilityQualifier = 'e';
  // 12 carries a game in 1985 cost a keyed back a little over a yard; a
  // workload that heavy earns a workhorse bonus.
  back.realSeason.rushingAttempts = 192;
  f.Refigure();
  PlayerCardContext context = f.Context(slot);
  RatingsGridView view = BuildRatingsGrid(context, kGridWidth);
  EXPECT_NEAR(f.side.lossFactors.KeyedRunLoss[slot], -1.217, 0.01);
  EXPECT_EQ(Value(view, 9), " Inside");
  EXPECT_EQ(Value(view, 10), "  4");
  EXPECT_EQ(Value(view, 12), " -1.2");
  EXPECT_EQ(Value(view, 13), " +.2");
  EXPECT_EQ(Value(view, 7), Spaced(std::to_string(f.side.lossFactors.DoubleCoverageLoss[slot]) + "%"));
  EXPECT_EQ(Value(view, 28), " +Strong");
  EXPECT_EQ(Value(view, 29), " -More");

  // Five carries a game: the keyed loss is held at -2.5 and no workload
  // bonus shows.
  back.realSeason.rushingAttempts = 80;
  f.Refigure();
  view = BuildRatingsGrid(context, kGridWidth);
  EXPECT_EQ(Value(view, 12), " -2.5");
  EXPECT_EQ(Value(view, 13), " ");

  // A half-yard loss reads without its whole digit.
  f.side.lossFactors.KeyedRunLoss[slot] = -0.5;
  view = BuildRatingsGrid(context, kGridWidth);
  EXPECT_EQ(Value(view, 12), " -.5");
}

TEST(RatingsGridTest, CoverageRowFollowsTheLeagueOption) {
  RatingsCardFixture f;
  PlayerCardContext context = f.Context("Odom");
  EXPECT_EQ(Value(BuildRatingsGrid(context, kGridWidth), 26), " ");
  f.league.rules.SpecialTeamsCoverage = 1;
  EXPECT_EQ(Value(BuildRatingsGrid(context, kGridWidth), 26), " ST-3");
}

PlayerBlock OutsideReceiver(const char* position, int receptions, int yards, int longest, int touchdowns) {
  PlayerBlock block = test::MakeFixturePlayer(test::kFixtureRoster[7], 0, 80);
  block.player.offensePosition = position;
  block.realSeason.receptions = static_cast<std::uint8_t>(receptions);
  block.realSeason.receivingYards = static_cast<std::int16_t>(yards);
  block.realSeason.longestReception = static_cast<std::int16_t>(longest);
  block.realSeason.receivingTouchdowns = static_cast<std::uint8_t>(touchdowns);
  return block;
}

TEST(RatingsGridTest, GradesTheRoutesOfAPlayerFromOutside) {
  RatingsCardFixture f;
  f.program.eraTables.yardsPerCompletion.At(1, test::kFixtureSeason) = 11.0;
  struct Case {
    const char* position;
    int receptions;
    int yards;
    int longest;
    int touchdowns;
    int grade;
  };
  const Case cases[] = {
      // r about 0.76: grade 1, raised to 2 as a receiver.
      {"WR", 12, 100, 20, 0, 2},
      // r 1.25 with 45 catches and a long of 60: grade 4 stays.
      {"RB", 45, 619, 60, 2, 4},
      // The same back with fewer than 40 catches is held at 3.
      {"RB", 39, 536, 60, 2, 3},
      // Deep and scoring: grade 5, but only with a long of 50 or more.
      {"WR", 40, 660, 70, 6, 5},
      {"WR", 40, 660, 45, 6, 4},
      // A receiver's long catch lifts a short grade to 3.
      {"WR", 20, 180, 30, 0, 3},
      // Too few catches for a back to rate above 1.
      {"RB", 4, 80, 30, 0, 1},
  };
  for (const Case& c : cases) {
    PlayerCardContext context =
        f.OutsideContext(OutsideReceiver(c.position, c.receptions, c.yards, c.longest, c.touchdowns));
    const RatingsGridView view = BuildRatingsGrid(context, kGridWidth);
    EXPECT_EQ(f.outside.lossFactors.RouteDepthClass[1], c.grade) << c.position << " " << c.receptions;
    EXPECT_EQ(Value(view, 6), Spaced(std::string(RouteDepthCode(c.grade)))) << c.position << " " << c.receptions;
    // A player of no team: white on black.
    EXPECT_EQ(view.grid.fixedForeColor, 0xFFFFFF);
    EXPECT_EQ(view.grid.fixedBackColor, 0);
    EXPECT_EQ(view.backColor, 0);
  }
  EXPECT_EQ(RouteDepthCode(2), "SM");
  EXPECT_EQ(RouteDepthCode(4), "SMLB");
}

}  // namespace
}  // namespace fb

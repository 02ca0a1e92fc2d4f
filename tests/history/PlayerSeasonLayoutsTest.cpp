/*
 * Checks the column layouts of the player season reports: their headings, their key column, which
 * seasons they list and what text their cells hold. Show looks a layout up by code, asks it
 * whether the season is listed and lets it append its cells behind four empty ones, so a row index
 * equals the grid column. The parameterized test runs a table of CellCase values through Show, and
 * each case fills a blank season with just the figures its cells depend on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "history/EncyclopediaSearch.h"
#include "history/PlayerSeasonLayouts.h"

namespace fb {
namespace {

struct PlayerSeasonLayoutsTestSeason {
  PlayerRecord player;
  PlayerStatLine line;
  PlayerRatingsRecord ratings;
};

// The cells of grid columns 4 on, with the listing condition, of one season.
struct Listed {
  bool listed = false;
  std::vector<std::string> row;  // indexed by grid column; columns 0..3 empty
};

Listed Show(std::string_view code, const PlayerSeasonLayoutsTestSeason& s) {
  const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(code);
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value; the early return below covers the null pointer.
  EXPECT_NE(layout, nullptr) << code;
  Listed out;
  if (!layout) return out;
  const PlayerSeasonFigures figures{s.player, s.line, s.ratings};
  // The condition and the cells are independent: the cells are appended even for a season that
  // isn't listed.
  out.listed = layout->listed(figures);
  out.row.resize(4);
  AppendPlayerSeasonCells(*layout, figures, out.row);
  return out;
}

TEST(PlayerSeasonLayouts, EveryReportHasItsColumnsAndAKeyInsideThem) {
  struct Shape {
    std::string_view code;
    int columns;
    std::string_view keyHeader;
  };
  // Kept in the order of kEncyclopediaPlayerReports, since the loop compares the two by index.
  const std::vector<Shape> shapes = {
      {"RUSHING", 9, "  Yds"},
      {"RECEIVING", 10, " Rec"},
      {"PASSING", 16, "  Rate"},
      {"RUSHING & RECEIVING", 16, "   Tot"},
      {"PUNT RETURNS", 10, "  Avg"},
      {"KICK RETURNS", 9, "  Avg"},
      {"PUNTING", 14, "  Net"},
      {"KICKING", 18, " Pts"},
      {"INTERCEPTIONS", 9, " Int"},
      {"SCORING", 16, "  Pts"},
      {"DEFENSIVE STATISTICS", 13, " Tkl"},
      {"DEFENSIVE RATING", 8, " Tot"},
      {"BLOCKING RATING", 7, "  Tot"},
  };
  ASSERT_EQ(PlayerSeasonLayouts().size(), shapes.size());
  ASSERT_EQ(kEncyclopediaPlayerReports.size(), shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& shape = shapes[i];
    SCOPED_TRACE(shape.code);
    const std::vector<std::string> headers = PlayerReportHeaders(shape.code);
    // The headers start at column 4, so RUSHING with 9 columns has 5 of them.
    EXPECT_EQ(static_cast<int>(headers.size()) + 4, shape.columns);
    const PlayerSeasonLayout* layout = FindPlayerSeasonLayout(shape.code);
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->keyColumn, 4);
    ASSERT_LT(layout->keyColumn, shape.columns);
    EXPECT_EQ(headers[static_cast<std::size_t>(layout->keyColumn - 4)], shape.keyHeader);
    // The list entry in capitals is the code.
    std::string upper(kEncyclopediaPlayerReports[i]);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper, shape.code);
  }
  EXPECT_TRUE(PlayerReportHeaders("GENERAL").empty());
  // The lookup is case-sensitive; callers must pass the code in capitals.
  EXPECT_EQ(FindPlayerSeasonLayout("Rushing"), nullptr);
}

struct CellCase {
  // Becomes part of the gtest name, so it must be unique in the table and hold no blanks or
  // punctuation.
  std::string name;
  std::string_view code;
  std::function<void(PlayerSeasonLayoutsTestSeason&)> make;
  bool listed;
  // Only the columns named here are compared; the rest of the row goes unchecked.
  std::vector<std::pair<int, std::string>> cells;  // grid column, text
};

// gtest finds this by argument lookup and prints the name in failures instead of the raw bytes of
// the struct.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class PlayerSeasonCells : public testing::TestWithParam<CellCase> {};

TEST_P(PlayerSeasonCells, ListsAndWritesTheSeason) {
  const CellCase& c = GetParam();
  // A new season for each case, so figures the case doesn't set stay at the record defaults.
  PlayerSeasonLayoutsTestSeason season;
  c.make(season);
  const Listed shown = Show(c.code, season);
  EXPECT_EQ(shown.listed, c.listed);
  for (const auto& [column, text] : c.cells) {
    // Fatal, so a row that is too short ends the case before the index below is used.
    ASSERT_LT(static_cast<std::size_t>(column), shown.row.size());
    EXPECT_EQ(shown.row[static_cast<std::size_t>(column)], text) << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PlayerSeasonCells,
    testing::Values(
        // Every part of the rating at its cap.
        CellCase{"PerfectPasser",
                 "PASSING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 16 of 20 is 80.0 percent, and 300 yards make 15.0 an attempt and 18.75, shown
                   // as 18.8, a completion. All four rating parts stop at 2.375, and 9.5 / 6 * 100
                   // is 158.3.
                   s.line.passAttempts = 20;
                   s.line.completions = 16;
                   s.line.passingYards = 300;
                   s.line.passingTouchdowns = 4;
                 },
                 true,
                 {{4, "20"}, {6, "80.0"}, {8, "15.0"}, {9, "18.8"}, {11, "20.0"}, {13, "0.0"}, {15, "158.3"}}},
        CellCase{"PasserWithoutACompletion",
                 "PASSING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // One interception in ten attempts takes its part to 2.375 - 2.5, and the other
                   // parts are no higher than zero, so all are held at 0 and the rating is 0.0.
                   s.line.passAttempts = 10;
                   s.line.interceptionsThrown = 1;
                 },
                 true,
                 {{6, "0.0"}, {8, "0.0"}, {9, "0.0"}, {13, "10.0"}, {15, "0.0"}}},
        // A damaged line: completions without attempts never divide by zero.
        CellCase{"CompletionsWithoutAttempts",
                 "PASSING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // The per-attempt cells fall back to 0.0, while yards a completion still works
                   // out as 40 / 3 = 13.3.
                   s.line.passAttempts = -2;
                   s.line.completions = 3;
                   s.line.passingYards = 40;
                 },
                 true,
                 {{6, "0.0"}, {8, "0.0"}, {9, "13.3"}, {15, "0.0"}}},
        CellCase{"NoPassesNotListed", "PASSING", [](PlayerSeasonLayoutsTestSeason&) {}, false, {}},
        CellCase{"RunnerWithLossAndAverage",
                 "RUSHING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   s.line.rushingAttempts = 4;
                   s.line.rushingYards = -6;
                   s.line.longestRun = 3;
                 },
                 true,
                 {{4, "4"}, {5, "-6"}, {6, "-1.5"}, {7, "3"}}},
        CellCase{"RushingAndReceivingTotal",
                 "RUSHING & RECEIVING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 62 / 5 gives 12.4 a catch and 62 - 2 the total of 60; with no carries the
                   // rushing average is 0.0.
                   s.line.receptions = 5;
                   s.line.receivingYards = 62;
                   s.line.rushingYards = -2;
                 },
                 true,
                 {{6, "0.0"}, {12, "12.4"}, {15, "60"}}},
        CellCase{"PunterNetAverage",
                 "PUNTING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // Net yards take off the returns and 20 for each touchback: 1600 - 200 - 80 =
                   // 1320, over 40 punts 33.0.
                   s.line.punts = 40;
                   s.line.puntingYards = 1600;
                   s.line.puntReturnYardsAllowed = 200;
                   s.line.puntTouchbacks = 4;
                 },
                 true,
                 {{4, "40"}, {7, "40.0"}, {8, "4"}, {12, "200"}, {13, "33.0"}}},
        CellCase{"KickerWithOnlyExtraPoints",
                 "KICKING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 2 of 3 is 66.7 percent; the field goal percentages have nothing to divide by
                   // and read 0.0.
                   s.line.extraPointsAttempted = 3;
                   s.line.extraPointsMade = 2;
                 },
                 true,
                 {{4, "2"}, {7, "0.0"}, {10, "66.7"}, {14, "0.0"}, {17, "0.0"}}},
        CellCase{"KickerPoints",
                 "KICKING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // Six field goals at 3 points and 20 extra points make 38.
                   s.line.fieldGoalsAttempted = 8;
                   s.line.fieldGoalsMade = 6;
                   s.line.extraPointsMade = 20;
                   s.line.fieldGoalsAttempted50Plus = 2;
                   s.line.fieldGoalsMade50Plus = 1;
                 },
                 true,
                 {{4, "38"}, {7, "75.0"}, {15, "2"}, {16, "1"}, {17, "50.0"}}},
        CellCase{"SafetyAloneScoresNoPoints",
                 "SCORING",
                 [](PlayerSeasonLayoutsTestSeason& s) { s.line.safeties = 1; },
                 true,
                 {{4, "0"}, {15, "1"}}},
        CellCase{"ScorerPoints",
                 "SCORING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 2 + 1 + 1 touchdowns make 24 points and the conversion 2, so 26; the safety
                   // adds none in this report.
                   s.line.rushingTouchdowns = 2;
                   s.line.kickReturnTouchdowns = 1;
                   s.line.fumbleReturnTouchdowns = 1;
                   s.line.twoPointConversions = 1;
                   s.line.safeties = 1;
                 },
                 true,
                 {{4, "26"}, {7, "1"}, {8, "4"}, {13, "1"}, {14, "1"}}},
        CellCase{"ReturnerAverages",
                 "PUNT RETURNS",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 25 / 3 is 8.3: fair catches have their own column and stay out of the
                   // average.
                   s.line.puntReturns = 3;
                   s.line.puntReturnYards = 25;
                   s.line.fairCatches = 2;
                 },
                 true,
                 {{4, "3"}, {5, "2"}, {7, "8.3"}}},
        CellCase{"InterceptionReturns",
                 "INTERCEPTIONS",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   s.line.interceptions = 4;
                   s.line.interceptionReturnYards = 90;
                 },
                 true,
                 {{4, "4"}, {6, "22.5"}}},
        CellCase{"OffensivePlayerRecoveringAFumble",
                 "DEFENSIVE STATISTICS",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // The same recovery lists a linebacker in the next case; here the missing
                   // defensive position keeps the season out.
                   s.player.offensePosition = "RB";
                   s.line.fumblesRecovered = 1;
                 },
                 false,
                 {}},
        CellCase{"LinebackerRecoveringAFumble",
                 "DEFENSIVE STATISTICS",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   s.player.defensePosition = "LB";
                   s.line.fumblesRecovered = 1;
                 },
                 true,
                 {{4, "0"}, {12, "1"}}},
        CellCase{"DefensiveRatingsAboveTen",
                 "DEFENSIVE RATING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // 10 + 1 + 3 is 14, and a value above ten is written 10+, while the run rating
                   // of exactly ten stays 10.
                   s.player.defensePosition = "DE";
                   s.ratings.runDefenseRating = 10;
                   s.ratings.passRushRating = 3;
                   s.ratings.passDefenseRating = 1;
                 },
                 true,
                 {{4, "10+"}, {5, "10"}, {6, "1"}, {7, "3"}}},
        CellCase{"DefensiveRatingNeedsADefensivePosition",
                 "DEFENSIVE RATING",
                 [](PlayerSeasonLayoutsTestSeason& s) { s.player.offensePosition = "QB"; },
                 false,
                 {}},
        CellCase{"BlockingHalfPoint",
                 "BLOCKING RATING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   s.player.offensePosition = "OT";
                   s.ratings.runBlockRating = 7;
                   s.ratings.passBlockRating = 6;
                 },
                 true,
                 {{4, "6.5"}, {5, "7"}, {6, "6"}}},
        CellCase{"BlockingAboveTen",
                 "BLOCKING RATING",
                 [](PlayerSeasonLayoutsTestSeason& s) {
                   // The average is (12 + 10) / 2 = 11, so it also reads 10+.
                   s.player.offensePosition = "C";
                   s.ratings.runBlockRating = 12;
                   s.ratings.passBlockRating = 10;
                 },
                 true,
                 {{4, "10+"}, {5, "10+"}, {6, "10"}}}),
    [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fb

/*
 * Checks the estimated results by kind of run and pass, the captions beside them and the warning
 * about predictable routes. Each test takes a player's slot from the fixture by name, overwrites
 * his season figures and rebuilds the whole view, because a view is a finished set of texts that
 * does not follow later edits. Rushing starts from the player's real average, passing from his
 * real percentages, and receiving from the era's percentages adjusted by his catch rating. Where
 * the real season gives no basis, every figure in the grid, the Real row included, becomes
 * NoBasisText().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/playercard/PlayResultEstimates.h"
#include "reports/playercard/RatingsCardFixture.h"
#include "reports/playercard/RatingsGridText.h"

namespace fb {
namespace {

using test::RatingsCardFixture;

using PlayResultEstimatesRow = std::vector<std::string>;

// Width of the label column, which the caller chooses; the other columns are sized by the view.
constexpr int kFirstColumn = 1000;

TEST(PlayResultEstimatesTest, WarnsOfReceiversWhoseRoutesArePredictable) {
  RatingsCardFixture f;
  const int slot = f.Context("Hale").slot;
  struct Case {
    int grade;
    int seasonTargets;
    int gameTargets;
    int seasonShort;
    int gameShort;
    const char* warning;
  };
  // The share is short targets over all targets, season and game together: in the third row (3 +
  // 2) / (30 + 20) = 0.10. Grade 3 warns at 0.10 and at 0.90 but not at 0.20, and 39 targets are
  // too few to judge. Grade 5 has a much lower bound, and a share exactly on it gives no warning.
  const Case cases[] = {
      {3, 50, 0, 5, 0, "Warning: Predictable Routes(Rarely Short)"},   // 0.10
      {3, 50, 0, 45, 0, "Warning: Predictable Routes(Short."},         // 0.90
      {3, 30, 20, 3, 2, "Warning: Predictable Routes(Rarely Short)"},  // the game's count too
      {3, 39, 0, 0, 0, ""},                                            // too few targets
      {2, 50, 0, 0, 0, ""},                                            // too short a route grade
      {3, 50, 0, 10, 0, ""},                                           // 0.20
      {5, 100, 0, 1, 0, ""},                                           // 0.01 is not below 0.01
      {5, 100, 0, 0, 0, "Warning: Predictable Routes(Rarely Short)"},
  };
  for (const Case& c : cases) {
    PlayerBlock& block = f.side.players[slot];
    f.side.lossFactors.RouteDepthClass[slot] = c.grade;
    block.replaySeason.passTargets = static_cast<std::int16_t>(c.seasonTargets);
    f.side.gameStats[slot].passTargets = static_cast<std::int16_t>(c.gameTargets);
    // These are references into the side's own tables, so the writes below reach the view through
    // the context.
    auto& season = block.playKindStats.byteTables[0];
    auto& game = f.side.gamePlayKindStats[slot].byteTables[0];
    // The short targets are split over two cells, 5 as 2 and 3, so a count that read only one of
    // them would miss the expected share.
    season[0] = static_cast<std::uint8_t>(c.seasonShort / 2);
    season[1] = static_cast<std::uint8_t>(c.seasonShort - c.seasonShort / 2);
    // One fixture serves all cases, so every cell that counts has to be written again each time,
    // this zero included.
    game[0] = 0;
    game[1] = static_cast<std::uint8_t>(c.gameShort);
    EXPECT_EQ(BuildPlayResultEstimates(f.Context(slot), kFirstColumn).routeWarning, c.warning)
        << c.grade << " " << c.seasonTargets << " " << c.seasonShort;
  }
}

TEST(PlayResultEstimatesTest, EstimatesRunsByStyle) {
  RatingsCardFixture f;
  const int slot = f.Context("Dunmore").slot;
  PlayerBlock& back = f.side.players[slot];
  // 800 yards on 200 carries is an average of 4.0, the base for all the estimates that follow.
  back.realSeason.rushingAttempts = 200;
  back.realSeason.rushingYards = 800;
  back.depth.shortYardageRating = 7;
  back.depth.breakawayRating = 3;

  back.player.rushingStyle = "I";
  PlayResultEstimatesView view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  EXPECT_EQ(view.rushing.columns.at(1).heading, "      Avg");
  EXPECT_EQ(view.rushing.rows,
            (std::vector<PlayResultEstimatesRow>{{"Real", "4.0 "}, {"Inside", "4.2 "}, {"Outside", "3.4 "}}));
  // The caption gives the style as a word and then the two depth ratings, one to a line.
  EXPECT_EQ(view.runningCaption, "Inside\nShort: 7\nBreakaway: 3");

  back.player.rushingStyle = "O";
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  // 4 - 0.1 - (0.2 + 0.02 (30 - w)) and 4 + 0.2 + 0.05 + 0.015 w, w = 200 / 16.01.
  EXPECT_EQ(view.rushing.rows.at(1).at(1), "3.3 ");
  EXPECT_EQ(view.rushing.rows.at(2).at(1), "4.4 ");

  back.player.rushingStyle = "Q";
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  // This style has no estimate for inside runs, and its outside figure is simply the real average.
  EXPECT_EQ(view.rushing.rows.at(1).at(1), NoBasisText());
  EXPECT_EQ(view.rushing.rows.at(2).at(1), "4.0 ");

  back.player.rushingStyle = "B";
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  // The average less 0.1 inside and plus 0.2 outside, with none of the carry-dependent part used
  // for style O.
  EXPECT_EQ(view.rushing.rows.at(1).at(1), "3.9 ");
  EXPECT_EQ(view.rushing.rows.at(2).at(1), "4.2 ");

  // Without carries there is no average to divide out, so the Real row loses its figure along with
  // the estimates.
  back.realSeason.rushingAttempts = 0;
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  for (const PlayResultEstimatesRow& row : view.rushing.rows) EXPECT_EQ(row.at(1), NoBasisText());
}

TEST(PlayResultEstimatesTest, EstimatesCatchesFromTheEraAndTheRouteGrade) {
  RatingsCardFixture f;
  const int slot = f.Context("Hale").slot;
  EraTables& era = f.program.eraTables;
  // Fixed era values replace the table's own for the fixture season, which lets the expected
  // percentages be written as plain numbers.
  era.completionPct.At(1, test::kFixtureSeason) = 60;
  era.interceptionPct.At(1, test::kFixtureSeason) = 3;
  era.yardsPerCompletion.At(1, test::kFixtureSeason) = 11;
  PlayerBlock& receiver = f.side.players[slot];
  receiver.ratings.receivingRating = 5;
  receiver.realSeason.receptions = 50;
  receiver.realSeason.receivingYards = 600;
  f.side.lossFactors.RouteDepthClass[slot] = 5;

  PlayResultEstimatesView view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  // Completions scale from 60: Screen x 1.15 is 69.0 and Short x 1.07 is 64.2. Long fits 60 x 0.77
  // + 3 = 49.2 and Bomb 60 x 0.57 + 3 = 37.2, the 3 points going with the deep route grade.
  // Interceptions scale from 3 in the same way, 0.6 for Screen and 2.1 for Bomb. The real average
  // is 600 / 50 = 12.0 yards.
  EXPECT_EQ(view.receiving.rows, (std::vector<PlayResultEstimatesRow>{
                                     {"Real", "60.0", "3.0", "12.0 "},
                                     {"Screen", "69.0", "1.8", "7.0 "},
                                     {"Short", "64.2", "2.6", "7.9 "},
                                     {"Medium", "60.0", "3.0", "12.3 "},
                                     {"Long", "49.2", "4.5", "19.2 "},
                                     {"Bomb", "37.2", "6.3", "40.7 "},
                                 }));
  EXPECT_EQ(view.receivingCaption, "Catch: 5\nRoutes: SMLB+");

  // A short-route receiver gives up completions on the deep passes; a poor
  // catcher throws more interceptions, a great one no fewer than half.
  f.side.lossFactors.RouteDepthClass[slot] = 1;
  receiver.ratings.receivingRating = 12;
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  // Catch rating 5 left the era's 60 unchanged; 12 adds 10.5, which is 1.5 for each of the seven
  // points. Interceptions stop at half of the era's 3.
  EXPECT_EQ(view.receiving.rows.at(0).at(1), "70.5");
  EXPECT_EQ(view.receiving.rows.at(0).at(2), "1.5");
  EXPECT_EQ(view.receiving.rows.at(3).at(1), "64.5");  // 70.5 - 6
  EXPECT_EQ(view.receiving.rows.at(4).at(1), "42.3");  // 54.285 - 12
  EXPECT_EQ(view.receiving.rows.at(5).at(1), "22.2");  // 40.185 - 18
  EXPECT_EQ(view.receivingCaption, "Catch: 10+\nRoutes: S");

  // The era's percentages are still there, but without a catch they are not shown either.
  receiver.realSeason.receptions = 0;
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  for (const PlayResultEstimatesRow& row : view.receiving.rows)
    EXPECT_EQ(row, (PlayResultEstimatesRow{row[0], NoBasisText(), NoBasisText(), NoBasisText()}));
}

TEST(PlayResultEstimatesTest, EstimatesPassesFromTheRealSeasonOnly) {
  RatingsCardFixture f;
  const int slot = f.Context("Archer").slot;
  PlayerBlock& qb = f.side.players[slot];
  // A completion rate of 90 is high enough that Screen, at 90 x 1.15, passes 100 and would expose
  // a cap.
  qb.realSeason.passAttempts = 100;
  qb.realSeason.completions = 90;
  qb.realSeason.passingYards = 900;
  qb.realSeason.interceptionsThrown = 2;
  PlayResultEstimatesView view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  EXPECT_EQ(view.passing.columns.at(0).heading, "Passing");
  // Estimates are not held at 100 percent.
  EXPECT_EQ(view.passing.rows.at(1), (PlayResultEstimatesRow{"Screen", "103.5", "1.2", "6.0 "}));
  // The passer's own rates take the place of the era's: 90 x 0.57 is 51.3 and 2 x 2.1 is 4.2.
  EXPECT_EQ(view.passing.rows.at(5), (PlayResultEstimatesRow{"Bomb", "51.3", "4.2", "40.0 "}));

  qb.realSeason.passAttempts = 0;
  // A full replay season is supplied on purpose: if the code fell back to it when the real season
  // is empty, figures would appear below.
  qb.replaySeason.passAttempts = 300;
  qb.replaySeason.completions = 200;
  view = BuildPlayResultEstimates(f.Context(slot), kFirstColumn);
  for (const PlayResultEstimatesRow& row : view.passing.rows)
    EXPECT_EQ(row, (PlayResultEstimatesRow{row[0], NoBasisText(), NoBasisText(), NoBasisText()}));
}

TEST(PlayResultEstimatesTest, SizesEveryColumnFromTheFirst) {
  RatingsCardFixture f;
  const PlayResultEstimatesView view = BuildPlayResultEstimates(f.Context("Hale"), kFirstColumn);
  EXPECT_EQ(view.receiving.columns.at(1).width, 710);
  // The total is the caller's first column, 710 for each further column and a margin of 60: 3190
  // here, and 1770 for rushing with its single average column.
  EXPECT_EQ(PlayResultGridWidth(view.receiving), 1000 + 3 * 710 + 60);
  EXPECT_EQ(PlayResultGridWidth(view.rushing), 1000 + 710 + 60);
  EXPECT_EQ(view.receiving.fixedBackColor, test::kFixtureBackColor);
  EXPECT_EQ(view.backColor, test::kFixtureBackColor);
}

}  // namespace
}  // namespace fb

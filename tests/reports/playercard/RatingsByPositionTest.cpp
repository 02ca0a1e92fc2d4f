/*
 * Checks the offense and defense grids of the ratings-by-position view for blockers, a back, a
 * receiver and a defender. Each test makes a fresh fixture, takes a card context by last name or
 * slot, passes it to BuildPositionRatings and compares cells as exact text, blanks included. The
 * second argument picks rested (false) or tired (true) ratings. A rating changed in the fixture's
 * side has to be set before the view is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/playercard/PositionRatings.h"
#include "reports/playercard/RatingsCardFixture.h"
#include "reports/playercard/RatingsGridText.h"

namespace fb {
namespace {

using test::RatingsCardFixture;

using RatingsByPositionRow = std::vector<std::string>;

// The row a grid shows where the player has no rating: the label, then the no-basis text once for
// each figure. The count must fit the grid, 3 for offense and 4 for defense, because vectors of
// different lengths never compare equal.
RatingsByPositionRow HyphenRow(const char* label, int values) {
  RatingsByPositionRow row = {label};
  for (int i = 0; i < values; ++i) row.push_back(NoBasisText());
  return row;
}

TEST(RatingsByPositionTest, RatesABlockerAtEveryLinePositionRestedAndTired) {
  RatingsCardFixture f;
  const PositionRatingsView rested = BuildPositionRatings(f.Context("Stroud"), false, 1000, 1000);
  EXPECT_EQ(rested.caption, "Gus Stroud Ratings By Position");
  ASSERT_EQ(rested.offense.columns.size(), 4u);
  EXPECT_EQ(rested.offense.columns[3].heading, " Tot");
  EXPECT_EQ(rested.offense.columns[0].width, 240);
  EXPECT_EQ(rested.offense.fixedBackColor, test::kFixtureBackColor);
  // At his own position: run 9, pass 7.
  EXPECT_EQ(rested.offense.rows.at(1), (RatingsByPositionRow{"G", " 9", " 7", " 8 "}));

  const PositionRatingsView tired = BuildPositionRatings(f.Context("Stroud"), true, 1000, 1000);
  EXPECT_EQ(tired.offense.rows.at(1), (RatingsByPositionRow{"G", " 7", " 5", " 6 "}));
  for (std::size_t r = 0; r < rested.offense.rows.size(); ++r) {
    // stoi skips the leading blank, so " 7" reads as 7. It throws on a cell without a number, so
    // the loop also needs a run rating in each offensive row.
    EXPECT_LE(std::stoi(tired.offense.rows[r][1]), std::stoi(rested.offense.rows[r][1])) << r;
  }
  // A lineman is no defender.
  EXPECT_EQ(rested.defense.rows.at(0), HyphenRow("DE", 4));
}

TEST(RatingsByPositionTest, ShowsTenAsTenAndHigherRatingsAsTenPlus) {
  RatingsCardFixture f;
  const int slot = f.Context("Pike").slot;
  f.side.players[slot].ratings.runBlockRating = 10;
  f.side.players[slot].ratings.passBlockRating = 9;
  PositionRatingsView view = BuildPositionRatings(f.Context(slot), false, 1000, 1000);
  // The total is the mean of both figures: (10 + 9) / 2 = 9.5.
  EXPECT_EQ(view.offense.rows.at(2), (RatingsByPositionRow{"T", "10", " 9", " 9.5 "}));

  f.side.players[slot].ratings.runBlockRating = 13;
  f.side.players[slot].ratings.passBlockRating = 12;
  view = BuildPositionRatings(f.Context(slot), false, 1000, 1000);
  // The mean of 13 and 12 is 12.5, so the total is capped like the single figures.
  EXPECT_EQ(view.offense.rows.at(2), (RatingsByPositionRow{"T", "10+", "10+", " 10+ "}));
}

TEST(RatingsByPositionTest, ABackIsRatedOnlyAtTightEnd) {
  RatingsCardFixture f;
  const PositionRatingsView view = BuildPositionRatings(f.Context("Dunmore"), false, 1000, 1000);
  EXPECT_EQ(view.offense.rows.at(0), HyphenRow("C", 3));
  EXPECT_EQ(view.offense.rows.at(1), HyphenRow("G", 3));
  EXPECT_EQ(view.offense.rows.at(2), HyphenRow("T", 3));
  EXPECT_EQ(view.offense.rows.at(3).at(0), "TE");
  EXPECT_NE(view.offense.rows.at(3).at(1), NoBasisText());
  for (const RatingsByPositionRow& row : view.defense.rows) EXPECT_EQ(row.at(1), NoBasisText()) << row.at(0);

  // A receiver is rated nowhere on the line.
  const PositionRatingsView receiver = BuildPositionRatings(f.Context("Hale"), false, 1000, 1000);
  EXPECT_EQ(receiver.offense.rows.at(3), HyphenRow("TE", 3));
}

TEST(RatingsByPositionTest, RatesADefenderAtEveryDefensivePosition) {
  RatingsCardFixture f;
  const PositionRatingsView view = BuildPositionRatings(f.Context("Moss"), false, 1000, 1000);
  // Asserted, because the loop below reads six rows with unchecked indexing.
  ASSERT_EQ(view.defense.rows.size(), 6u);
  const char* labels[] = {"DE", "DT", "OLB", "ILB", "CB", "S"};
  for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(view.defense.rows[r][0], labels[r]);
  EXPECT_EQ(view.defense.columns.at(4).heading, "  Tot");
  EXPECT_EQ(view.defense.columns.at(0).width, 195);
  // At his own position his pass defence of 9 stands.
  EXPECT_EQ(view.defense.rows.at(4).at(2), " 9");
  EXPECT_EQ(view.defense.rows.at(4).at(4).back(), ' ');
  // A cornerback has no offensive position.
  for (const RatingsByPositionRow& row : view.offense.rows) EXPECT_EQ(row.at(1), NoBasisText()) << row.at(0);
}

}  // namespace
}  // namespace fb

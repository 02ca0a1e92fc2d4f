/*
 * Checks the bookkeeping of a draft order: listing the teams, giving out picks round by round,
 * showing and cancelling picks, and drawing a random order. DraftState holds an owner and a made
 * mark for a pick position and round, both counted from 1, while DraftLog adds the pick texts in
 * arrays counted from 0. The tests therefore read the text of pick 2 in round 1 at
 * rounds[0].PickTexts[1]. Owner 0 means that nobody holds the pick.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "office/DraftOrder.h"
#include "store/RandomDraw.h"

namespace fb {
namespace {

// Eight teams in slots 1..8, listed by city.
TeamCityTable EightCities() {
  TeamCityTable cities;
  // The blanks after "Avery" are deliberate input: the cell text is later expected without them.
  const std::vector<std::string> names{"Hollis", "Avery  ", "Gentry", "Dunmore",
                                       "Bexley", "Farrow",  "Corwin", "Elmira"};
  for (int team = 1; team <= 8; ++team) cities[team] = names[static_cast<std::size_t>(team - 1)];
  return cities;
}

TEST(DraftOrderTest, TheTeamListHoldsNamedSlotsInCityOrder) {
  TeamCityTable cities = EightCities();
  // A slot holding only blanks counts as unnamed and is left out, while slot 41 is listed first
  // because Abbot sorts ahead of Avery.
  cities[40] = "   ";
  cities[41] = "Abbot";
  EXPECT_EQ(BuildDraftTeamOrder(cities), (std::vector<int>{41, 2, 5, 7, 4, 8, 6, 3, 1}));
}

TEST(DraftOrderTest, FillingEveryRoundFollowsTheStyleAndSkipsMadePicks) {
  struct Case {
    std::uint8_t style;
    int pick;
    std::vector<int> positions;  // the team's pick in rounds 2..7
  };
  // In the loop style the order turns round in even rounds: with 8 teams, pick 1 becomes 9 - 1 = 8
  // and pick 3 becomes 6, then back again. The standard style repeats the same position.
  const std::vector<Case> cases{
      {kLoopDraftStyle, 1, {8, 1, 8, 1, 8, 1}},
      {kLoopDraftStyle, 3, {6, 3, 6, 3, 6, 3}},
      {kStandardDraftStyle, 1, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    DraftState state;
    state.DraftRounds = 7;
    state.DraftStyle = c.style;
    FillEveryRound(state, 8, c.pick, 5);
    for (int round = 2; round <= 7; ++round) {
      const int position = c.positions[static_cast<std::size_t>(round - 2)];
      EXPECT_EQ(state.PickOwner(position, round), 5) << int{c.style} << " round " << round;
      EXPECT_EQ(MatchingPick(c.style, 8, c.pick, round), position);
    }
    EXPECT_EQ(state.PickOwner(c.positions[0], 8), 0) << "beyond the draft's rounds";
  }

  DraftState state;
  state.DraftRounds = 4;
  state.DraftStyle = kLoopDraftStyle;
  // A pick already made by team 3 lies in the path of team 5's loop: filling must leave it alone
  // and still go on to pick 1 of round 3.
  state.PickOwner(8, 2) = 3;
  state.PickMade(8, 2) = 1;
  FillEveryRound(state, 8, 1, 5);
  EXPECT_EQ(state.PickOwner(8, 2), 3);
  EXPECT_EQ(state.PickOwner(1, 3), 5);
}

TEST(DraftOrderTest, CellsCancellingAndClearing) {
  const TeamCityTable cities = EightCities();
  DraftLog log;
  log.state.DraftRounds = 2;
  log.state.PickOwner(1, 1) = 2;
  log.state.PickOwner(2, 1) = 4;
  log.state.PickMade(2, 1) = 1;
  log.rounds[0].PickTexts[1] = "Dunmore: B Ames QB      ";
  // An open pick shows its owner's city, a made pick its stored text as it stands, and a pick
  // without an owner nothing.
  EXPECT_EQ(DraftOrderCellText(log, cities, 1, 1), "Avery");
  EXPECT_EQ(DraftOrderCellText(log, cities, 2, 1), "Dunmore: B Ames QB      ");
  EXPECT_EQ(DraftOrderCellText(log, cities, 3, 1), "");
  EXPECT_TRUE(DraftHasBegun(log.state, 8));
  EXPECT_FALSE(DraftHasBegun(log.state, 1)) << "only picks of listed teams count";

  ClearDraftOrder(log);
  EXPECT_EQ(log.state.PickOwner(1, 1), 0);
  EXPECT_EQ(log.state.PickMade(2, 1), 1) << "the made mark stays";
  EXPECT_EQ(log.rounds[0].PickTexts[1], "");

  log.rounds[0].PickTexts[1] = " Dunmore: B Ames QB ";
  // The made mark survived the clearing above, so there is still a pick to cancel. The text comes
  // back without its outer blanks, and both mark and text are reset.
  EXPECT_EQ(CancelMadePick(log, 2, 1), "Dunmore: B Ames QB");
  EXPECT_EQ(log.state.PickMade(2, 1), 0);
  EXPECT_EQ(log.rounds[0].PickTexts[1], "");
}

TEST(DraftOrderTest, TheRandomOrderPlacesEveryTeamOnceInEveryRound) {
  const std::vector<int> order = BuildDraftTeamOrder(EightCities());
  for (std::uint8_t style : {kLoopDraftStyle, kStandardDraftStyle}) {
    DraftState state;
    state.DraftRounds = 3;
    state.DraftStyle = style;
    // A leftover owner far outside the eight teams shows that the old order is wiped before the
    // new one is placed.
    state.PickOwner(150, 40) = 7;
    SeedRandom(31);
    SetRandomDraftOrder(state, order);
    EXPECT_EQ(state.PickOwner(150, 40), 0);
    // The order is laid out over all round slots, not just the 3 rounds of this draft. Eight
    // inserts that yield the full set of eight teams prove that none appears twice.
    for (int round = 1; round <= kDraftRoundSlots; ++round) {
      std::set<int> teams;
      for (int pick = 1; pick <= 8; ++pick) teams.insert(state.PickOwner(pick, round));
      EXPECT_EQ(teams, std::set<int>(order.begin(), order.end())) << "round " << round;
      EXPECT_EQ(state.PickOwner(9, round), 0);
    }
    for (int round = 2; round <= kDraftRoundSlots; ++round)
      EXPECT_EQ(state.PickOwner(MatchingPick(style, 8, 1, round), round), state.PickOwner(1, 1));
  }
  // The last teams left are still drawn at once, whatever the draws say.
  const std::vector<double> highest(8, 0.999);
  ScopedRandomScript script(highest);
  DraftState state;
  SetRandomDraftOrder(state, order);
  EXPECT_EQ(state.PickOwner(1, 1), order.back());
  EXPECT_EQ(state.PickOwner(8, 1), order.front());
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST(DraftOrderTest, ATeamsChoicesListEachOwnedPick) {
  DraftLog log;
  log.state.DraftRounds = 12;
  log.state.PickOwner(7, 1) = 5;
  log.state.PickOwner(105, 12) = 5;
  log.state.PickMade(105, 12) = 1;
  log.rounds[11].PickTexts[104] = "Bexley: C Dorn WR        ";
  log.state.PickOwner(3, 2) = 6;
  log.state.PickOwner(1, 13) = 5;  // beyond the draft's rounds
  // A line gives the round, then the pick in two characters, so pick 105 of round 12 reads
  // "12-05". An open pick has no text after it, and round 13 is not listed because the draft has
  // 12.
  EXPECT_EQ(TeamDraftChoiceLines(log, 5, "Bexley"),
            (std::vector<std::string>{"Bexley Draft choices", "", " 1- 7   ", "12-05  Bexley: C Dorn WR        "}));
}

}  // namespace
}  // namespace fb

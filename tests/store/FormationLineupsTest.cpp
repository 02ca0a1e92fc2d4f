/*
 * Checks how a side's assignments become the lineups a game plays with. The first tests compare
 * the constant formation tables with layouts written out by hand. The fixture tests then write
 * slot numbers into a side's assignment tables, indexed by formation and player, run
 * BuildGameLineups, and read the inverse tables, indexed by formation and slot, where 0 means an
 * empty place. Building also writes back into the assignments, clearing some and adding fill-ins,
 * so a second build on the same side starts from what the first one left. The remaining tests
 * cover the formation a platoon plays and the choice among three sets of statistics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "store/FormationLineups.h"

namespace fb {
namespace {

// Slots 1..5 of each offensive formation; 6..11 are always the quarterback
// and the line.
const std::vector<std::vector<std::string_view>> kOffenseSlots = {{},
                                                                  {"RB", "RB", "WR", "WR", "TE"},
                                                                  {"RB", "RB", "WR", "WR", "TE"},
                                                                  {"RB", "RB", "WR", "WR", "TE"},
                                                                  {"RB", "WR", "WR", "WR", "TE"},
                                                                  {"RB", "RB", "WR", "WR", "WR"},
                                                                  {"RB", "WR", "WR", "WR", "WR"},
                                                                  {"WR", "WR", "WR", "WR", "TE"},
                                                                  {"WR", "WR", "WR", "WR", "WR"},
                                                                  {"RB", "WR", "WR", "TE", "TE"},
                                                                  {"RB", "RB", "WR", "TE", "TE"},
                                                                  {"RB", "WR", "TE", "TE", "TE"},
                                                                  {"RB", "RB", "RB", "T/W", "T/W"},
                                                                  {"RB", "RB", "WR", "WR", "TE"}};

// All eleven slots of each defensive formation, in slot order. Row 0 is empty so that the
// formation number is the row index, while slot s sits at column s - 1. Each row runs line,
// linebackers, backs, which lets the position of a group follow from the counts: in formation 2
// (3-4) the line is 1..3, the linebackers 4..7 and the backs 8..11.
const std::vector<std::vector<std::string_view>> kDefenseSlots = {
    {},
    {"DE", "DE", "DT", "DT", "OLB", "ILB", "OLB", "CB", "CB", "S", "S"},
    {"DE", "DE", "DT", "OLB", "ILB", "ILB", "OLB", "CB", "CB", "S", "S"},
    {"DE", "DE", "DT", "DT", "DL", "LB", "LB", "CB", "CB", "S", "S"},
    {"DE", "DE", "DT", "OLB", "ILB", "OLB", "CB", "CB", "S", "S", "DB"},
    {"DE", "DE", "DT", "DT", "LB", "LB", "CB", "CB", "S", "S", "DB"},
    {"DE", "DE", "DT", "DT", "DL", "LB", "CB", "CB", "S", "S", "DB"},
    {"DL", "DL", "OLB", "LB", "LB", "OLB", "CB", "CB", "S", "S", "DB"},
    {"DE", "DE", "DT", "LB", "LB", "CB", "CB", "S", "S", "DB", "DB"},
    {"DE", "DE", "DT", "DT", "LB", "CB", "CB", "S", "S", "DB", "DB"},
    {"DE", "DE", "DT", "LB", "CB", "CB", "S", "S", "DB", "DB", "DB"},
    {"DE", "DE", "DT", "DT", "OLB", "ILB", "ILB", "OLB", "CB", "S", "DB"},
    {"DE", "DE", "DT", "DT", "DL", "OLB", "ILB", "OLB", "CB", "S", "DB"},
    {"DE", "DE", "DT", "DT", "DL", "OLB", "ILB", "ILB", "OLB", "CB", "S"},
    {"DE", "DE", "DT", "DT", "DL", "DL", "LB", "LB", "CB", "S", "DB"},
    {"DE", "DE", "DT", "DT", "DL", "DL", "OLB", "ILB", "OLB", "CB", "S"},
    {"DE", "DE", "DT", "DT", "OLB", "ILB", "OLB", "CB", "CB", "S", "S"}};

TEST(FormationTables, OffensiveFormationsMatchTheirDiagrams) {
  const auto& t = kFormationTables;
  // Each row is receivers, backs, tight ends and adds up to five. In formation 12 the two "T/W"
  // slots count as one receiver and one tight end, hence {1, 3, 1} beside three backs.
  const std::vector<std::array<int, 3>> counts = {{},        {2, 2, 1}, {2, 2, 1}, {2, 2, 1}, {3, 1, 1},
                                                  {3, 2, 0}, {4, 1, 0}, {4, 0, 1}, {5, 0, 0}, {2, 1, 2},
                                                  {1, 2, 2}, {1, 1, 3}, {1, 3, 1}, {2, 2, 1}};
  EXPECT_EQ(t.offenseFormationNames[4], "3 WR - 1 RB");
  EXPECT_EQ(t.offenseFormationNames[9], "Dbl TE - 1 RB");
  EXPECT_EQ(t.offenseFormationNames[13], "Blowout");
  for (int n = 1; n <= 16; ++n) {
    // The offence has 13 formations but its tables run to 16 rows. Rows 14 to 16 must repeat the
    // layout of formation 1 and carry an empty name.
    const int row = n <= 13 ? n : 1;
    EXPECT_EQ(t.formationWRCount[n], counts[row][0]) << n;
    EXPECT_EQ(t.formationRBCount[n], counts[row][1]) << n;
    EXPECT_EQ(t.formationTECount[n], counts[row][2]) << n;
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(t.offenseSlotPositions[n][s], kOffenseSlots[row][s - 1]) << n << "/" << s;
    const std::array<std::string_view, 6> interior{"QB", "T", "G", "C", "G", "T"};
    for (int s = 6; s <= 11; ++s) EXPECT_EQ(t.offenseSlotPositions[n][s], interior[s - 6]) << n << "/" << s;
    if (n > 13) {
      EXPECT_EQ(t.offenseFormationNames[n], "");
    }
  }
}

TEST(FormationTables, DefensiveFormationsMatchTheirDiagrams) {
  const auto& t = kFormationTables;
  // Each row is linemen, then linebackers. The backs are whatever is left of eleven players, so
  // formation 7 with {2, 4} must report five backs.
  const std::vector<std::array<int, 2>> counts = {{},     {4, 3}, {3, 4}, {5, 2}, {3, 3}, {4, 2},
                                                  {5, 1}, {2, 4}, {3, 2}, {4, 1}, {3, 1}, {4, 4},
                                                  {5, 3}, {5, 4}, {6, 2}, {6, 3}, {4, 3}};
  EXPECT_EQ(t.defenseFormationNames[1], "4-3 Basic");
  EXPECT_EQ(t.defenseFormationNames[10], "3-1 Quarter");
  EXPECT_EQ(t.defenseFormationNames[16], "Blowout");
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(t.formationDLCount[n], counts[n][0]) << n;
    EXPECT_EQ(t.formationLBCount[n], counts[n][1]) << n;
    EXPECT_EQ(t.formationDBCount[n], 11 - counts[n][0] - counts[n][1]) << n;
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(t.defenseSlotPositions[n][s], kDefenseSlots[n][s - 1]) << n << "/" << s;
  }
}

// A side built in memory: players join by slot with a team number; their
// formation assignments go straight into the side's tables.
class Lineups : public ::testing::Test {
 protected:
  // make_unique value-initialises the side, and the tests rely on that blank start: no teams, no
  // assignments, no flags. Holding it by pointer also lets a test swap in a fresh side halfway
  // through.
  Lineups() : side_(std::make_unique<PlaySide>()) {}

  PlaySide& Side() { return *side_; }
  PlayerRecord& Player(int p) { return side_->players[p].player; }
  // Team 1 makes the player count as a member of a team; with team number 0 or 255 the builder
  // would leave him out of every place and job.
  void Join(int p) { Player(p).teamNumber = 1; }
  // Records an assignment without placing anybody. The table is indexed by formation and player
  // and holds the slot, so two players can claim the same slot until BuildGameLineups settles it.
  void Offense(int f, int p, int slot) {
    Join(p);
    side_->offenseFormationSlots[f][p] = static_cast<std::uint8_t>(slot);
  }
  void Defense(int f, int p, int slot) {
    Join(p);
    side_->defenseFormationSlots[f][p] = static_cast<std::uint8_t>(slot);
  }
  // Players 1..11 fill formation 1 in slot order; nobody else is assigned.
  void FullOffenseInFormationOne() {
    for (int s = 1; s <= 11; ++s) Offense(1, s, s);
  }
  void FullDefenseInFormationOne() {
    // Defenders are numbered 21..31, so the slot in formation 1 is the player number less 20, and
    // they do not collide with the offence's players 1..11.
    for (int s = 1; s <= 11; ++s) Defense(1, 20 + s, s);
  }
  int OffenseAt(int f, int s) { return side_->offenseLineups[f][s]; }
  int DefenseAt(int f, int s) { return side_->defenseLineups[f][s]; }

  std::unique_ptr<PlaySide> side_;
  LineupBuildContext context_;
};

TEST_F(Lineups, FormationSlotsLoadFromTheRatingsRecordAndFoldBack) {
  auto& ratings = Side().players[9].ratings;
  // The ratings record counts formations from 0 and the side's tables count them from 1, so index
  // 12 here must arrive as formation 13 below.
  ratings.offenseFormationSlots[0] = 6;
  ratings.offenseFormationSlots[12] = 3;
  ratings.defenseFormationSlots[15] = 11;
  LoadFormationSlots(Side(), 9);
  EXPECT_EQ(Side().offenseFormationSlots[1][9], 6);
  EXPECT_EQ(Side().offenseFormationSlots[13][9], 3);
  EXPECT_EQ(Side().defenseFormationSlots[16][9], 11);

  // One assignment is cleared and one is added, to show that folding writes zeros back as well as
  // slots. The defensive 11 in formation 16 is left as loaded and must survive.
  Side().offenseFormationSlots[13][9] = 0;
  Side().defenseFormationSlots[2][9] = 4;
  FoldFormationSlots(Side(), 9);
  // The encoded record does not keep the formations in one run: offensive formation 1 is at byte
  // 59 but formation 13 at byte 38, and defensive formation 2 is at byte 72 but formation 16 at
  // byte 39. Checking the bytes catches a fold that reads back correctly yet lands in the wrong
  // place.
  const auto bytes = EncodeRecord(ratings);
  EXPECT_EQ(bytes[59], 6);
  EXPECT_EQ(bytes[38], 0);
  EXPECT_EQ(bytes[72], 4);
  EXPECT_EQ(bytes[39], 11);
  // Players are numbered up to 75, so 76 is the first number past the end and must throw rather
  // than read beyond the tables.
  EXPECT_THROW(LoadFormationSlots(Side(), 76), std::out_of_range);
}

TEST_F(Lineups, PlayersStandWhereTheyAreAssignedAndTheHigherSlotWinsAPlace) {
  // Players 3 and 8 both claim slot 6 of formation 1. The later number takes it, while player 3
  // still gets his undisputed place in formation 4.
  Offense(1, 3, 6);
  Offense(1, 8, 6);
  Offense(4, 3, 2);
  Offense(2, 5, 12);
  Defense(16, 40, 11);
  BuildGameLineups(Side(), context_);
  EXPECT_EQ(OffenseAt(1, 6), 8);
  EXPECT_EQ(OffenseAt(4, 2), 3);
  EXPECT_EQ(DefenseAt(16, 11), 40);
  EXPECT_EQ(Side().offenseFormationSlots[2][5], 0) << "a place above 11 is cleared";
  // Clearing the assignment is not enough: the player must not turn up in another place of that
  // formation either.
  for (int s = 1; s <= 11; ++s) EXPECT_NE(OffenseAt(2, s), 5);
}

// One row of the eligibility table. setUp is a plain function pointer, so the lambdas given for it
// cannot capture anything and receive the side and player as arguments. name becomes part of the
// test name, so it has to be unique and made of letters and digits.
struct EligibilityCase {
  const char* name;
  bool gameInProgress;
  void (*setUp)(PlaySide&, int p);
  bool placed;
};

// Lineups already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; deriving from TestWithParam would bring in a second Test base.
class LineupEligibility : public Lineups, public ::testing::WithParamInterface<EligibilityCase> {};

// One player gets an offensive place, a defensive place, a kicking job and a return job, so each
// case shows that the same verdict governs all four. IsLineupEligible is asked directly as well
// and has to agree with what the build did.
TEST_P(LineupEligibility, DecidesWhetherAPlayerStandsAndHoldsJobs) {
  const auto& c = GetParam();
  Offense(1, 7, 6);
  Defense(1, 7, 1);
  Player(7).kicker = 1;
  Player(7).kickReturnerNumber = 2;
  // This has to follow the assignments, because Join sets the team number and would undo the cases
  // that change it.
  c.setUp(Side(), 7);
  context_.gameInProgress = c.gameInProgress;
  BuildGameLineups(Side(), context_);
  const int expected = c.placed ? 7 : 0;
  EXPECT_EQ(OffenseAt(1, 6), expected);
  EXPECT_EQ(DefenseAt(1, 1), expected);
  EXPECT_EQ(Side().roles.kicker, expected);
  EXPECT_EQ(Side().roles.kickReturners[2], expected);
  EXPECT_EQ(IsLineupEligible(Side(), 7, context_), c.placed);
}

// Several conditions depend on whether a game is in progress. An injury or plays still to sit out
// bar a player during a game but not outside it, while the inactive list bars him in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineupEligibility,
    ::testing::Values(
        EligibilityCase{"Healthy", true, [](PlaySide&, int) {}, true},
        EligibilityCase{"NoTeam", false, [](PlaySide& s, int p) { s.players[p].player.teamNumber = 0; }, false},
        EligibilityCase{"Team255", false, [](PlaySide& s, int p) { s.players[p].player.teamNumber = 255; }, false},
        EligibilityCase{"InactiveOutsideGame", false,
                        [](PlaySide& s, int p) { s.players[p].player.status = kInactiveListMark; }, false},
        EligibilityCase{"InactiveInGame", true,
                        [](PlaySide& s, int p) { s.players[p].player.status = kInactiveListMark; }, false},
        EligibilityCase{"InjuredOutsideGame", false, [](PlaySide& s, int p) { s.players[p].player.injuryGames = 2; },
                        true},
        EligibilityCase{"InjuredInGame", true, [](PlaySide& s, int p) { s.players[p].player.injuryGames = 2; }, false},
        EligibilityCase{"SittingOutPlays", true, [](PlaySide& s, int p) { s.playsOut[p] = 3; }, false},
        EligibilityCase{"SittingOutPlaysButSentIn", true,
                        [](PlaySide& s, int p) {
                          // Three plays remain to be sat out, yet the entry flag overrides them
                          // and he is placed. The case before this one differs by that flag alone
                          // and expects the opposite.
                          s.playsOut[p] = 3;
                          s.restingPlayerEntered[p] = 1;
                        },
                        true},
        EligibilityCase{"PlaysOutDoNotCountOutsideGame", false, [](PlaySide& s, int p) { s.playsOut[p] = 3; }, true},
        EligibilityCase{"ScheduledRest", false, [](PlaySide& s, int p) { s.scheduledRest[p] = 1; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Formations are worked through in ascending order, so the benching starts at the first one where
// the player is quarterback. He stands at slot 2 of formation 1, is dropped from formation 3 on,
// and loses his stored assignments in all thirteen formations, including the one where he still
// stands.
TEST_F(Lineups, ComputerCoachBenchesAnOverusedPasserFromHisQuarterbackFormationOn) {
  Offense(1, 4, 2);  // a back in formation 1
  Offense(3, 4, 6);  // the quarterback of formation 3
  Offense(5, 4, 6);
  Side().passingUsageLevel[4] = 1;
  context_ = {.gameInProgress = true, .leagueGame = true, .computerCoached = true};
  BuildGameLineups(Side(), context_);
  EXPECT_EQ(OffenseAt(1, 2), 4) << "formations before the first quarterback place keep him";
  EXPECT_EQ(OffenseAt(3, 6), 0);
  EXPECT_EQ(OffenseAt(5, 6), 0);
  for (int f = 1; f <= 13; ++f) EXPECT_EQ(Side().offenseFormationSlots[f][4], 0) << f;

  // Each context leaves out one of the three conditions, and each time he must keep his place.
  for (const auto& other : {LineupBuildContext{.gameInProgress = true, .leagueGame = true},
                            LineupBuildContext{.gameInProgress = true, .computerCoached = true},
                            LineupBuildContext{.leagueGame = true, .computerCoached = true}}) {
    // The benching erased this assignment, so it has to be made again before the next build.
    Offense(3, 4, 6);
    BuildGameLineups(Side(), other);
    EXPECT_EQ(OffenseAt(3, 6), 4) << "only a computer coach in a league game in progress benches him";
  }
}

TEST_F(Lineups, QuarterbackAndLineOfFormationOneFillTheOtherFormations) {
  FullOffenseInFormationOne();
  Offense(2, 30, 9);  // formation 2 has its own centre
  Offense(3, 9, 1);   // formation 1's centre plays back in formation 3
  BuildGameLineups(Side(), context_);
  // Formation 1 is the source and 13 takes no fill-ins, which leaves 2..12. Players stand in
  // formation 1 by their own number, so the expected player equals the slot.
  for (int f = 2; f <= 12; ++f)
    for (int s = 6; s <= 11; ++s) {
      // Slot 9 is the exception in two formations: in 2 it is already taken, and in 3 the man who
      // would fill it is standing at slot 1. Both are checked after the loop.
      if ((f == 2 || f == 3) && s == 9) continue;
      EXPECT_EQ(OffenseAt(f, s), s) << f << "/" << s;
      EXPECT_EQ(Side().offenseFormationSlots[f][s], s) << "the fill-in becomes his own assignment";
    }
  EXPECT_EQ(OffenseAt(2, 9), 30);
  EXPECT_EQ(OffenseAt(3, 9), 0) << "a player already in the formation is not moved";
  for (int s = 1; s <= 11; ++s) EXPECT_EQ(OffenseAt(13, s), 0) << "the Blowout formation gets no fill-ins";
}

// Platoon formations 1 and 2 play as the formation the game plan stores for
// them, when the tables have it; every other formation is its own. Past the
// tables an offence is no formation at all and a defence plays formation 1.
TEST(EffectiveFormations, PlatoonsPlayThePlansFormationInsideTheTables) {
  const auto plan = std::make_unique<TeamGamePlan>();
  plan->FlexOffenseFormation[1] = 8;
  // One past the offensive table, so platoon 2 falls back to its own number.
  plan->FlexOffenseFormation[2] = kOffenseFormationCount + 1;
  plan->FlexOffenseFormation[3] = 9;  // no platoon of its own
  plan->FlexDefenseFormation[1] = 0;  // none stored
  plan->FlexDefenseFormation[2] = 11;
  plan->FlexDefenseFormation[3] = 5;
  struct Case {
    int called, offense, defense;
  };
  // Called number, then the expected offence and defence. Calling 1 gives offence 8 from the plan
  // but defence 1, since nothing is stored for it. Calling 14 lies beyond the 13 offensive
  // formations and gives 0, yet is an ordinary defence and stays 14. Zero, negative and large
  // numbers end as offence 0 and defence 1.
  const std::vector<Case> cases{{1, 8, 1},   {2, 2, 11},  {3, 3, 3},   {kOffenseFormationCount, 13, 13},
                                {0, 0, 1},   {14, 0, 14}, {16, 0, 16}, {kDefenseFormationCount + 1, 0, 1},
                                {200, 0, 1}, {-3, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(EffectiveOffenseFormationOf(*plan, c.called), c.offense) << c.called;
    EXPECT_EQ(EffectiveDefenseFormationOf(*plan, c.called), c.defense) << c.called;
  }
  // The last formation of each table is stored as any other; one past it is none.
  const auto edges = std::make_unique<TeamGamePlan>();
  edges->FlexOffenseFormation[1] = kOffenseFormationCount;
  edges->FlexDefenseFormation[1] = kDefenseFormationCount;
  edges->FlexDefenseFormation[2] = kDefenseFormationCount + 1;
  EXPECT_EQ(EffectiveOffenseFormationOf(*edges, 1), kOffenseFormationCount);
  EXPECT_EQ(EffectiveDefenseFormationOf(*edges, 1), kDefenseFormationCount);
  EXPECT_EQ(EffectiveDefenseFormationOf(*edges, 2), 2);
}

TEST_F(Lineups, ReceiversOfFormationOneFillTheFirstReceiverPlacesAfterTheFlexFormationsBacks) {
  FullOffenseInFormationOne();
  // Formation 1 is laid out as "3 WR - 1 RB": its first receivers are at 2 and 3.
  Side().plan.FlexOffenseFormation[1] = 4;
  BuildGameLineups(Side(), context_);
  // The number of backs in the target formation decides where the receivers go. Formation 2 has
  // two backs, so players 2 and 3 land at slots 3 and 4; formation 4 has one, so they land at 2
  // and 3.
  EXPECT_EQ(OffenseAt(2, 3), 2);
  EXPECT_EQ(OffenseAt(2, 4), 3);
  EXPECT_EQ(OffenseAt(4, 2), 2);
  EXPECT_EQ(OffenseAt(4, 3), 3);
  EXPECT_EQ(OffenseAt(7, 1), 2) << "no backs: the receivers start at slot 1";
  EXPECT_EQ(OffenseAt(7, 2), 3);
  for (int f : {10, 11, 12})
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(OffenseAt(f, s), 0) << "one receiver only: formation " << f;

  // Without a flex formation, formation 1 keeps its own layout: backs at 1 and 2.
  auto plain = std::make_unique<PlaySide>();
  // A fresh side is needed because the first build stored its fill-ins as assignments. On the old
  // side they would hold their places and hide the change of layout.
  std::swap(side_, plain);
  FullOffenseInFormationOne();
  BuildGameLineups(Side(), context_);
  // Formation 1 now has its receivers at slots 3 and 4, so players 3 and 4 move up to slots 2 and
  // 3 behind the single back.
  EXPECT_EQ(OffenseAt(4, 2), 3);
  EXPECT_EQ(OffenseAt(4, 3), 4);
}

TEST_F(Lineups, DefensiveFormationsBorrowLinemenOutsideLinebackersAndCornersOfFormationOne) {
  FullDefenseInFormationOne();  // players 21..31 in slots 1..11
  BuildGameLineups(Side(), context_);
  // 3-4: line 1..3, linebackers 4..7, backs 8..11.
  EXPECT_EQ(DefenseAt(2, 1), 21);
  // Linemen keep their slot numbers. The outside linebackers, at slots 5 and 7 of formation 1, go
  // to the two ends of the linebacker group, here 4 and 7, and the corners take the first two back
  // places.
  EXPECT_EQ(DefenseAt(2, 3), 23);
  EXPECT_EQ(DefenseAt(2, 4), 25);
  EXPECT_EQ(DefenseAt(2, 7), 27);
  EXPECT_EQ(DefenseAt(2, 8), 28);
  EXPECT_EQ(DefenseAt(2, 9), 29);
  // The inside linebacker and safety places are not borrowed and stay empty.
  EXPECT_EQ(DefenseAt(2, 5), 0);
  EXPECT_EQ(DefenseAt(2, 10), 0);
  EXPECT_EQ(Side().defenseFormationSlots[2][25], 4);
  // 2-4 nickel: two linemen, so no line fill; linebackers 3..6, backs 7..11.
  EXPECT_EQ(DefenseAt(7, 1), 0);
  EXPECT_EQ(DefenseAt(7, 3), 25);
  EXPECT_EQ(DefenseAt(7, 6), 27);
  EXPECT_EQ(DefenseAt(7, 7), 28);
  EXPECT_EQ(DefenseAt(7, 8), 29);
  // 5-4 stack: only two backs, so no back fill.
  EXPECT_EQ(DefenseAt(13, 10), 0);
  EXPECT_EQ(DefenseAt(13, 6), 25);
  // 4-1 dime: one linebacker, so no linebacker fill.
  EXPECT_EQ(DefenseAt(9, 5), 0);
  for (int s = 1; s <= 11; ++s) EXPECT_EQ(DefenseAt(16, s), 0) << "the Blowout formation gets no fill-ins";
}

// Players are taken in ascending order and each flag overwrites the job, so of the two kickers, 2
// and 9, the second one holds it. One player may hold several jobs.
TEST_F(Lineups, SpecialTeamsJobsGoToTheLastEligiblePlayerWithTheFlag) {
  Join(2);
  Join(9);
  Join(12);
  Player(2).kicker = 1;
  Player(9).kicker = 1;
  Player(2).kickoffKicker = 1;
  Player(9).punter = 1;
  Player(12).puntReturner = 1;
  // This flag is kept in the depth record, while the other job flags here are in the player
  // record.
  Side().players[12].depth.secondPuntReturner = 1;
  Player(2).longSnapper = 1;
  Player(9).holder = 1;
  Player(2).kickReturnerNumber = 1;
  Player(12).kickReturnerNumber = 3;
  // Return places run from 1 to 3 in the checks below; a number of 4 must not displace the men at
  // 1 and 3 or fill the empty place 2.
  Player(9).kickReturnerNumber = 4;
  Side().roles.kickReturners[2] = 30;  // a job from an earlier build is cleared
  BuildGameLineups(Side(), context_);
  const auto& r = Side().roles;
  EXPECT_EQ(r.kicker, 9);
  EXPECT_EQ(r.kickoffKicker, 2);
  EXPECT_EQ(r.punter, 9);
  EXPECT_EQ(r.returner, 12);
  EXPECT_EQ(r.secondReturner, 12);
  EXPECT_EQ(r.longSnapper, 2);
  EXPECT_EQ(r.holder, 9);
  EXPECT_EQ(r.kickReturners[1], 2);
  EXPECT_EQ(r.kickReturners[2], 0);
  EXPECT_EQ(r.kickReturners[3], 12);
}

TEST_F(Lineups, NothingChangesWhileLineupBuildingIsSuspended) {
  FullOffenseInFormationOne();
  // The 70s stand for results of an earlier build. A normal build would clear or replace them, so
  // their survival, together with the empty slot 1 of formation 1, shows that nothing ran.
  Side().offenseLineups[5][5] = 70;
  Side().roles.punter = 70;
  context_.lineupBuildSuspended = true;
  BuildGameLineups(Side(), context_);
  EXPECT_EQ(OffenseAt(5, 5), 70);
  EXPECT_EQ(OffenseAt(1, 1), 0);
  EXPECT_EQ(Side().roles.punter, 70);
}

TEST(PlaySideStats, TheThreeSetsAreTheRealSeasonTheReplaySeasonAndTheGame) {
  auto side = std::make_unique<PlaySide>();
  side->players[5].realSeason.games = 14;
  side->players[5].replaySeason.games = 3;
  side->gameStats[5].games = 1;
  EXPECT_EQ(PlayerStats(*side, StatsKindCode::RealSeason, 5).games, 14);
  EXPECT_EQ(PlayerStats(*side, StatsKindCode::ReplaySeason, 5).games, 3);
  // The const side goes through the read-only overload, which must pick the same set. Player
  // numbers start at 1, so 0 is refused.
  EXPECT_EQ(PlayerStats(std::as_const(*side), StatsKindCode::CurrentGame, 5).games, 1);
  EXPECT_THROW(PlayerStats(*side, StatsKindCode::CurrentGame, 0), std::out_of_range);
}

}  // namespace
}  // namespace fb

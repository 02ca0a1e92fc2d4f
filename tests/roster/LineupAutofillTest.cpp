#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/HalfEvenRounding.h"
#include "platform/TextTrim.h"
#include "roster/DepthChart.h"
#include "roster/FormationFit.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"
#include "store/PositionWord.h"
#include "store/RandomDraw.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

using test::FixtureSlot;

PlayerBlock& Block(PlaySide& side, std::string_view lastName) { return side.players[FixtureSlot(lastName)]; }

// The fixture side with its computer depth charts, as a team load leaves it.
PlaySide ChartedSide() {
  PlaySide side = test::MakeFixtureSide();
  ComputerDepth(side, EraTables{});
  return side;
}

LineupFillSituation OutsideGame() {
  LineupFillSituation s;
  s.computerCoached = true;
  return s;
}

LineupFillSituation LeagueGame() {
  LineupFillSituation s = OutsideGame();
  s.gameInProgress = true;
  s.gameType = GameTypeCode::League;
  return s;
}

// ---------------------------------------------------------------- slot fit

struct OffenseFitCase {
  const char* name;
  int formation;
  int slot;
  const char* position;
  int flexChoice;  // formation 1's flex entry
  bool playerWindow;
  bool inPosition;
  int tableFormation;
};

class OffensiveSlotFitTest : public testing::TestWithParam<OffenseFitCase> {};

TEST_P(OffensiveSlotFitTest, Fits) {
  const auto& c = GetParam();
  TeamGamePlan plan;
  plan.FlexOffenseFormation[1] = static_cast<std::uint8_t>(c.flexChoice);
  const SlotFit fit = CheckOffensiveSlotFit(plan, c.formation, c.slot, c.position, c.playerWindow);
  EXPECT_EQ(fit.inPosition, c.inPosition);
  EXPECT_EQ(fit.slotTableFormation, c.tableFormation);
  if (!c.playerWindow) {
    EXPECT_EQ(FormationFit::Offense(plan, c.formation).InPosition(c.slot, position_word::PackTrimmed(c.position).word),
              c.inPosition);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffensiveSlotFitTest,
    testing::Values(OffenseFitCase{"FlexTripleTightEndTakesReceiverAtSlot5", 1, 5, "WR", 11, false, true, 11},
                    OffenseFitCase{"PlayerWindowKeepsOwnLabels", 1, 5, "WR", 11, true, false, 1},
                    OffenseFitCase{"OwnLabelsWithoutFlex", 1, 5, "WR", 0, false, false, 1},
                    OffenseFitCase{"TripleTightEndRejectsQuarterback", 11, 4, "QB", 0, false, false, 11},
                    OffenseFitCase{"TripleTightEndTakesReceivingBack", 11, 4, "RB-WR", 0, false, true, 11},
                    OffenseFitCase{"TripleTightEndFirstPlaceKeepsTightEndRule", 11, 3, "WR", 0, false, false, 11},
                    OffenseFitCase{"BlankPositionOutAtLabelledSlot", 4, 6, "", 0, false, false, 4},
                    OffenseFitCase{"BlankPositionFitsFormationZero", 0, 6, "", 0, false, true, 0},
                    OffenseFitCase{"PaddedCodeIsTrimmed", 4, 9, "  C-G ", 0, false, true, 4},
                    OffenseFitCase{"FullHouseTightOrWide", 12, 4, "WR", 0, false, true, 12},
                    OffenseFitCase{"LinemanAtQuarterback", 4, 6, "OL", 0, false, false, 4},
                    OffenseFitCase{"DualCodeAtQuarterback", 4, 6, "QB-WR", 0, false, true, 4},
                    // A code longer than any known one fits no labelled place.
                    OffenseFitCase{"OverlongCodeOutAtQuarterback", 4, 6, "QB-WR-RB-TE", 0, false, false, 4},
                    OffenseFitCase{"FormationOutOfRangeNoLookUp", 14, 6, "", 0, false, true, 14},
                    OffenseFitCase{"SlotOutOfRangeNoLookUp", 4, 12, "", 0, false, true, 4},
                    // A damaged flex entry must not read past the tables.
                    OffenseFitCase{"FlexEntryOutOfRangeKeepsOwnLabels", 1, 5, "TE", 200, false, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct DefenseFitCase {
  const char* name;
  int formation;
  int slot;
  const char* position;
  int flexChoice;
  bool inPosition;
};

class DefensiveSlotFitTest : public testing::TestWithParam<DefenseFitCase> {};

TEST_P(DefensiveSlotFitTest, Fits) {
  const auto& c = GetParam();
  TeamGamePlan plan;
  plan.FlexDefenseFormation[1] = static_cast<std::uint8_t>(c.flexChoice);
  EXPECT_EQ(CheckDefensiveSlotFit(plan, c.formation, c.slot, c.position).inPosition, c.inPosition);
  EXPECT_EQ(FormationFit::Defense(plan, c.formation).InPosition(c.slot, position_word::PackTrimmed(c.position).word),
            c.inPosition);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefensiveSlotFitTest,
                         testing::Values(DefenseFitCase{"EndAtEnd", 1, 1, "DE-LB", 0, true},
                                         DefenseFitCase{"TackleNotAtEnd", 1, 1, "DT", 0, false},
                                         DefenseFitCase{"GenericLinemanAtTackle", 1, 3, "DL", 0, true},
                                         DefenseFitCase{"EndOnSecondTwoManLine", 7, 2, "DE", 0, true},
                                         DefenseFitCase{"SafetyLinebackerInside", 1, 6, "LB-S", 0, true},
                                         DefenseFitCase{"EndAtInsideLinebacker", 1, 6, "DE-LB", 0, false},
                                         DefenseFitCase{"CornerAtSafety", 1, 10, "CB", 0, false},
                                         DefenseFitCase{"SafetyAtExtraBack", 4, 11, "S", 0, true},
                                         DefenseFitCase{"FlexThreeFourPutsOutsideLinebackerAtSlot4", 1, 4, "OLB", 2,
                                                        true},
                                         DefenseFitCase{"FormationZeroFitsNobody", 0, 1, "DE", 0, false},
                                         DefenseFitCase{"BlankFitsNothing", 1, 8, "", 0, false},
                                         DefenseFitCase{"OutOfRangeNoLookUp", 17, 1, "", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A formation's fit, looked up once, answers as the one-place checks do for
// every formation, flex choice, place and position, by word and by bit, and
// so does a layout's.
TEST(FormationFitTest, AgreesWithThePlaceChecks) {
  const std::vector<std::string> positions = {"",
                                              "QB",
                                              "RB",
                                              "WR",
                                              "TE",
                                              "HB",
                                              "T",
                                              "G",
                                              "C",
                                              "OL",
                                              "QB-RB",
                                              "QB-WR",
                                              "RB-WR",
                                              "TE-WR",
                                              "G-T",
                                              "C-G",
                                              "C-T",
                                              "DE",
                                              "DT",
                                              "DL",
                                              "DE-LB",
                                              "LB",
                                              "ILB",
                                              "OLB",
                                              "LB-S",
                                              "CB",
                                              "S",
                                              "DB",
                                              " WR ",
                                              "  S",
                                              "K",
                                              "P",
                                              "QB-WR-RB-TE",
                                              std::string("RB\0", 3)};
  for (const int flex : {0, 2, 4, 11, 13, 16, 200}) {
    TeamGamePlan plan;
    plan.FlexOffenseFormation[1] = plan.FlexOffenseFormation[2] = static_cast<std::uint8_t>(flex);
    plan.FlexDefenseFormation[1] = plan.FlexDefenseFormation[2] = static_cast<std::uint8_t>(flex);
    for (int formation = -1; formation <= kDefenseFormationCount + 1; ++formation) {
      const FormationFit offense = FormationFit::Offense(plan, formation);
      const FormationFit defense = FormationFit::Defense(plan, formation);
      for (int slot = 0; slot <= kFormationSlotCount + 1; ++slot) {
        for (const std::string& position : positions) {
          SCOPED_TRACE(testing::Message() << "flex " << flex << " formation " << formation << " slot " << slot
                                          << " position '" << position << "'");
          const std::uint64_t packed = position_word::PackTrimmed(position).word;
          EXPECT_EQ(offense.InPosition(slot, packed),
                    CheckOffensiveSlotFit(plan, formation, slot, position).inPosition);
          EXPECT_EQ(defense.InPosition(slot, packed),
                    CheckDefensiveSlotFit(plan, formation, slot, position).inPosition);
          // The fills ask a place of every man by bits.
          EXPECT_EQ((offense.PositionBits(slot) & FormationFit::OffensePositionBit(packed)) != 0,
                    offense.InPosition(slot, packed));
          EXPECT_EQ((defense.PositionBits(slot) & FormationFit::DefensePositionBit(packed)) != 0,
                    defense.InPosition(slot, packed));
          // The fills and the ratings look the layout up by the table
          // formation the place checks name, the player window's included.
          if (slot < 1 || slot > kFormationSlotCount || formation < 1) continue;
          for (const bool playerWindow : {false, true}) {
            if (formation <= kOffenseFormationCount) {
              const SlotFit fit = CheckOffensiveSlotFit(plan, formation, slot, position, playerWindow);
              const FormationFit layout = FormationFit::OffenseLayout(fit.slotTableFormation);
              EXPECT_EQ(layout.InPosition(slot, packed), fit.inPosition);
              EXPECT_EQ((layout.PositionBits(slot) & FormationFit::OffensePositionBit(packed)) != 0, fit.inPosition);
            }
            if (formation <= kDefenseFormationCount) {
              const SlotFit fit = CheckDefensiveSlotFit(plan, formation, slot, position, playerWindow);
              const FormationFit layout = FormationFit::DefenseLayout(fit.slotTableFormation);
              EXPECT_EQ(layout.InPosition(slot, packed), fit.inPosition);
              EXPECT_EQ((layout.PositionBits(slot) & FormationFit::DefensePositionBit(packed)) != 0, fit.inPosition);
            }
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------- the whole fill

void ExpectFullAndConsistent(const PlaySide& side) {
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    std::set<int> seen;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.offenseLineups[f][s];
      ASSERT_NE(p, 0) << "offence " << f << " slot " << s;
      EXPECT_TRUE(seen.insert(p).second) << "offence " << f << " has player " << p << " twice";
      EXPECT_EQ(side.offenseFormationSlots[f][p], s);
    }
  }
  for (int f = 1; f <= kDefenseFormationCount; ++f) {
    std::set<int> seen;
    for (int s = 1; s <= kFormationSlotCount; ++s) {
      const int p = side.defenseLineups[f][s];
      ASSERT_NE(p, 0) << "defence " << f << " slot " << s;
      EXPECT_TRUE(seen.insert(p).second) << "defence " << f << " has player " << p << " twice";
      EXPECT_EQ(side.defenseFormationSlots[f][p], s);
    }
  }
}

// The fills' values round as std::nearbyint does: halves to the even
// neighbour, on both sides of zero, and a value's fraction close to a half
// goes the nearer way.
TEST(AutofillLineupsTest, ValuesRoundHalvesToEven) {
  for (const double value : {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 2.5000000000000004, 1234567.5,
                             1234568.5, 999999.4, -999999.6, 120000.0 + 15 / 10.0, 0.0, -0.0}) {
    EXPECT_EQ(RoundHalfToEven(value), static_cast<int>(std::nearbyint(value))) << value;
  }
}

// The fills pass by a formation with no open place, its places read as two
// overlapping words: an open place is found wherever it lies, and none in a
// full lineup of men whose bytes a borrow could trip on, nor in the unused
// element 0.
TEST(AutofillLineupsTest, AnOpenPlaceIsFoundWhereverItLiesAndNoneInAFullLineup) {
  for (const int man : {1, 2, kMaxPlayerSlot, 0x80, 0xFF}) {
    FormationLineup full;
    full.fill(static_cast<std::uint8_t>(man));
    full.data()[0] = 0;
    EXPECT_FALSE(lineup_fill::HasOpenPlace(full)) << man;
    for (int open = 1; open <= kFormationSlotCount; ++open) {
      FormationLineup lineup = full;
      lineup[open] = 0;
      EXPECT_TRUE(lineup_fill::HasOpenPlace(lineup)) << man << " at " << open;
    }
  }
}

TEST(AutofillLineupsTest, FillsEveryFormationAndEveryJobOfAFixtureSide) {
  SeedRandom(7);
  PlaySide side = ChartedSide();
  AutofillLineups(side, OutsideGame());
  ExpectFullAndConsistent(side);

  // Starters where the charts put them.
  EXPECT_EQ(side.offenseLineups[1][6], FixtureSlot("Archer"));
  EXPECT_EQ(side.offenseLineups[1][9], FixtureSlot("Vance"));
  EXPECT_EQ(side.defenseLineups[1][1], FixtureSlot("Abbot"));

  const auto& roles = side.roles;
  EXPECT_EQ(roles.kicker, FixtureSlot("Tully"));
  EXPECT_EQ(roles.kickoffKicker, FixtureSlot("Tully"));
  EXPECT_EQ(roles.punter, FixtureSlot("Umber"));
  EXPECT_EQ(roles.longSnapper, FixtureSlot("Vance"));
  for (const int job : {int{roles.holder}, int{roles.returner}, int{roles.secondReturner}}) EXPECT_NE(job, 0);
  EXPECT_NE(roles.returner, roles.secondReturner);
  const std::set<int> kickReturners{roles.kickReturners[1], roles.kickReturners[2], roles.kickReturners[3]};
  EXPECT_EQ(kickReturners.size(), 3u);
  EXPECT_EQ(kickReturners.count(0), 0u);

  // Outside a game the jobs are marked in the player records too.
  EXPECT_EQ(Block(side, "Tully").player.kicker, 1);
  EXPECT_EQ(Block(side, "Umber").player.punter, 1);
  EXPECT_EQ(Block(side, "Vance").player.longSnapper, 1);
  EXPECT_EQ(side.players[roles.secondReturner].depth.secondPuntReturner, 1);
  for (int k = 1; k <= kKickReturnerCount; ++k)
    EXPECT_EQ(side.players[roles.kickReturners[k]].player.kickReturnerNumber, k);

  // The formation ratings were rebuilt.
  EXPECT_GT(side.formationRatings.FormationRunBlock[1], 0);
  EXPECT_GT(side.formationRatings.FormationDefenseTotal[1], 0);
}

TEST(AutofillLineupsTest, SameSeedGivesTheSameLineups) {
  auto run = [] {
    SeedRandom(2024);
    PlaySide side = ChartedSide();
    AutofillLineups(side, OutsideGame());
    return side;
  };
  const PlaySide a = run();
  const PlaySide b = run();
  EXPECT_EQ(a.offenseLineups, b.offenseLineups);
  EXPECT_EQ(a.defenseLineups, b.defenseLineups);
  EXPECT_EQ(a.offenseFormationSlots, b.offenseFormationSlots);
  EXPECT_EQ(a.defenseFormationSlots, b.defenseFormationSlots);
  EXPECT_EQ(a.roles.holder, b.roles.holder);
  EXPECT_EQ(a.roles.kickReturners, b.roles.kickReturners);
  EXPECT_EQ(a.roles.returner, b.roles.returner);
}

TEST(AutofillLineupsTest, EraseThenFillAgainAfterLineupsWereSetByHand) {
  PlaySide side = ChartedSide();
  AutofillLineups(side, OutsideGame());
  FoldFormationSlots(side, FixtureSlot("Archer"));

  EraseLineups(side);
  EXPECT_EQ(side.offenseLineups, OffenseLineupTable{});
  EXPECT_EQ(side.defenseLineups, DefenseLineupTable{});
  EXPECT_EQ(side.offenseFormationSlots, OffenseFormationSlotTable{});
  EXPECT_EQ(side.defenseFormationSlots, DefenseFormationSlotTable{});
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_EQ(side.roles.kickReturners, (decltype(SpecialTeamsRoles::kickReturners){}));
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const auto& b = side.players[p];
    EXPECT_EQ(b.player.kicker + b.player.kickoffKicker + b.player.punter + b.player.puntReturner +
                  b.player.kickReturnerNumber + b.player.holder + b.player.longSnapper + b.depth.secondPuntReturner,
              0);
    EXPECT_EQ(b.ratings.offenseFormationSlots, (std::array<std::uint8_t, kOffenseFormationCount>{}));
  }
  // Depth charts stay.
  EXPECT_EQ(DepthNumber(Block(side, "Archer"), DepthChart::QB), 10);

  AutofillLineups(side, OutsideGame());
  ExpectFullAndConsistent(side);
}

TEST(AutofillLineupsTest, KeepsFilledPlacesAndOwnSlots) {
  PlaySide side = ChartedSide();
  const int archer = FixtureSlot("Archer");
  const int cole = FixtureSlot("Cole");
  // Cole stands at quarterback of formation 2 by hand; Archer's own place in
  // formation 4 is slot 3, which somebody else holds.
  side.offenseLineups[2][6] = static_cast<std::uint8_t>(cole);
  side.offenseFormationSlots[2][cole] = 6;
  side.offenseFormationSlots[4][archer] = 3;
  side.offenseLineups[4][3] = static_cast<std::uint8_t>(FixtureSlot("Kemp"));
  side.offenseFormationSlots[4][FixtureSlot("Kemp")] = 3;
  // Formation 5 is full already: nothing in it moves.
  for (int s = 1; s <= kFormationSlotCount; ++s) side.offenseLineups[5][s] = static_cast<std::uint8_t>(40 + s);
  const auto formation5 = side.offenseLineups[5];

  AutofillOffensiveLineups(side, OutsideGame());
  EXPECT_EQ(side.offenseLineups[2][6], cole);
  EXPECT_EQ(side.offenseLineups[5], formation5);
  for (int s = 1; s <= kFormationSlotCount; ++s) EXPECT_NE(side.offenseLineups[4][s], archer) << s;
  EXPECT_EQ(side.offenseLineups[4][6], FixtureSlot("Bascom"));
  EXPECT_EQ(side.offenseLineups[3][6], archer);
}

TEST(AutofillLineupsTest, QuickRefillLeavesTheOwnSlotsAlone) {
  PlaySide side = ChartedSide();
  LineupFillSituation s = LeagueGame();
  s.quickRefill = true;
  AutofillOffensiveLineups(side, s);
  AutofillDefensiveLineups(side, s);
  EXPECT_EQ(side.offenseLineups[1][6], FixtureSlot("Archer"));
  EXPECT_EQ(side.offenseFormationSlots, OffenseFormationSlotTable{});
  EXPECT_EQ(side.defenseFormationSlots, DefenseFormationSlotTable{});
}

// The fills read who may come in a word of men at a time: a man at the
// first or last place of a word, or at the roster's very last places, wins
// his place wherever he stands.
TEST(AutofillLineupsTest, AManAtAnyRosterPlaceWinsHisPlace) {
  auto fill = [](PlaySide& side) {
    SeedRandom(5);
    AutofillDefensiveLineups(side, OutsideGame());
  };
  PlaySide plain = ChartedSide();
  fill(plain);
  const int end = plain.defenseLineups[1][1];
  ASSERT_NE(end, 0);
  for (const int at : {64, 65, 72, 73, 75}) {
    PlaySide side = ChartedSide();
    ASSERT_EQ(side.players[at].player.teamNumber, 0) << at;
    std::swap(side.players[at], side.players[end]);
    fill(side);
    EXPECT_EQ(side.defenseLineups[1][1], at) << at;
  }
}

TEST(AutofillLineupsTest, BlowoutFormationsPlayTheBackupsFirst) {
  PlaySide side = ChartedSide();
  AutofillLineups(side, OutsideGame());
  // Offence 13: 99999 minus the base value puts the third quarterback first.
  EXPECT_EQ(side.offenseLineups[1][6], FixtureSlot("Archer"));
  EXPECT_EQ(side.offenseLineups[13][6], FixtureSlot("Cole"));
  // Defence 16: the first-ranked end gets nothing from the reversed chart.
  const int abbot = FixtureSlot("Abbot");
  EXPECT_TRUE(side.defenseLineups[1][1] == abbot || side.defenseLineups[1][2] == abbot);
  for (int s = 1; s <= 4; ++s) EXPECT_NE(side.defenseLineups[16][s], abbot) << s;
}

TEST(AutofillLineupsTest, PreferredSidesDecideBetweenLeftAndRight) {
  {
    PlaySide side = ChartedSide();
    Block(side, "Pike").profile.offensePreferredSide = 2;  // right
    AutofillOffensiveLineups(side, OutsideGame());
    EXPECT_EQ(side.offenseLineups[1][7], FixtureSlot("Quill"));
    EXPECT_EQ(side.offenseLineups[1][11], FixtureSlot("Pike"));
  }
  {
    PlaySide side = ChartedSide();
    AutofillOffensiveLineups(side, OutsideGame());
    EXPECT_EQ(side.offenseLineups[1][7], FixtureSlot("Pike"));
  }
  {
    // The first end place asks for a right end.
    PlaySide side = ChartedSide();
    Block(side, "Abbot").profile.defensePreferredSide = 1;  // left
    AutofillDefensiveLineups(side, OutsideGame());
    EXPECT_EQ(side.defenseLineups[1][1], FixtureSlot("Birch"));
    EXPECT_EQ(side.defenseLineups[1][2], FixtureSlot("Abbot"));
  }
}

TEST(AutofillLineupsTest, GenericBackLosesTheCornerPlaceToAnEqualCorner) {
  PlaySide side = test::MakeFixtureSide();  // no charts: ratings and codes decide
  for (const char* gone : {"Nash", "Rhodes"}) Block(side, gone).player.teamNumber = test::kFixtureTeamNumber + 1;
  auto& moss = Block(side, "Moss");
  moss.player.defensePosition = "DB";
  Block(side, "Odom").ratings = moss.ratings;
  AutofillDefensiveLineups(side, OutsideGame());
  EXPECT_EQ(side.defenseLineups[1][8], FixtureSlot("Odom"));
}

TEST(AutofillLineupsTest, ComputerCoachPutsTheBetterCoverSafetyFirst) {
  auto fill = [](bool computer) {
    PlaySide side = ChartedSide();
    // Pratt leads the safety chart, Quinn follows him; Quinn covers better.
    auto& quinn = Block(side, "Quinn");
    quinn.ratings.passDefenseRating = 8;
    quinn.ratings.totalDefenseRating = 9;
    quinn.realSeason.tackles = 40;
    Block(side, "Pratt").ratings.passDefenseRating = 6;
    ComputerDepth(side, EraTables{});
    LineupFillSituation s = OutsideGame();
    s.computerCoached = computer;
    AutofillDefensiveLineups(side, s);
    return side;
  };
  const PlaySide side = fill(true);
  for (int f = 1; f <= 9; ++f) {
    const int from = kFormationTables.formationDLCount[f] + kFormationTables.formationLBCount[f];
    const auto figure = [&](int slot) {
      const auto& b = side.players[side.defenseLineups[f][slot]];
      return b.ratings.passDefenseRating * 1000 - b.realSeason.tackles;
    };
    EXPECT_GE(figure(from + 3), figure(from + 4)) << f;
    EXPECT_EQ(side.defenseFormationSlots[f][side.defenseLineups[f][from + 3]], from + 3);
  }
  EXPECT_EQ(side.defenseLineups[1][10], FixtureSlot("Quinn"));
  // A human coach's safeties stand as the fill put them.
  EXPECT_EQ(fill(false).defenseLineups[1][10], FixtureSlot("Pratt"));
}

TEST(AutofillLineupsTest, InALeagueGameAReceivingBackMovesToTheEmptyFirstBackPlace) {
  PlaySide side = ChartedSide();
  AutofillLineups(side, OutsideGame());
  const int lund = FixtureSlot("Lund");
  auto& back = Block(side, "Lund");
  back.realSeason.rushingAttempts = 60;
  back.realSeason.receptions = 30;
  DepthNumber(back, DepthChart::RB) = 6;
  // Formation 4 (one back, three receivers): Lund at a receiver place, the
  // back's place empty.
  auto& lineup = side.offenseLineups[4];
  for (int s = 1; s <= kFormationSlotCount; ++s) side.offenseFormationSlots[4][lineup[s]] = 0;
  lineup[1] = 0;
  lineup[3] = static_cast<std::uint8_t>(lund);
  for (int s = 1; s <= kFormationSlotCount; ++s)
    if (lineup[s] != 0) side.offenseFormationSlots[4][lineup[s]] = static_cast<std::uint8_t>(s);

  AutofillOffensiveLineups(side, LeagueGame());
  EXPECT_EQ(lineup[1], lund);
  EXPECT_EQ(side.offenseFormationSlots[4][lund], 1);
  EXPECT_NE(lineup[3], 0);
  EXPECT_NE(lineup[3], lund);
}

TEST(AutofillLineupsTest, ASecondReceivingBackSendsTheFirstBackToHisPlace) {
  PlaySide side = ChartedSide();
  const int lund = FixtureSlot("Lund");
  const int orr = FixtureSlot("Orr");
  for (const int p : {lund, orr}) {
    auto& b = side.players[p];
    b.player.offensePosition = "RB-WR";
    b.realSeason.rushingAttempts = 60;
    b.realSeason.receptions = 30;
    DepthNumber(b, DepthChart::RB) = 6;
  }
  side.offenseLineups[4][2] = static_cast<std::uint8_t>(lund);
  side.offenseLineups[4][4] = static_cast<std::uint8_t>(orr);
  side.offenseFormationSlots[4][lund] = 2;
  side.offenseFormationSlots[4][orr] = 4;

  AutofillOffensiveLineups(side, LeagueGame());
  EXPECT_EQ(side.offenseLineups[4][1], orr);
  EXPECT_EQ(side.offenseLineups[4][2], lund);
  EXPECT_EQ(side.offenseFormationSlots[4][lund], 2);
  EXPECT_EQ(side.offenseFormationSlots[4][orr], 1);
}

TEST(AutofillLineupsTest, SingleWingPutsAPasserAtTheFirstBackPlace) {
  PlaySide side = ChartedSide();
  side.plan.AlwaysUseSingleWing = 1;
  Block(side, "Garber").player.offensePosition = "QB-RB";
  AutofillOffensiveLineups(side, OutsideGame());
  for (const int f : {1, 4, 9})
    EXPECT_EQ(TrimBlanks(side.players[side.offenseLineups[f][1]].player.offensePosition).substr(0, 2), "QB") << f;
}

TEST(AutofillLineupsTest, InAStartedGameATiredPlayerWhoRestsSitsOut) {
  PlaySide side = ChartedSide();
  side.fatigueMeter.fill(100);
  side.gameStartFatigueMeter.fill(100);
  const int pike = FixtureSlot("Pike");
  side.fatigueMeter[pike] = 79;
  side.gameStartFatigueMeter[pike] = 70;
  Block(side, "Pike").profile.restWhenTired = 1;
  LineupFillSituation s = LeagueGame();
  s.gameStarted = true;
  AutofillOffensiveLineups(side, s);
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    for (int slot = 1; slot <= kFormationSlotCount; ++slot)
      EXPECT_NE(side.offenseLineups[f][slot], pike) << f << "/" << slot;
}

// The skill places' bonus for a real season goes to a man out of position
// too: with the receivers all tired and without catches, a fresh tackle who
// has caught a pass outbids them at a receiver's place, and only there; at a
// back's place, where carries count, they still win.
TEST(AutofillLineupsTest, InAStartedGameAFreshCatcherOutOfPositionOutbidsTiredReceivers) {
  PlaySide side = ChartedSide();
  int tackle = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    auto& block = side.players[p];
    block.realSeason.receptions = 0;
    block.realSeason.rushingAttempts = 0;
    if (tackle == 0 && block.player.teamNumber == side.teamNumber && TrimBlanks(block.player.offensePosition) == "T")
      tackle = p;
  }
  ASSERT_NE(tackle, 0);
  side.players[tackle].realSeason.receptions = 10;
  side.fatigueMeter.fill(50);
  side.gameStartFatigueMeter.fill(100);
  side.fatigueMeter[tackle] = 100;
  LineupFillSituation s = LeagueGame();
  s.gameStarted = true;
  AutofillOffensiveLineups(side, s);
  const int table = CheckOffensiveSlotFit(side.plan, 1, 1, {}, false).slotTableFormation;
  int firstReceiverPlace = 0;
  for (int slot = 1; slot <= kFormationSlotCount && firstReceiverPlace == 0; ++slot)
    if (kFormationTables.offenseSlotPositions[table][slot] == "WR") firstReceiverPlace = slot;
  ASSERT_NE(firstReceiverPlace, 0);
  ASSERT_LE(firstReceiverPlace, 5);
  EXPECT_EQ(side.offenseLineups[1][firstReceiverPlace], tackle);
  for (int slot = 1; slot < firstReceiverPlace; ++slot) EXPECT_NE(side.offenseLineups[1][slot], tackle) << slot;
}

// A named man out of position is worth his depth on a group label's charts,
// his ratings and his positions' bonus there: a fresh end ranked on the inside
// linebackers' chart outbids tired linebackers at a linebackers' place only
// with the bonus his line position brings, and wins it.
TEST(AutofillLineupsTest, InAStartedGameARankedEndOutOfPositionOutbidsTiredLinebackers) {
  PlaySide side = ChartedSide();
  constexpr int kFormation = 5;  // four linemen, two places labelled "LB"
  constexpr int kPlace = 5;
  ASSERT_EQ(kFormationTables.defenseSlotPositions[kFormation][kPlace], "LB");
  ASSERT_FALSE(CheckDefensiveSlotFit(side.plan, kFormation, kPlace, "DE", false).inPosition);
  int end = 0;
  std::vector<int> offence;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const auto& player = side.players[p].player;
    if (player.teamNumber != side.teamNumber) continue;
    const std::string_view defence = TrimBlanks(player.defensePosition);
    if (end == 0 && defence == "DE") end = p;
    if (defence.empty()) offence.push_back(p);
  }
  ASSERT_NE(end, 0);
  ASSERT_GE(offence.size(), static_cast<std::size_t>(kFormationSlotCount - 1));
  // Every place of the formation but the linebackers' first is held by a
  // man of the offence, so the end is still open there.
  for (int slot = 1, k = 0; slot <= kFormationSlotCount; ++slot)
    if (slot != kPlace) side.defenseLineups[kFormation][slot] = static_cast<std::uint8_t>(offence[k++]);
  auto& block = side.players[end];
  block.depth.depthValues.fill(0);
  block.depth.depthValues[static_cast<std::size_t>(DepthChart::ILB) - 1] = 10;
  block.ratings.runDefenseRating = block.ratings.passDefenseRating = block.ratings.passRushRating = 0;
  block.ratings.totalDefenseRating = 0;
  block.realSeason.tackles = 0;
  block.realSeason.interceptions = 0;
  side.fatigueMeter.fill(50);
  side.gameStartFatigueMeter.fill(100);
  side.fatigueMeter[end] = 100;
  LineupFillSituation s = LeagueGame();
  s.gameStarted = true;
  AutofillDefensiveLineups(side, s);
  EXPECT_EQ(side.defenseLineups[kFormation][kPlace], end);
}

TEST(AutofillLineupsTest, OutsideAGameClearsPlayOutsOfBothSidesAndRatingsOnlyFillsNothing) {
  PlaySide side = ChartedSide();
  PlaySide other = ChartedSide();
  side.playsOut[3] = 4;
  other.playsOut[5] = 2;
  other.passingUsageLevel[1] = 1;
  LineupFillSituation s = OutsideGame();
  s.formationRatingsOnly = true;
  side.offenseLineups[1][7] = static_cast<std::uint8_t>(FixtureSlot("Pike"));
  AutofillLineups(side, s, {}, &other);
  EXPECT_EQ(side.playsOut[3], 0);
  EXPECT_EQ(other.playsOut[5], 0);
  EXPECT_EQ(other.passingUsageLevel[1], 0);
  EXPECT_EQ(side.offenseLineups[1][6], 0);
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_GT(side.formationRatings.FormationRunBlock[1], 0);

  // In a game the play-outs stand, and the player sitting out is passed over.
  side.playsOut[FixtureSlot("Archer")] = 3;
  AutofillLineups(side, LeagueGame(), {}, &other);
  EXPECT_EQ(side.playsOut[FixtureSlot("Archer")], 3);
  EXPECT_EQ(side.offenseLineups[1][6], FixtureSlot("Bascom"));
}

TEST(AutofillLineupsTest, ASideWithoutATeamStaysEmpty) {
  PlaySide side;
  AutofillLineups(side, OutsideGame());
  EXPECT_EQ(side.offenseLineups, OffenseLineupTable{});
  EXPECT_EQ(side.defenseLineups, DefenseLineupTable{});
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_EQ(side.roles.kickReturners, (decltype(SpecialTeamsRoles::kickReturners){}));
}

// ------------------------------------------------------------ special teams

TEST(AutofillSpecialTeamsTest, BulkUpdateLeavesEveryJobAlone) {
  PlaySide side = ChartedSide();
  LineupFillSituation s = OutsideGame();
  s.bulkTeamUpdate = true;
  AutofillSpecialTeams(side, s);
  EXPECT_EQ(side.roles.kicker, 0);
  EXPECT_EQ(side.roles.punter, 0);
  EXPECT_EQ(side.roles.kickReturners[1], 0);
}

TEST(AutofillSpecialTeamsTest, NamedJobsStayAndOnlyEmptyOnesAreFilled) {
  PlaySide side = ChartedSide();
  side.roles.kicker = static_cast<std::uint8_t>(FixtureSlot("Umber"));
  AutofillSpecialTeams(side, OutsideGame());
  EXPECT_EQ(side.roles.kicker, FixtureSlot("Umber"));
  EXPECT_EQ(Block(side, "Tully").player.kicker, 0);
  EXPECT_EQ(side.roles.kickoffKicker, FixtureSlot("Tully"));
}

TEST(AutofillSpecialTeamsTest, EqualPuntReturnSpecialistsGoToTheLaterSlotFirst) {
  PlaySide side = ChartedSide();
  Block(side, "Hale").realSeason.puntReturns = 20;
  Block(side, "Lund").realSeason.puntReturns = 20;
  AutofillSpecialTeams(side, OutsideGame());
  EXPECT_EQ(side.roles.returner, FixtureSlot("Lund"));
  EXPECT_EQ(side.roles.secondReturner, FixtureSlot("Hale"));
  EXPECT_EQ(Block(side, "Lund").player.puntReturner, 1);
  EXPECT_EQ(Block(side, "Hale").depth.secondPuntReturner, 1);
}

TEST(AutofillSpecialTeamsTest, BackupPasserHoldsAndAChosenHolderBeatsEverybody) {
  const std::vector<double> ones(4000, 0.0);  // every RollNumber gives 1
  {
    PlaySide side = ChartedSide();
    Block(side, "Cole").realSeason.passAttempts = 150;
    ScopedRandomScript script(ones);
    AutofillSpecialTeams(side, OutsideGame());
    // Archer 480 attempts: 1 + 1 + 5; Bascom 90: 1 + 1 + 10; Cole: 1 + 1 + 3.
    EXPECT_EQ(side.roles.holder, FixtureSlot("Bascom"));
  }
  {
    PlaySide side = ChartedSide();
    Block(side, "Kemp").player.canHold = 1;
    AutofillSpecialTeams(side, OutsideGame());
    EXPECT_EQ(side.roles.holder, FixtureSlot("Kemp"));
  }
}

TEST(AutofillSpecialTeamsTest, KickReturnersAreThreeDifferentPlayersAndBallCarriersFillIn) {
  PlaySide side = ChartedSide();
  // Two kick-return specialists and no punt returners: the third place goes
  // to a back or a receiver.
  for (const char* name : {"Odom", "Jarvis", "Hale", "Lund"}) Block(side, name).player.specialTeamsPosition = "";
  Block(side, "Dunmore").realSeason.kickReturns = 20;
  Block(side, "Fenn").realSeason.kickReturns = 10;
  AutofillSpecialTeams(side, OutsideGame());
  const auto& kr = side.roles.kickReturners;
  EXPECT_EQ(kr[1], FixtureSlot("Dunmore"));
  EXPECT_EQ(kr[2], FixtureSlot("Fenn"));
  const auto third = TrimBlanks(side.players[kr[3]].player.offensePosition);
  EXPECT_TRUE(third == "RB" || third == "WR" || third == "RB-WR") << third;
}

// A kick returner named by hand before the run, to the middle job, is
// passed over by the jobs on either side of it, as is the man the first job
// names; a second run in the same game starts from the jobs as they stand.
TEST(AutofillSpecialTeamsTest, AKickReturnerNamedToOneJobGetsNoOther) {
  PlaySide side = ChartedSide();
  Block(side, "Dunmore").realSeason.kickReturns = 20;
  Block(side, "Fenn").realSeason.kickReturns = 10;
  const int dunmore = FixtureSlot("Dunmore");
  const int fenn = FixtureSlot("Fenn");
  auto& kr = side.roles.kickReturners;
  kr[2] = static_cast<std::uint8_t>(dunmore);
  AutofillSpecialTeams(side, LeagueGame());
  EXPECT_EQ(kr[1], fenn);
  EXPECT_EQ(kr[2], dunmore);
  EXPECT_NE(kr[3], 0);
  EXPECT_NE(kr[3], dunmore);
  EXPECT_NE(kr[3], fenn);

  kr[1] = 0;
  kr[3] = static_cast<std::uint8_t>(fenn);
  AutofillSpecialTeams(side, LeagueGame());
  EXPECT_NE(kr[1], 0);
  EXPECT_NE(kr[1], dunmore);
  EXPECT_NE(kr[1], fenn);
}

TEST(AutofillSpecialTeamsTest, ComputerCoachHalvesAReturnerOverusedInTheReplaySeason) {
  const std::vector<double> zeros(4000, 0.0);
  auto fill = [&](const LineupFillSituation& s) {
    PlaySide side = ChartedSide();
    for (const char* name : {"Dunmore", "Fenn", "Jarvis", "Odom"}) Block(side, name).realSeason.kickReturns = 30;
    auto& busy = Block(side, "Dunmore");
    busy.realSeason.kickReturns = 40;
    busy.replaySeason.kickReturns = 30;  // 3.7 a game against 2.5
    busy.replaySeason.games = 8;
    ScopedRandomScript script(zeros);
    AutofillSpecialTeams(side, s);
    return side.roles.kickReturners[1];
  };
  EXPECT_EQ(fill(OutsideGame()), FixtureSlot("Dunmore"));  // 45 against 35
  EXPECT_EQ(fill(LeagueGame()), FixtureSlot("Fenn"));      // 40 x 0.5 + 100 against 130
  LineupFillSituation human = LeagueGame();
  human.computerCoached = false;
  EXPECT_EQ(fill(human), FixtureSlot("Dunmore"));  // a human coach's returners go by real returns
}

// A running game keeps the men's positions from one kick's refill to the
// next: each refill must name the men and take the draws a fresh reading
// would, and read a man the kept reading passed over while he was hurt. The
// game marks every change to whether a man may play; a refill with none
// marked since the last takes the same men as may play.
TEST(AutofillSpecialTeamsTest, AKeptReadingOfThePositionsRefillsAsAFreshOneAndTakesInAManHealedSince) {
  PlaySide fresh = ChartedSide();
  Block(fresh, "Dunmore").realSeason.kickReturns = 20;
  Block(fresh, "Fenn").realSeason.kickReturns = 10;
  Block(fresh, "Dunmore").player.injuryGames = 2;
  PlaySide kept = fresh;
  SpecialTeamsPositions positions{};
  // The draw after a refill's is the same only when both took as many.
  const auto refill = [](PlaySide& side, SpecialTeamsPositions* reading) {
    side.roles.kickReturners.fill(0);
    side.roles.returner = 0;
    SeedRandom(11);
    AutofillSpecialTeams(side, LeagueGame(), reading);
    return RandomReal();
  };
  const int dunmore = FixtureSlot("Dunmore");
  for (const bool healed : {false, true, true}) {
    Block(fresh, "Dunmore").player.injuryGames = healed ? 0 : 2;
    if (Block(kept, "Dunmore").player.injuryGames != Block(fresh, "Dunmore").player.injuryGames) {
      Block(kept, "Dunmore").player.injuryGames = Block(fresh, "Dunmore").player.injuryGames;
      ++positions.fitnessMark;
    }
    EXPECT_EQ(refill(fresh, nullptr), refill(kept, &positions)) << healed;
    EXPECT_EQ(kept.roles.kickReturners, fresh.roles.kickReturners) << healed;
    EXPECT_EQ(kept.roles.returner, fresh.roles.returner) << healed;
    EXPECT_EQ(kept.roles.kickReturners[1] == dunmore, healed);
  }
}

// Men of no return kind are each worth 1 to a return job and take no draw:
// they fill the jobs only when nobody is worth more, the earliest of them
// first for a kick return and the latest for a punt return, and a man of a
// return kind worth exactly 1 ties with them by roster order. A kept reading
// of the positions, taken while everybody was fit, must not let a man hurt
// since, and marked so, in.
TEST(AutofillSpecialTeamsTest, MenOfNoReturnKindFillTheReturnJobsNobodyIsWorthMoreTo) {
  struct Case {
    const char* name;
    int kickReturns;  // Dunmore's, the one man of a return kind left
    bool passersHurt;
    std::array<const char*, 3> kickReturners;
  };
  const Case cases[] = {
      {"a tie goes to the earlier plain men", 1, false, {"Archer", "Bascom", "Cole"}},
      {"no returns is worth nothing", 0, false, {"Archer", "Bascom", "Cole"}},
      {"one return beats the plain men", 2, false, {"Dunmore", "Archer", "Bascom"}},
      {"a tie goes to the earlier returner", 1, true, {"Dunmore", "Garber", "Marsh"}},
  };
  const auto keptReading = [] {
    SpecialTeamsPositions positions{};
    PlaySide fit = ChartedSide();
    AutofillSpecialTeams(fit, LeagueGame(), &positions);
    ++positions.fitnessMark;
    return positions;
  };
  for (const bool kept : {false, true}) {
    for (const Case& c : cases) {
      PlaySide side = ChartedSide();
      for (const char* name : {"Ealing", "Fenn", "Hale", "Ives", "Jarvis", "Kemp", "Lund", "Odom"})
        Block(side, name).player.injuryGames = 1;
      if (c.passersHurt)
        for (const char* name : {"Archer", "Bascom", "Cole"}) Block(side, name).player.injuryGames = 1;
      Block(side, "Dunmore").realSeason.kickReturns = static_cast<std::uint8_t>(c.kickReturns);
      LineupFillSituation human = LeagueGame();
      human.computerCoached = false;
      SpecialTeamsPositions positions = keptReading();
      AutofillSpecialTeams(side, human, kept ? &positions : nullptr);
      for (int k = 1; k <= kKickReturnerCount; ++k)
        EXPECT_EQ(side.roles.kickReturners[k], FixtureSlot(c.kickReturners[static_cast<std::size_t>(k - 1)]))
            << c.name << ", job " << k << (kept ? ", kept reading" : "");
    }
    PlaySide side = ChartedSide();
    for (const char* name : {"Dunmore", "Ealing", "Fenn", "Hale", "Ives", "Jarvis", "Kemp", "Lund", "Odom", "Umber"})
      Block(side, name).player.injuryGames = 1;
    SpecialTeamsPositions positions = keptReading();
    AutofillSpecialTeams(side, LeagueGame(), kept ? &positions : nullptr);
    EXPECT_EQ(side.roles.returner, FixtureSlot("Tully")) << kept;
    EXPECT_EQ(side.roles.secondReturner, FixtureSlot("Stone")) << kept;
  }
}

TEST(AutofillSpecialTeamsTest, InAGameAPlayerWithAnInjuryLetterGetsNoJob) {
  PlaySide side = ChartedSide();
  Block(side, "Tully").depth.injuryStatus = "q";
  Block(side, "Vance").player.injuryGames = 2;
  AutofillSpecialTeams(side, LeagueGame());
  const int tully = FixtureSlot("Tully");
  EXPECT_NE(side.roles.kicker, tully);
  EXPECT_NE(side.roles.kickoffKicker, tully);
  EXPECT_NE(side.roles.longSnapper, FixtureSlot("Vance"));
  EXPECT_NE(side.roles.kicker, 0);
  // In a game no marks are written.
  EXPECT_EQ(side.players[side.roles.kicker].player.kicker, 0);
}

}  // namespace
}  // namespace fb

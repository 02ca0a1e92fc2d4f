#pragma once
// The fixed formation tables, and the per-formation lineups of a side built
// from each player's formation assignments.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/OneBased.h"
#include "store/PlaySide.h"

namespace fb {

// The offensive count and slot tables have three columns past the named
// formations, laid out like formation 1, for callers that index them by a
// defensive formation number.
constexpr int kOffenseFormationColumns = 16;
constexpr int kQuarterbackSlot = 6;

// A position code, or "T/W" for a slot that takes a tight end or a wide
// receiver.
using FormationSlotLabel = std::string_view;

// Indexed by formation number (and slot 1..11 for the slot tables). Element
// 0 of each index is kept empty and still read: a formation past the tables
// is looked up as formation 0, which has no players and no labels.
struct FormationTables {
  std::array<std::string_view, kOffenseFormationColumns + 1> offenseFormationNames{};
  std::array<std::string_view, kDefenseFormationCount + 1> defenseFormationNames{};
  std::array<int, kOffenseFormationColumns + 1> formationWRCount{};
  std::array<int, kOffenseFormationColumns + 1> formationRBCount{};
  std::array<int, kOffenseFormationColumns + 1> formationTECount{};
  std::array<int, kDefenseFormationCount + 1> formationDLCount{};
  std::array<int, kDefenseFormationCount + 1> formationLBCount{};
  std::array<int, kDefenseFormationCount + 1> formationDBCount{};
  std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, kOffenseFormationColumns + 1>
      offenseSlotPositions{};
  std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, kDefenseFormationCount + 1>
      defenseSlotPositions{};
};

// Lays the slots out from the personnel counts, the way the formations are
// drawn: backs first, then receivers, tight ends in what is left; defence
// from the line back.
constexpr FormationTables BuildFormationTables() {
  FormationTables t{};

  constexpr OneBased<std::string_view, kOffenseFormationCount> offenseNames{
      "",     "2 WR - 2 RB",   "2 WR - 2 RB",   "2 WR - 2 RB", "3 WR - 1 RB", "3 WR - 2 RB", "4 WR", "4 WR - 1 TE",
      "5 WR", "Dbl TE - 1 RB", "Dbl TE - 2 RB", "Triple TE",   "Full House",  "Blowout"};
  struct OffenseCounts {
    int wr, rb, te;
  };
  // Formations 4..12 have counts of their own; every other column keeps those
  // of formation 1, 2 WR, 2 RB, 1 TE.
  constexpr OneBased<OffenseCounts, 12> offenseCounts{{{2, 2, 1},
                                                       {2, 2, 1},
                                                       {2, 2, 1},
                                                       {2, 2, 1},
                                                       {3, 1, 1},
                                                       {3, 2, 0},
                                                       {4, 1, 0},
                                                       {4, 0, 1},
                                                       {5, 0, 0},
                                                       {2, 1, 2},
                                                       {1, 2, 2},
                                                       {1, 1, 3},
                                                       {1, 3, 1}}};
  constexpr std::array<std::string_view, 6> interior{"QB", "T", "G", "C", "G", "T"};
  for (int n = 1; n <= kOffenseFormationColumns; ++n) {
    const OffenseCounts c = n >= 4 && n <= 12 ? offenseCounts[n] : offenseCounts[1];
    t.formationWRCount[n] = c.wr;
    t.formationRBCount[n] = c.rb;
    t.formationTECount[n] = c.te;
    auto& slots = t.offenseSlotPositions[n];
    for (int s = 6; s <= kFormationSlotCount; ++s) slots[s] = interior[static_cast<std::size_t>(s - 6)];
    int s = 1;
    for (int i = 0; i < c.rb; ++i) slots[s++] = "RB";
    for (int i = 0; i < c.wr; ++i) slots[s++] = "WR";
    for (; s <= 5; ++s) slots[s] = "TE";
    if (n <= kOffenseFormationCount) t.offenseFormationNames[n] = offenseNames[n];
  }
  t.offenseSlotPositions[12][4] = "T/W";
  t.offenseSlotPositions[12][5] = "T/W";

  constexpr OneBased<std::string_view, kDefenseFormationCount> defenseNames{
      "",           "4-3 Basic",  "3-4 Basic", "5-2 Basic", "3-3 Nickel",  "4-2 Nickel",
      "5-1 Nickel", "2-4 Nickel", "3-2 Dime",  "4-1 Dime",  "3-1 Quarter", "4-4 Stack",
      "5-3 Stack",  "5-4 Stack",  "6-2 Stack", "6-3 Stack", "Blowout"};
  struct DefenseCounts {
    int dl, lb;
  };
  constexpr OneBased<DefenseCounts, kDefenseFormationCount> defenseCounts{{{0, 0},
                                                                           {4, 3},
                                                                           {3, 4},
                                                                           {5, 2},
                                                                           {3, 3},
                                                                           {4, 2},
                                                                           {5, 1},
                                                                           {2, 4},
                                                                           {3, 2},
                                                                           {4, 1},
                                                                           {3, 1},
                                                                           {4, 4},
                                                                           {5, 3},
                                                                           {5, 4},
                                                                           {6, 2},
                                                                           {6, 3},
                                                                           {4, 3}}};
  constexpr std::array<std::string_view, kFormationSlotCount + 1> baseDefense{"",    "DE",  "DE", "DT", "DT", "OLB",
                                                                              "ILB", "OLB", "CB", "CB", "S",  "S"};
  for (int n = 1; n <= kDefenseFormationCount; ++n) {
    const auto [dl, lb] = defenseCounts[n];
    const int db = kFormationSlotCount - dl - lb;
    t.formationDLCount[n] = dl;
    t.formationLBCount[n] = lb;
    t.formationDBCount[n] = db;
    t.defenseFormationNames[n] = defenseNames[n];
    auto& slots = t.defenseSlotPositions[n];
    slots = baseDefense;
    if (n == 7) slots[1] = slots[2] = "DL";
    if (dl > 3) slots[4] = "DT";
    if (dl > 4) slots[5] = "DL";
    if (dl > 5) slots[6] = "DL";

    int s = dl + 1;
    if (lb == 1) {
      slots[s] = "LB";
    } else if (lb == 2) {
      slots[s] = slots[s + 1] = "LB";
    } else if (lb == 3) {
      slots[s] = "OLB";
      slots[s + 1] = "ILB";
      slots[s + 2] = "OLB";
    } else if (lb == 4) {
      const std::string_view inside = dl == 2 ? "LB" : "ILB";
      slots[s] = "OLB";
      slots[s + 1] = slots[s + 2] = inside;
      slots[s + 3] = "OLB";
    }

    s = dl + lb + 1;
    if (db == 2) {
      slots[s] = "CB";
      slots[s + 1] = "S";
    } else if (db == 3) {
      slots[s] = "CB";
      slots[s + 1] = "S";
      slots[s + 2] = "DB";
    } else {
      slots[s] = slots[s + 1] = "CB";
      slots[s + 2] = slots[s + 3] = "S";
      for (int extra = s + 4; extra <= kFormationSlotCount; ++extra) slots[extra] = "DB";
    }
  }
  return t;
}

inline constexpr FormationTables kFormationTables = BuildFormationTables();

// Compared letter by letter and read in place: the compiler will not copy a
// view out of the tables while the program is built.
constexpr bool FormationLabelIs(const FormationSlotLabel& label, std::string_view word) {
  if (label.size() != word.size()) return false;
  for (std::size_t k = 0; k < label.size(); ++k)
    if (label[k] != word[k]) return false;
  return true;
}

// What `kindOf` makes of every slot label of every formation of a table,
// worked out while the program is built, so that a play reads a slot's kind
// rather than comparing its label as text.
template <class Kind, std::size_t N>
constexpr auto FormationLabelKinds(const std::array<std::array<FormationSlotLabel, kFormationSlotCount + 1>, N>& labels,
                                   Kind (*kindOf)(const FormationSlotLabel&)) {
  std::array<std::array<Kind, kFormationSlotCount + 1>, N> kinds{};
  for (std::size_t f = 0; f < N; ++f)
    for (std::size_t s = 0; s <= kFormationSlotCount; ++s) kinds[f][s] = kindOf(labels[f][s]);
  return kinds;
}

// The formation whose slot labels and counts apply to a called formation: a
// side plays its platoon formations 1 and 2 as the formation its game plan
// stores for them. A stored entry the tables do not have (0 among them)
// leaves the called formation. A called offence outside the tables is no
// formation at all (0: no slots, no counts); a called defence outside them
// plays formation 1, as the snap runs it. Every reader of labels and counts
// takes them from here, so no two of them can see another formation.
// Inline and without a branch on the flex choice: a snap asks it some thirty
// times, from every reader of labels, and the call cost more than the
// look-up. Every formation in range has a stored entry to read, flex or not.
inline int EffectiveOffenseFormationOf(const TeamGamePlan& plan, int formation) {
  if (formation < 0 || formation > kOffenseFormationCount) [[unlikely]]
    return 0;
  static_assert(std::tuple_size_v<decltype(plan.FlexOffenseFormation)> > kOffenseFormationCount);
  const int stored = plan.FlexOffenseFormation[static_cast<std::size_t>(formation)];
  const bool flex = static_cast<unsigned>(formation - 1) < 2u;
  const bool known = static_cast<unsigned>(stored - 1) < static_cast<unsigned>(kOffenseFormationCount);
  return flex & known ? stored : formation;
}
inline int EffectiveDefenseFormationOf(const TeamGamePlan& plan, int formation) {
  if (formation < 1 || formation > kDefenseFormationCount) [[unlikely]]
    return 1;
  static_assert(std::tuple_size_v<decltype(plan.FlexDefenseFormation)> > kDefenseFormationCount);
  const int stored = plan.FlexDefenseFormation[static_cast<std::size_t>(formation)];
  const bool flex = formation <= 2;
  const bool known = static_cast<unsigned>(stored - 1) < static_cast<unsigned>(kDefenseFormationCount);
  return flex & known ? stored : formation;
}
inline int EffectiveOffenseFormationOf(const PlaySide& offense, int formation) {
  return EffectiveOffenseFormationOf(offense.plan, formation);
}
inline int EffectiveDefenseFormationOf(const PlaySide& defense, int formation) {
  return EffectiveDefenseFormationOf(defense.plan, formation);
}

// What BuildGameLineups needs to know beyond the side itself.
struct LineupBuildContext {
  bool lineupBuildSuspended = false;  // a league tool is saving teams in a batch
  bool gameInProgress = false;
  bool leagueGame = false;       // a league game, not an exhibition
  bool computerCoached = false;  // the side's coach is the computer
};

// Whether `slot` may stand in a lineup or hold a special-teams job.
bool IsLineupEligible(const PlaySide& side, int slot, const LineupBuildContext& context);

// The team load copies the player's formation assignments out of his ratings
// record into the side's tables; the team save folds them back.
void LoadFormationSlots(PlaySide& side, int slot);
void FoldFormationSlots(PlaySide& side, int slot);

// Rebuilds the side's offensive and defensive lineups and its special-teams
// jobs from its eligible players, filling gaps of the other formations from
// formation 1. Every fill-in also becomes the player's own assignment.
void BuildGameLineups(PlaySide& side, const LineupBuildContext& context);

}  // namespace fb

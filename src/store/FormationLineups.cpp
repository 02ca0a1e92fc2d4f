#include "store/FormationLineups.h"

#include <stdexcept>

#include "store/PlayerSlotCheck.h"

namespace fb {

namespace {

// A fill-in puts `source` into `formationSlot` of formation f when that place
// is empty and he holds no place in f yet; his own assignment follows.
template <class LineupTable, class SlotTable>
void FillIn(LineupTable& lineups, SlotTable& assignments, int f, int formationSlot, int source) {
  // An empty place of the source formation has nobody to lend.
  if (source == 0) return;
  auto& place = lineups[f][formationSlot];
  auto& held = assignments[f][source];
  if (place != 0 || held != 0) return;
  place = static_cast<std::uint8_t>(source);
  held = static_cast<std::uint8_t>(formationSlot);
}

// Every eligible player in every formation he is assigned
// to; a later player in the same place replaces an earlier one.
template <class LineupTable, class SlotTable>
void PlaceAssignedPlayer(LineupTable& lineups, SlotTable& assignments, int f, int p) {
  auto& held = assignments[f][p];
  if (held > kFormationSlotCount) held = 0;
  if (held != 0) lineups[f][held] = static_cast<std::uint8_t>(p);
}

void AssignSpecialTeams(PlaySide& side, int p) {
  const auto& player = side.players[p].player;
  auto& roles = side.roles;
  const auto slot = static_cast<std::uint8_t>(p);
  if (player.kicker == 1) roles.kicker = slot;
  if (player.kickoffKicker == 1) roles.kickoffKicker = slot;
  if (player.punter == 1) roles.punter = slot;
  if (player.puntReturner == 1) roles.returner = slot;
  if (player.longSnapper == 1) roles.longSnapper = slot;
  if (player.holder == 1) roles.holder = slot;
  if (side.players[p].depth.secondPuntReturner == 1) roles.secondReturner = slot;
  const int k = player.kickReturnerNumber;
  if (k >= 1 && k <= kKickReturnerCount) roles.kickReturners[k] = slot;
}

}  // namespace

bool IsLineupEligible(const PlaySide& side, int slot, const LineupBuildContext& context) {
  CheckPlayerSlot(slot);
  const auto& player = side.players[slot].player;
  if (player.teamNumber == kNoTeam || player.teamNumber == kNoTeamAlternate) return false;
  if (player.status == kInactiveListMark) return false;
  if (context.gameInProgress) {
    if (player.injuryGames != 0) return false;
    if (side.playsOut[slot] >= 1 && side.restingPlayerEntered[slot] == 0) return false;
  }
  return side.scheduledRest[slot] != 1;
}

void LoadFormationSlots(PlaySide& side, int slot) {
  CheckPlayerSlot(slot);
  const auto& ratings = side.players[slot].ratings;
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    side.offenseFormationSlots[f][slot] = ratings.offenseFormationSlots[f - 1];
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    side.defenseFormationSlots[f][slot] = ratings.defenseFormationSlots[f - 1];
}

void FoldFormationSlots(PlaySide& side, int slot) {
  CheckPlayerSlot(slot);
  auto& ratings = side.players[slot].ratings;
  for (int f = 1; f <= kOffenseFormationCount; ++f)
    ratings.offenseFormationSlots[f - 1] = side.offenseFormationSlots[f][slot];
  for (int f = 1; f <= kDefenseFormationCount; ++f)
    ratings.defenseFormationSlots[f - 1] = side.defenseFormationSlots[f][slot];
}

void BuildGameLineups(PlaySide& side, const LineupBuildContext& context) {
  const auto& tables = kFormationTables;
  auto& offense = side.offenseLineups;
  auto& defense = side.defenseLineups;
  auto& offenseSlots = side.offenseFormationSlots;
  auto& defenseSlots = side.defenseFormationSlots;

  if (context.lineupBuildSuspended) return;

  BySlot<bool> eligible{};
  for (int p = 1; p <= kMaxPlayerSlot; ++p) eligible[p] = IsLineupEligible(side, p, context);

  offense = {};
  side.roles = {};

  // A computer coach does not send out a quarterback who has already
  // used up his share of passes in a league game.
  const bool benchOverusedPassers = context.gameInProgress && context.leagueGame && context.computerCoached;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!eligible[p]) continue;
    for (int f = 1; f <= kOffenseFormationCount; ++f) {
      if (benchOverusedPassers && offenseSlots[f][p] == kQuarterbackSlot && side.passingUsageLevel[p] != 0) {
        for (int g = 1; g <= kOffenseFormationCount; ++g) offenseSlots[g][p] = 0;
        break;
      }
      PlaceAssignedPlayer(offense, offenseSlots, f, p);
    }
  }

  // The quarterback and the line of formation 1 stand in for any
  // formation that lacks them; the special Blowout formation is left alone.
  constexpr int kLastFilledOffense = kOffenseFormationCount - 1;
  for (int f = 1; f <= kLastFilledOffense; ++f)
    for (int s = kQuarterbackSlot; s <= kFormationSlotCount; ++s) FillIn(offense, offenseSlots, f, s, offense[1][s]);

  // Formation 1 is laid out as the game plan's first flex formation,
  // so its first two receivers stand right after that formation's backs.
  const int reference = EffectiveOffenseFormationOf(side.plan, 1);
  if (tables.formationWRCount[reference] > 1) {
    for (int f = 2; f <= kLastFilledOffense; ++f) {
      if (tables.formationWRCount[f] <= 1) continue;
      for (int i = 1; i <= 2; ++i) {
        const int source = offense[1][tables.formationRBCount[reference] + i];
        FillIn(offense, offenseSlots, f, tables.formationRBCount[f] + i, source);
      }
    }
  }

  defense = {};
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    if (!eligible[p]) continue;
    for (int f = 1; f <= kDefenseFormationCount; ++f) PlaceAssignedPlayer(defense, defenseSlots, f, p);
  }

  // Linemen, outside linebackers and cornerbacks of formation 1 stand
  // in where another formation has the same kind of place empty.
  constexpr int kLastFilledDefense = kDefenseFormationCount - 1;
  const auto& base = defense[1];
  for (int f = 1; f <= kLastFilledDefense; ++f) {
    const int dl = tables.formationDLCount[f];
    const int lb = tables.formationLBCount[f];
    const int db = tables.formationDBCount[f];
    if (dl > 2)
      for (int s = 1; s <= 3; ++s) FillIn(defense, defenseSlots, f, s, base[s]);
    if (lb > 2) {
      FillIn(defense, defenseSlots, f, dl + 1, base[5]);
      FillIn(defense, defenseSlots, f, dl + lb, base[7]);
    }
    if (db > 3) {
      FillIn(defense, defenseSlots, f, dl + lb + 1, base[8]);
      FillIn(defense, defenseSlots, f, dl + lb + 2, base[9]);
    }
  }

  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    if (eligible[p]) AssignSpecialTeams(side, p);
}

}  // namespace fb

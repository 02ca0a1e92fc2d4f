#pragma once
// What the defensive call steps read of the snap in the same way: the plan
// cell of the down and to-go bands, the formations clamped into their tables
// (a formation out of range never indexes past one) and the offence's
// players by slot.

#include <algorithm>
#include <cstddef>

#include "engine/Game.h"
#include "store/FormationLineups.h"
#include "store/GamePlanRecord.h"

namespace fb::calls {

inline int PlanCell(const Game& game) {
  const SnapSituation& s = game.flow.CoachSituation;
  return DownBandIndex(std::clamp<int>(s.DownBand, 1, kDownBandCount), std::clamp<int>(s.ToGoBand, 1, kToGoBandCount));
}

inline int OffenseFormation(const Game& game) {
  return std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
}

// The column of the formation tables the offence's labels come from.
inline int OffenseLabelFormation(const Game& game) {
  return std::clamp(game.offense.EffectiveOffenseFormation, 0, kOffenseFormationColumns);
}

inline int DefenseFormation(const Game& game) {
  return std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
}

// The offence's player in `slot` of its called formation, 0 for none.
inline int OffensePlayerAt(const Game& game, int slot) {
  return game.Offense().offenseLineups[OffenseFormation(game)][slot];
}

// A man's entry of a table by roster place; an empty place reads as a
// player with no figures. A lineup holds the roster's places or none, so a
// man is read in place at the cost of one test, and only none goes through
// the empty value, whose guard would cost every man a test more.
template <class Table>
const auto& ManOrNone(const Table& table, int player) {
  static_assert(Table::size() > static_cast<std::size_t>(kMaxPlayerSlot));
  return player >= 1 && player <= kMaxPlayerSlot ? table[player] : table.OrNone(player);
}

inline double YardsPerCatch(const PlayerStatLine& line) {
  return static_cast<double>(line.receivingYards) / (static_cast<double>(line.receptions) + 1.0);
}

}  // namespace fb::calls

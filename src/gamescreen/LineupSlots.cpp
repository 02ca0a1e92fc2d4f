/*
 * Looks up lineup slots after clamping the called formation into range, so a formation of 0 reads
 * formation 1; the slot gets no such clamp and must already be a valid index.
 */
#include "gamescreen/LineupSlots.h"

#include <algorithm>

#include "engine/Game.h"

namespace fb {

int OffenseSlotPlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.offense.OffenseFormation, 1, kOffenseFormationCount);
  const int p = game.Offense().offenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

int DefenseSlotPlayer(const Game& game, int slot) {
  const int formation = std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount);
  const int p = game.Defense().defenseLineups[formation][slot];
  return p >= 1 && p <= kMaxPlayerSlot ? p : 0;
}

}  // namespace fb

#pragma once
// The defence on the field as the tackle and pass-defence credits see it:
// who stands in each formation slot, the slot's label and group, and whether
// a roster slot holds a player at all.

#include <algorithm>
#include <string_view>

#include "engine/Game.h"
#include "store/FormationLineups.h"

namespace fb::credit {

enum class DefenceGroup { Line, Linebacker, Back };

inline bool IsLineLabel(std::string_view label) { return label == "DL" || label == "DT" || label == "DE"; }
inline bool IsBackLabel(std::string_view label) { return label == "CB" || label == "S" || label == "DB"; }
inline bool IsLinebackerLabel(std::string_view label) { return label == "LB" || label == "OLB" || label == "ILB"; }

inline DefenceGroup GroupOf(std::string_view label) {
  if (IsLineLabel(label)) return DefenceGroup::Line;
  if (IsLinebackerLabel(label) || label == "DE-LB") return DefenceGroup::Linebacker;
  return DefenceGroup::Back;
}

// A roster slot that holds a player of the side; slot 0 and slots past the
// roster hold none.
inline bool HoldsPlayer(const PlaySide& side, int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) return false;
  const int team = side.players[slot].player.teamNumber;
  return team != kNoTeam && team != kNoTeamAlternate;
}

// The called defence of `side`, its label formation, and the lineup standing
// in it.
struct DefenceOnField {
  DefenceOnField(const Game& game, int side)
      : defence(game.Side(side)),
        formation(std::clamp(game.defense.DefenseFormation, 1, kDefenseFormationCount)),
        labelFormation(EffectiveDefenseFormationOf(defence, formation)) {}

  int Player(int slot) const { return defence.defenseLineups[formation][slot]; }
  std::string_view Label(int slot) const { return kFormationTables.defenseSlotPositions[labelFormation][slot]; }
  int LineCount() const { return kFormationTables.formationDLCount[labelFormation]; }
  int LinebackerCount() const { return kFormationTables.formationLBCount[labelFormation]; }
  int BackCount() const { return kFormationTables.formationDBCount[labelFormation]; }
  // The formation slot of a roster slot, 0 when he is not on the field.
  int SlotOf(int player) const {
    if (player == 0) return 0;
    for (int k = 1; k <= kFormationSlotCount; ++k) {
      if (Player(k) == player) return k;
    }
    return 0;
  }

  const PlaySide& defence;
  int formation;
  int labelFormation;
};

// The defender covering the offence's roster slot `receiver`, 0 for none.
inline int CoverManOf(const Game& game, int receiver) {
  if (receiver < 1 || receiver > kMaxPlayerSlot) return 0;
  return game.snap.CoverageAssignment[receiver];
}

inline bool Blitzes(const Game& game, int player) {
  return player >= 1 && player <= kMaxPlayerSlot && game.defense.BlitzFlags[player] == 1;
}

}  // namespace fb::credit

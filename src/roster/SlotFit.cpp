// Whether a player plays in position at a formation slot: the fills, the
// effective ratings, the game displays and the roster screen all ask.

#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"

namespace fb {

using lineup_fill::IsOneOf;

namespace {

bool FitsOffensiveLabel(std::string_view label, std::string_view p) {
  if (label == "QB") return IsOneOf(p, {"QB", "QB-RB", "QB-WR"});
  if (label == "RB") return IsOneOf(p, {"RB", "QB-RB", "RB-WR", "HB"});
  if (label == "WR") return IsOneOf(p, {"WR", "RB-WR", "TE-WR", "QB-WR"});
  if (label == "TE") return IsOneOf(p, {"TE", "TE-WR", "HB"});
  if (label == "T/W") return IsOneOf(p, {"TE", "TE-WR", "HB", "WR"});
  if (label == "T") return IsOneOf(p, {"T", "G-T", "C-T", "OL"});
  if (label == "G") return IsOneOf(p, {"G", "G-T", "C-G", "OL"});
  if (label == "C") return IsOneOf(p, {"C", "C-G", "C-T", "OL"});
  return true;
}

bool FitsDefensiveLabel(std::string_view label, std::string_view p) {
  if (label == "DE") return IsOneOf(p, {"DE", "DL", "DE-LB"});
  if (label == "DT") return IsOneOf(p, {"DT", "DL"});
  if (label == "DL") return IsOneOf(p, {"DL", "DT", "DE", "DE-LB"});
  if (label == "ILB") return IsOneOf(p, {"ILB", "LB", "LB-S"});
  if (label == "OLB") return IsOneOf(p, {"OLB", "LB", "DE-LB", "LB-S"});
  if (label == "LB") return IsOneOf(p, {"LB", "OLB", "ILB", "DE-LB", "LB-S"});
  if (label == "CB") return IsOneOf(p, {"CB", "DB"});
  if (label == "S") return IsOneOf(p, {"S", "DB", "LB-S"});
  if (label == "DB") return IsOneOf(p, {"DB", "CB", "S", "LB-S"});
  return false;
}

// Formation 11 has three tight-end places; its last two also take a
// receiver or a receiving back.
constexpr int kTripleTightEnd = 11;

}  // namespace

SlotFit CheckOffensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view offensivePosition,
                              bool playerWindowShown) {
  SlotFit fit{true, formation};
  if (formation < 0 || formation > kOffenseFormationCount || slot < 1 || slot > kFormationSlotCount) return fit;
  // The player window shows every formation with its own labels.
  fit.slotTableFormation = playerWindowShown ? formation : EffectiveOffenseFormationOf(plan, formation);
  const auto p = TrimBlanks(offensivePosition);
  // Formation 0 is no formation: its places carry no label.
  const FormationSlotLabel label =
      formation == 0 ? FormationSlotLabel{} : kFormationTables.offenseSlotPositions[fit.slotTableFormation][slot];
  fit.inPosition = FitsOffensiveLabel(label, p);
  if (fit.slotTableFormation == kTripleTightEnd && (slot == 4 || slot == 5))
    fit.inPosition = IsOneOf(p, {"WR", "TE", "TE-WR", "RB-WR", "HB"});
  return fit;
}

SlotFit CheckDefensiveSlotFit(const TeamGamePlan& plan, int formation, int slot, std::string_view defensivePosition,
                              bool playerWindowShown) {
  SlotFit fit{true, formation};
  if (formation < 0 || formation > kDefenseFormationCount || slot < 1 || slot > kFormationSlotCount) return fit;
  // Formation 0 has no labels, so nobody fits it.
  fit.slotTableFormation =
      playerWindowShown || formation == 0 ? formation : EffectiveDefenseFormationOf(plan, formation);
  const FormationSlotLabel label =
      formation == 0 ? FormationSlotLabel{} : kFormationTables.defenseSlotPositions[fit.slotTableFormation][slot];
  fit.inPosition = FitsDefensiveLabel(label, TrimBlanks(defensivePosition));
  return fit;
}

}  // namespace fb

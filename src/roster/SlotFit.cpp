// Whether a player plays in position at a formation slot: the fills, the
// effective ratings, the game displays and the roster screen all ask.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/TextTrim.h"
#include "roster/LineupAutofill.h"
#include "roster/LineupFillShared.h"
#include "store/FormationLineups.h"

namespace fb {


namespace {

// Labels and positions are a few letters, compared on every lineup check of
// every snap: packed into one word, each comparison is one instruction.
constexpr std::uint64_t Pack(std::string_view text) {
  if (text.size() > 8) return ~std::uint64_t{0};
  std::uint64_t word = 0;
  for (std::size_t k = 0; k < text.size(); ++k)
    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[k])) << (8 * k);
  return word;
}

constexpr bool AnyOf(std::uint64_t p, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices)
    if (Pack(choice) == p) return true;
  return false;
}

bool FitsOffensiveLabel(std::string_view labelText, std::string_view position) {
  const std::uint64_t label = Pack(labelText);
  const std::uint64_t p = Pack(position);
  switch (label) {
    case Pack("QB"): return AnyOf(p, {"QB", "QB-RB", "QB-WR"});
    case Pack("RB"): return AnyOf(p, {"RB", "QB-RB", "RB-WR", "HB"});
    case Pack("WR"): return AnyOf(p, {"WR", "RB-WR", "TE-WR", "QB-WR"});
    case Pack("TE"): return AnyOf(p, {"TE", "TE-WR", "HB"});
    case Pack("T/W"): return AnyOf(p, {"TE", "TE-WR", "HB", "WR"});
    case Pack("T"): return AnyOf(p, {"T", "G-T", "C-T", "OL"});
    case Pack("G"): return AnyOf(p, {"G", "G-T", "C-G", "OL"});
    case Pack("C"): return AnyOf(p, {"C", "C-G", "C-T", "OL"});
    default: return true;
  }
}

bool FitsDefensiveLabel(std::string_view labelText, std::string_view position) {
  const std::uint64_t label = Pack(labelText);
  const std::uint64_t p = Pack(position);
  switch (label) {
    case Pack("DE"): return AnyOf(p, {"DE", "DL", "DE-LB"});
    case Pack("DT"): return AnyOf(p, {"DT", "DL"});
    case Pack("DL"): return AnyOf(p, {"DL", "DT", "DE", "DE-LB"});
    case Pack("ILB"): return AnyOf(p, {"ILB", "LB", "LB-S"});
    case Pack("OLB"): return AnyOf(p, {"OLB", "LB", "DE-LB", "LB-S"});
    case Pack("LB"): return AnyOf(p, {"LB", "OLB", "ILB", "DE-LB", "LB-S"});
    case Pack("CB"): return AnyOf(p, {"CB", "DB"});
    case Pack("S"): return AnyOf(p, {"S", "DB", "LB-S"});
    case Pack("DB"): return AnyOf(p, {"DB", "CB", "S", "LB-S"});
    default: return false;
  }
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
    fit.inPosition = AnyOf(Pack(p), {"WR", "TE", "TE-WR", "RB-WR", "HB"});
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

#pragma once
// The offence's slot labels as numbers, read off the formation tables while
// compiling: the defensive call asks a slot's label once for each of its
// tests, where a text compare would cost a length check and a memcmp.

#include <array>
#include <cstddef>

#include "engine/Game.h"
#include "engine/SlotLabels.h"
#include "engine/calls/CallReads.h"
#include "store/FormationLineups.h"

namespace fb::calls {

inline constexpr auto kOffenseSlotLabels = [] {
  const FormationTables tables = BuildFormationTables();
  std::array<std::array<SlotLabel, kFormationSlotCount + 1>, kOffenseFormationColumns + 1> labels{};
  for (std::size_t f = 0; f < labels.size(); ++f)
    for (std::size_t s = 0; s < labels[f].size(); ++s) labels[f][s] = SlotLabelOf(tables.offenseSlotPositions[f][s]);
  return labels;
}();

inline SlotLabel OffenseSlotLabel(const Game& game, int slot) {
  return kOffenseSlotLabels[static_cast<std::size_t>(OffenseLabelFormation(game))][static_cast<std::size_t>(slot)];
}

}  // namespace fb::calls

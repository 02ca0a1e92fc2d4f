#include "coach/HistoricalPreferences.h"

#include <string>

namespace fb {

const HistoricalSideTable& BuiltInHistoricalSides() {
  static const HistoricalSideTable table{};
  return table;
}

FieldSide LookUpHistoricalSide(std::span<const HistoricalSideEntry> part, std::string_view key) {
  for (const auto& entry : part) {
    if (entry.name == key) return entry.side;
  }
  return FieldSide::None;
}

namespace {

bool HasPosition(std::string_view code) { return code.find_first_not_of(' ') != std::string_view::npos; }

}  // namespace

void SetHistoricalSidePreference(PlaySide& side, int slot, const HistoricalSideTable& table) {
  auto& block = side.players.at(slot);
  // The last name, a comma, the first name: the stored "Last,First" itself,
  // and a name stored without its comma gets one with an empty first name.
  std::string key = block.player.fullName;
  if (key.find(',') == std::string::npos) key += ',';
  if (HasPosition(block.player.defensePosition)) {
    block.profile.defensePreferredSide = static_cast<std::uint8_t>(LookUpHistoricalSide(table.defense, key));
  }
  if (HasPosition(block.player.offensePosition)) {
    block.profile.offensePreferredSide = static_cast<std::uint8_t>(LookUpHistoricalSide(table.offense, key));
  }
}

}  // namespace fb

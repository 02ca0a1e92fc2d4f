#pragma once
// "METER": both sides' fatigue meters, which the host sends at the game's
// set-up, at every quarter change and after each fatigue update, and the
// client applies whole. A meter reads 0 (spent) to 100 (fresh).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

struct MeterRecord {
  // By table (the meter now, the ceiling a rest recovers to), then side 1
  // slots 1..75 and side 2 slots 1..75.
  std::array<std::array<double, 150>, 2> tables{};
};

MeterRecord MetersFromGame(const Game& game);
std::string EncodeMeters(const MeterRecord& record);
// Nullopt for a message that is not one or holds a real that is not
// finite; meters outside 0..100 are brought into it.
std::optional<MeterRecord> DecodeMeters(std::string_view message);
void ApplyMeters(Game& game, const MeterRecord& record);

}  // namespace fb

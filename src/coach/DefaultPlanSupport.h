#pragma once
// Small pieces the default-plan generators share.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb::default_plan {

// Halves go to the even neighbour, as everywhere a plan value is stored.
inline double RoundHalfEven(double x) { return std::nearbyint(x); }

// Stores a real into a plan byte. The generators' values stay well inside a
// byte; the clamp only keeps a damaged input (a NaN, a huge count) from
// wrapping into a nonsense setting.
inline std::uint8_t ToPlanByte(double x) {
  if (!(x > 0.0)) return 0;
  return static_cast<std::uint8_t>(std::min(RoundHalfEven(x), 255.0));
}

// The whole part of a real, towards minus infinity.
inline int IntPart(double x) { return static_cast<int>(std::floor(x)); }

// A roster slot counts for the team only when its player carries the team's
// number; traded and empty slots stay in the roster with another number.
inline bool IsTeamPlayer(const PlaySide& side, int slot) {
  const int number = side.players[slot].player.teamNumber;
  return number != kNoTeam && number == side.teamNumber;
}

}  // namespace fb::default_plan

#pragma once
// Small pieces the default-plan generators share.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb::default_plan {

// The NFL rows of the era table drive every default plan.
inline constexpr int kEraLeague = 1;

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

// Runs as a share of all offensive plays of the era, sacks counted as passes.
// An era table that was never loaded holds zeros; it reads as no runs rather
// than as a division by zero.
inline double EraRunShare(const EraTables& era, int year) {
  const double runs = era.EraRushAttempts(kEraLeague, year);
  const double passes = era.EraPassAttempts(kEraLeague, year);
  const double plays = runs + passes + passes * era.EraSackPct(kEraLeague, year) / 100.0;
  return plays > 0.0 ? runs / plays : 0.0;
}

// A roster slot counts for the team only when its player carries the team's
// number; traded and empty slots stay in the roster with another number.
inline bool IsTeamPlayer(const PlaySide& side, int slot) {
  const int number = side.players[static_cast<std::size_t>(slot)].player.teamNumber;
  return number != kNoTeam && number == side.teamNumber;
}

}  // namespace fb::default_plan

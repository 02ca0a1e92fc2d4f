#pragma once
// Per-player figures that follow from a player's real season and the league
// averages of that season: how much a back loses when the defence keys on
// him, how much he is used, what double coverage costs a receiver, how well
// he runs after the catch and how deep his routes go. Kept for as long as the
// teams stay loaded, never saved.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/OneBased.h"
#include "store/EraTable.h"
#include "store/PlayerRecords.h"

namespace fb {

struct PlaySide;

// `RouteDepthClass` values 1..5.
constexpr int kShortRoutes = 1;
constexpr int kDeepestRoutes = 5;

struct PlayerSeasonFactors {
  double keyedRunLoss = 0;      // -7 .. -0.5, yards a keyed run loses
  double runWorkload = 0;       // 0, or 0.1 and up
  int doubleCoverageLoss = 0;   // -15 and below, completion percentage points
  int runAfterCatchRating = 0;  // 0..10
  int routeDepthClass = kShortRoutes;

  bool operator==(const PlayerSeasonFactors&) const = default;
};

// The five tables of one play side, by player slot 1..75.
struct PlayerLossFactors {
  template <class T>
  using Table = OneBased<T, kMaxPlayerSlot>;
  Table<double> KeyedRunLoss{};
  Table<double> RunWorkload{};
  Table<int> DoubleCoverageLoss{};
  Table<int> RunAfterCatchRating{};
  Table<int> RouteDepthClass{};
};

// "S", "SM", "SML", "SMLB" or "SMLB+" for classes 1..5; "" outside them.
std::string_view RouteDepthCode(int routeDepthClass);

PlayerSeasonFactors ComputePlayerSeasonFactors(const PlayerBlock& block, const EraTables& era);

// Recomputes the side's tables for all 75 slots; changes no record. The
// caller picks the sides: 1 and 2 in a game, 3 and 4 while the play
// analysis board shows its teams.
void ComputePlayerLossFactors(PlaySide& side, const EraTables& era);

}  // namespace fb

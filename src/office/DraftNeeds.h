#pragma once
// How much a drafting team wants each position: the computer general
// manager multiplies an agent's value at a position by its weight. 0 means
// covered, small numbers ordinary interest, 99 and more a hole in the roster
// or an upgrade waiting in the pool. The weights mix roster quality, head
// counts against thresholds that move with the roster size, and draws, so
// that computer teams do not all draft alike.

#include <array>
#include <string>

#include "office/FreeAgentPool.h"
#include "store/PlayerRecords.h"

namespace fb {

// In the order the weights are kept.
enum class NeedPosition { QB, RB, WR, TE, C, T, G, DT, DE, ILB, OLB, CB, S, K, P, KR, PR, Count };
inline constexpr int kNeedPositionCount = static_cast<int>(NeedPosition::Count);

struct NeedWeights {
  std::array<int, kNeedPositionCount> weights{};

  int& operator[](NeedPosition p) { return weights[static_cast<std::size_t>(p)]; }
  int operator[](NeedPosition p) const { return weights[static_cast<std::size_t>(p)]; }
  bool operator==(const NeedWeights&) const = default;
};

// The single position a player of a dual code is weighed at, drawn afresh at
// every call ("C-G" is a centre or, on a coin flip, a guard). A blank code,
// or one no weight belongs to, gives NeedPosition::Count.
NeedPosition ResolveOffenseNeed(const PlayerBlock& player);
NeedPosition ResolveDefenseNeed(const PlayerBlock& player);

// The drafting team's weights from its players: the slots of `roster` whose
// team number is `draftingTeam`, with the pool agents still in the pool as
// the upgrades on offer.
NeedWeights TeamNeed(const RosterBlocks& roster, int draftingTeam, const FreeAgentPoolTables& pool);

}  // namespace fb

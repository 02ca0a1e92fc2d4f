#pragma once
// The computer coach's depth charts: fourteen ranked lists, one per depth
// position, kept in each player's depth record as 11 minus his rank (10 for
// the starter, 1 for the tenth man, 0 when he is not listed). The lineup
// fills weigh them above everything else.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/OneBased.h"
#include "store/EraTable.h"
#include "store/PlaySide.h"

namespace fb {

// In the order of the player record's depth values (chart c at element c - 1).
enum class DepthChart {
  QB = 1,
  RB,
  BlockingBack,
  WR,
  TE,
  Guard,
  Center,
  Tackle,
  DE,
  DT,
  ILB,
  OLB,
  CB,
  Safety,
};

constexpr int kDepthRanksListed = 10;
// The depth number of the first-ranked player; the tenth gets 1.
constexpr std::uint8_t kFirstRankDepth = 10;

// The names the player usage window lists the charts under, chart c at c.
inline constexpr OneBased<std::string_view, kDepthChartCount> kDepthChartNames{"",
                                                                               "Quarterback",
                                                                               "Running Back",
                                                                               "Blocking Back",
                                                                               "Wide Receiver",
                                                                               "Tight End",
                                                                               "Guard",
                                                                               "Center",
                                                                               "Tackle",
                                                                               "Defensive End",
                                                                               "Defensive Tackle",
                                                                               "Inside Linebacker",
                                                                               "Outside Linebacker",
                                                                               "Cornerback",
                                                                               "Safety"};

inline std::uint8_t& DepthNumber(PlayerBlock& block, DepthChart chart) {
  return block.depth.depthValues[static_cast<std::size_t>(chart) - 1];
}
inline int DepthNumber(const PlayerBlock& block, DepthChart chart) {
  return block.depth.depthValues[static_cast<std::size_t>(chart) - 1];
}

// Sets every depth number of the side's 75 player slots to 0.
void ClearDepthCharts(PlaySide& side);

// Ranks the side's players afresh on all fourteen charts from their
// positions, ratings and real-season figures. Injured and inactive players
// are ranked like the others; the lineup fills pass them over later.
void ComputerDepth(PlaySide& side, const EraTables& era);

}  // namespace fb

#include "office/FreeAgentPool.h"

#include <array>

namespace fb {

int FreeAgentCount(std::uintmax_t agentsLength) {
  // Whole part of length / 700 + 0.9, kept in whole numbers so that a block
  // of exactly 70 bytes is never lost to rounding.
  constexpr std::uintmax_t kScale = 10;
  constexpr std::uintmax_t kBlock = kPlayerBlockBytes * kScale;
  return static_cast<int>((agentsLength * kScale + kBlock - kPlayerBlockBytes) / kBlock);
}

int AppendFreeAgent(FolderSession& folder, const PlayerBlock& block) {
  const int agent = FreeAgentCount(folder.Length(kAgentsFileName)) + 1;
  PlayerBlock pooled = block;
  pooled.player.teamNumber = kInPoolTeamNumber;
  std::array<std::uint8_t, kPlayerBlockBytes> records{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  EncodePlayerBlock(pooled, records, profile);
  const auto index = static_cast<std::uint64_t>(agent - 1);
  folder.Write(kAgentsFileName, index * kPlayerBlockBytes, records);
  folder.Write(kAgentProfilesFileName, index * kPlayerRecordLength, profile);
  return agent;
}

}  // namespace fb

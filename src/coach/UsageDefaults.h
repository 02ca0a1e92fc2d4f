#pragma once
// A player's coaching settings as the computer would set them: the game
// situations he plays in on each side of the ball, resting, pass blocking
// and splitting wide, from his positions, ratings and real season; and his
// usage targets from that season's statistics.

#include <cstdint>

#include "store/PlaySide.h"

namespace fb {

// Usage flags of the profile: flag k (1..10) is element k - 1; flags 1..5
// are the UsageSituation check boxes.
constexpr int kUsageFlagCount = 10;
constexpr int kUsageSituationFlags = 5;

// "Never", "Rarely", "Occasionally", "Often!" of the pass-block and
// split-wide settings.
constexpr std::uint8_t kUsageNever = 0;
constexpr std::uint8_t kUsageRarely = 1;
constexpr std::uint8_t kUsageOccasionally = 2;
constexpr std::uint8_t kUsageOften = 3;

// Default coaching settings for the player in `slot` (1..75) of the side.
void SetDefaultPlayerUsageFlags(PlaySide& side, int slot);

// Season and per-game targets of rushing, receiving and passing from his
// real season.
void ComputePlayerUsageWeight(PlaySide& side, int slot);

}  // namespace fb

/*
 * Picks the alternate defensive ratings for one side, preferring a table the environment holds to
 * one built from the side's loaded seasons.
 */
#include "engine/AlternateDefense.h"

namespace fb {

const BySlot<AlternateDefenseRatings>* AlternateDefenseRatingsFor(const GameEnvironment& env, int sideNumber,
                                                                  const PlaySide& side,
                                                                  BySlot<AlternateDefenseRatings>& scratch) {
  if (sideNumber < 1 || sideNumber > kPlaySideCount) return nullptr;
  // This table wins whatever the rule says, and scratch stays untouched.
  if (env.alternateRatings != nullptr && (*env.alternateRatings)[sideNumber] != nullptr)
    return (*env.alternateRatings)[sideNumber];
  if (env.rules.AlternateRealityMode != 1) return nullptr;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    const AlternateRealityRecord& season = side.load.alternateReality[slot];
    scratch[slot] = {season.RunDefense, season.PassDefense, season.PassRush};
  }
  // The result points into the caller's scratch and lives only as long as it.
  return &scratch;
}

}  // namespace fb

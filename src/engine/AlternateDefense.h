#pragma once
// While the league plays the alternate reality, its defenders rush, cover and
// stop the run at the ratings of their alternate seasons.

#include "engine/GameEnvironment.h"
#include "roster/EffectiveRatings.h"
#include "store/PlaySide.h"

namespace fb {

// The alternate defensive ratings of side `sideNumber` (`side`): those the
// environment was given for it, else, under the alternate-reality rule, the
// ones of the side's loaded alternate seasons, copied into `scratch`; nullptr
// when neither applies.
const BySlot<AlternateDefenseRatings>* AlternateDefenseRatingsFor(const GameEnvironment& env, int sideNumber,
                                                                  const PlaySide& side,
                                                                  BySlot<AlternateDefenseRatings>& scratch);

}  // namespace fb

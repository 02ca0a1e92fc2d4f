#pragma once
// The fatigue meters a side starts a game with: fresh, except that backs,
// receivers and tight ends whom the replay season has worked well above
// their real-season pace start tired, which is how a season's overuse
// reaches a single game.

#include "store/PlaySide.h"
#include "team/UsageLevels.h"

namespace fb {

inline constexpr double kFreshFatigue = 100;

// Sets every meter of the side and its ceiling. Reads the side's
// `SeasonLengthBySide`, which the usage levels set, so the load runs it
// after them.
void InitFatigueMeters(PlaySide& side, const UsageContext& context);

}  // namespace fb

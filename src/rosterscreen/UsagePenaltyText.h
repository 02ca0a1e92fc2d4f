#pragma once
// The penalty cell of the usage views: the usage-penalty level a player is
// at in one kind of use and how many more attempts lead to the next one.

#include <string>

#include "store/LeagueRules.h"
#include "team/UsageLevels.h"

namespace fb {

enum class UsageKind { Rushing, Receiving, Passing, KickReturns, PuntReturns, Punting, FieldGoals };

// `triggers` are the player's margins of the kind as the usage levels leave
// them, `realCount` his real-season count of it.
std::string UsagePenaltyText(UsageKind kind, const UsageMarginRow& triggers, int realCount,
                             const LeagueRulesRecord& rules);

}  // namespace fb

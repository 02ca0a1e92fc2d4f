#pragma once
// The draft board: the free agents a league may still draft, by position
// group, in the order the user chose, as fixed-width text rows that line up
// in a monospaced font. The window only shows these rows; the computer
// general manager shares the eligibility test so that it never takes an agent
// the user could not.

#include "store/LeagueRules.h"
#include "store/PlayerRecords.h"

namespace fb {

// In the pool and inside the league's age and season-year limits (a limit of
// 0 is none; the limits themselves are admitted).
bool IsDraftEligible(const PlayerBlock& agent, const LeagueRulesRecord& rules);

}  // namespace fb

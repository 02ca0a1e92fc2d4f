#pragma once
// The computer general manager: each agent's worth at his offensive,
// defensive and special-teams position, set when the pool is read, and the
// pick that weighs those values by noise, age, the team's needs and its
// manager's priorities.

#include <array>
#include <cstdint>

#include "office/FreeAgentPool.h"
#include "store/LeagueRules.h"
#include "store/PlayerRecords.h"

namespace fb {

struct AgentValue {
  double offense = 0;
  double defense = 0;
  double special = 0;
};

// From his real-season line and ratings; never negative.
AgentValue ComputeAgentValue(const PlayerBlock& agent);

// Fills the three value tables of the pool: agents out of the pool are worth 0.
void ComputeAgentValues(FreeAgentPoolTables& pool);

struct AgentPick {
  int BestAgent = 0;  // 0 when nobody could be taken
  int BestAgentValue = 0;
};

// The computer's choice for `draftingTeam`, whose players are the slots of
// `roster` carrying its number; `priorities` are its manager's bytes
// (offence, defence, special teams, youth; 5 is neutral).
AgentPick FindFreeAgent(const FreeAgentPoolTables& pool, const RosterBlocks& roster, int draftingTeam,
                        const std::array<std::uint8_t, 11>& priorities, const LeagueRulesRecord& rules);

}  // namespace fb

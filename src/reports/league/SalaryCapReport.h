#pragma once
// The league's payrolls against its salary cap, highest first.

#include <optional>

#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {

// Thousands of dollars of the players in the team's slots who belong to the
// club; a slot left over after a move counts for nobody.
long long TeamPayroll(const PlaySide& side);

// The order of the 192 slots by payroll, highest first (a slot with no team
// counts as 0), by the exchange sort of the power rankings: ties come out in
// the order that sort gives.
std::vector<int> SlotsByPayroll(const OneBased<long long, kTeamSlotCount>& payrolls);

// Each listed team loaded into a side of the report's own. A team that
// cannot be loaded is told through the prompt and gives no report.
std::optional<Report> BuildSalaryCapReport(const ProgramState& state, const League& league, Prompt& prompt);

}  // namespace fb

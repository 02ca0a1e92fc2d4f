#pragma once
// Reports → "Quick League Report": the standings, then the offence and
// defence charts of every team that has played, ten rows each.

#include <optional>

#include "reports/output/Report.h"

namespace fb {

class Prompt;

// Kind "TEAMCOMPARE". nullopt when the standings could not be built (told
// through the prompt).
std::optional<Report> BuildQuickLeagueReport(const ProgramState& state, const League& league, Prompt& prompt);

void RunQuickLeagueReport(ReportContext& context);

}  // namespace fb

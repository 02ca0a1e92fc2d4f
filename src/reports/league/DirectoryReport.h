#pragma once
// The league directory: every listed team's coach and how to reach him.

#include <optional>

#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/TeamRecords.h"

namespace fb {

// The lines of one team's entry, its blank lines included. An entry without
// a postal code, or without a telephone number, is one line shorter.
std::vector<std::string> DirectoryEntry(const TeamRecord& team);

// Each listed team loaded into a side of the report's own. A team that
// cannot be loaded is told through the prompt and gives no report.
std::optional<Report> BuildDirectoryReport(const ProgramState& state, const League& league, Prompt& prompt);

}  // namespace fb

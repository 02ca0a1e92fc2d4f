#pragma once
// Which divisions, and so which conferences, the league reports cover: the
// user picks divisions, and the team slots follow from them when the choice
// is confirmed.

#include <string>
#include <vector>

#include "reports/output/Report.h"
#include "store/TeamList.h"

namespace fb {

// One item per division 1 to 18: " > " before a chosen one, four blanks
// before the others, then its name, or "---" for a division the league
// leaves empty.
std::vector<std::string> DivisionChoiceItems(const ReportState& reports, const DivisionNameTable& names);

// Item `item` (from 0) stands for division `item` + 1.
void ToggleDivision(ReportState& reports, int item);
void ChooseAllDivisions(ReportState& reports, bool chosen);

// Every slot of a chosen division is included, empty slots too: the
// reports skip those by their own test. Slots follow their divisions as the
// standings count them.
void DeriveChosenTeams(ReportState& reports);

}  // namespace fb

#pragma once
// The roster screen's reports (roster listing, salaries, current injuries,
// injury history), its roster-wide tools (reset salaries, a week's rest),
// the coach export and the coach password guard.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/output/Report.h"
#include "rosterscreen/RosterContext.h"
#include "rosterscreen/TextGrid.h"

namespace fb {

// Each builds the report in memory; the caller hands it to `StatReportXXX`.
// `tab` is the roster tab shown; nothing on the "Team" tab (returns false).
bool BuildRosterListing(const RosterContext& context, const TextGrid& grid, int tab, Report& report);
Report BuildSalaryReport(RosterContext& context);
Report BuildInjuryReport(const RosterContext& context);
// Creates an empty "FBInjuryHistory.txt" when the league has none.
Report BuildInjuryHistoryReport(const RosterContext& context);

// The tools: true when the team changed.
bool ResetSalaries(RosterContext& context);
bool RestWithWeeksOff(RosterContext& context);

// "Export Coach": saves the team, writes its game plan record and the coach
// file "<city>.COA" in the league folder, and tells the user.
bool ExportCoach(RosterContext& context);

// The coach password guard of "Game Plan", "Quick Defense", "&Player Usage"
// and "&Password": true when the command may go on. `askPassword` shows the
// password dialog and returns what was typed (nullopt when cancelled).
bool PassCoachPasswordGuard(const RosterContext& context,
                            const std::function<std::optional<std::string>()>& askPassword);

}  // namespace fb

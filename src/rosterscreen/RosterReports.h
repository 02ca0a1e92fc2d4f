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
#include "platform/TextGrid.h"

namespace fb {

// Each builds the report in memory; the caller hands it to `StatReportXXX`.
// `tab` is the roster tab shown; nothing on the "Team" tab (returns false).
bool BuildRosterListing(const RosterContext& context, const TextGrid& grid, int tab, Report& report);
Report BuildSalaryReport(RosterContext& context);
Report BuildInjuryReport(const RosterContext& context);
// Creates an empty "FBInjuryHistory.txt" when the league has none. A history
// that cannot be read or created is told through the prompt and gives no
// report.
std::optional<Report> BuildInjuryHistoryReport(const RosterContext& context);

// The tools: true when the team changed.
bool ResetSalaries(RosterContext& context);
bool RestWithWeeksOff(RosterContext& context);

// "Export Coach": saves the team (its game plan record with it), writes the
// coach file "<city>.COA" in the league folder, the city reduced to a bare
// file name, and tells the user. Nothing during a game.
bool ExportCoach(RosterContext& context);

// The coach password guard of "Game Plan", "Quick Defense", "&Player Usage"
// and "&Password", and of everything else that rewrites the game plan (the
// base-formation lists, the default two-back set, the flexible lineups):
// true when the command may go on. With the team's password on,
// `askPassword` shows the password dialog and returns what was typed
// (nullopt when the dialog was closed without it); a wrong password is told
// and, like a closed dialog, refuses.
bool PassCoachPasswordGuard(const RosterContext& context,
                            const std::function<std::optional<std::string>()>& askPassword);

}  // namespace fb

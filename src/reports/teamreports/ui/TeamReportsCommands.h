#pragma once
// The main window's way into "Team Reports" ("&Team"): any team of the
// league, starting with the lowest city.

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"

namespace fb {

// Every service in `context`, `dialogs` and `window` must outlive the
// commands.
void RegisterTeamReportCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                                QWidget& window);

// Shows "Team Reports" modally; `heldTeam` 1..192 holds it to that team.
void ShowTeamReports(const ReportContext& context, int heldTeam, DialogRunner& dialogs, QWidget& parent);

}  // namespace fb

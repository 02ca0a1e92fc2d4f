/*
 * Opens the team reports dialog for a given context and team number, and registers the "TEAMSTATS"
 * command, whose handler passes team 0 so that the dialog is not held to one team.
 */
#include "reports/teamreports/ui/TeamReportsCommands.h"

#include "reports/teamreports/ui/TeamReportsWindow.h"

namespace fb {

void ShowTeamReports(const ReportContext& context, int heldTeam, DialogRunner& dialogs, QWidget& parent) {
  TEAMREPORTS window(context, heldTeam, &parent);
  dialogs.Run(window);
}

void RegisterTeamReportCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                                QWidget& window) {
  commands.emplace("TEAMSTATS", [context, &dialogs, &window] { ShowTeamReports(context, 0, dialogs, window); });
}

}  // namespace fb

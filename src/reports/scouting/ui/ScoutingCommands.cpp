/*
 * Registers the menu command that builds a new league scouting dialog on each call, without a
 * game, and runs it.
 */
#include "reports/scouting/ui/ScoutingCommands.h"

#include "reports/scouting/ui/ScoutingWindows.h"

namespace fb {

void RegisterScoutingCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                              QWidget& window) {
  commands.emplace("LeagueScoutingReportMenu", [context, &dialogs, &window] {
    FBLeagueScoutingReport report(context, nullptr, 1, &window);
    dialogs.Run(report);
  });
}

}  // namespace fb

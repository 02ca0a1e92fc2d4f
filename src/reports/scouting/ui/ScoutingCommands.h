#pragma once
// The main window's "League Scouting Report".

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"

namespace fb {

// Every service in `context` and `dialogs` must outlive the commands.
void RegisterScoutingCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                              QWidget& window);

}  // namespace fb

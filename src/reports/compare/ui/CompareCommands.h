#pragma once
// The main window's team comparison commands: "Team Charts" (both menu
// entries and the "Compare" label), "&Team Rating Analysis" and "Quick
// League Report".

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"

namespace fb {

// Every service in `context` and `dialogs` must outlive the commands.
void RegisterCompareCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window);

}  // namespace fb

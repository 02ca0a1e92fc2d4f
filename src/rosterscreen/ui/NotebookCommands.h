#pragma once
// The roster screen's "&Notebook": the league notebook, opened on the league
// page over the screen, whose team stays as it is.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterNotebookRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

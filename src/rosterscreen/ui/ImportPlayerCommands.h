#pragma once
// The roster screen's "Import Player" command: the team shown is saved, the
// import window copies players into it from any season folder, and the
// screen shows the team as the imports left it.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterImportPlayerRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

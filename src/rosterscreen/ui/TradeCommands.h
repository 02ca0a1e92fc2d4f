#pragma once
// The roster screen's trade command: the highlighted player is sent to a
// team picked in the location chooser.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterTradeRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

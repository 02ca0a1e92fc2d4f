#pragma once
// The roster screen's Edit Roster commands (one per tab of the grid, and
// the default ratings) and "&Player Usage".

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterEditRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

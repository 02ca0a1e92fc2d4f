#pragma once
// The roster screen's commands that open the player editor: "&Modify Player"
// for the highlighted player and "&Create Player" for a new one.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterPlayerEditorRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

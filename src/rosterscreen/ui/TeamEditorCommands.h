#pragma once
// The roster screen's Information, Modify Team and Graphics commands: the
// team information and team graphics editors on the team the screen shows,
// which the screen saves as it saves the rest of the team.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterTeamEditorRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

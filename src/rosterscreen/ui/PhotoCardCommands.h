#pragma once
// The roster screen's "&Player Photos" and "Print Player Cards" commands.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterPhotoCardRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

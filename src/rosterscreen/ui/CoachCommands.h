#pragma once
// The roster screen's computer-coach windows: the coach password, and the
// windows behind it.

#include <optional>
#include <string>

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

// The coach password guard with the "Enter Password" dialog: true when the
// command may go on.
bool PassCoachPassword(RosterForm& form);

void RegisterCoachRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

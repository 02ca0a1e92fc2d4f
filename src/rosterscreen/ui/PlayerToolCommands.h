#pragma once
// The roster screen's player tools: delete and release one player, release
// every player, reset the replay season's statistics, the games each player
// sits out, and the tools applied to several players at once.

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterPlayerToolRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/PlayerToolCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPlayerToolRosterCommands(form, commands);
}

}  // namespace fb

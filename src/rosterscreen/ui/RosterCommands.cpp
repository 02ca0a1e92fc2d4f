#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/EditRosterCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterEditRosterCommands(form, commands);
}

}  // namespace fb

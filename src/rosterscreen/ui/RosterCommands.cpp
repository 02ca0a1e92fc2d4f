#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/ImportPlayerCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterImportPlayerRosterCommands(form, commands);
}

}  // namespace fb

#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/PlayerEditorCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPlayerEditorRosterCommands(form, commands);
}

}  // namespace fb

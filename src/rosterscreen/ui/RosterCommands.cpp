#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/TeamEditorCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterTeamEditorRosterCommands(form, commands);
}

}  // namespace fb

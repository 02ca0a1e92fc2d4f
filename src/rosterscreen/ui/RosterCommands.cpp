#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/PhotoCardCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPhotoCardRosterCommands(form, commands);
}

}  // namespace fb

#include "rosterscreen/ui/RosterCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  static_cast<void>(form);
  static_cast<void>(commands);
}

}  // namespace fb

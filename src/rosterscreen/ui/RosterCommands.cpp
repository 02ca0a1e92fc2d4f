#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/PlayerEditorCommands.h"
#include "rosterscreen/ui/TradeCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPlayerEditorRosterCommands(form, commands);
  RegisterTradeRosterCommands(form, commands);
}

}  // namespace fb

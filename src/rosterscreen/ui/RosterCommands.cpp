#include "rosterscreen/ui/RosterCommands.h"

#include "rosterscreen/ui/CoachCommands.h"
#include "rosterscreen/ui/DraftCommands.h"
#include "rosterscreen/ui/EditRosterCommands.h"
#include "rosterscreen/ui/ImportPlayerCommands.h"
#include "rosterscreen/ui/NotebookCommands.h"
#include "rosterscreen/ui/PhotoCardCommands.h"
#include "rosterscreen/ui/PlayerCardCommands.h"
#include "rosterscreen/ui/PlayerEditorCommands.h"
#include "rosterscreen/ui/PlayerToolCommands.h"
#include "rosterscreen/ui/StatsCommands.h"
#include "rosterscreen/ui/TeamEditorCommands.h"
#include "rosterscreen/ui/TradeCommands.h"

namespace fb {

void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  RegisterPlayerEditorRosterCommands(form, commands);
  RegisterTradeRosterCommands(form, commands);
  RegisterEditRosterCommands(form, commands);
  RegisterPhotoCardRosterCommands(form, commands);
  RegisterPlayerToolRosterCommands(form, commands);
  RegisterImportPlayerRosterCommands(form, commands);
  RegisterTeamEditorRosterCommands(form, commands);
  RegisterDraftRosterCommands(form, commands);
  RegisterNotebookRosterCommands(form, commands);
  RegisterPlayerCardRosterCommands(form, commands);
  RegisterCoachRosterCommands(form, commands);
  RegisterStatsRosterCommands(form, commands);
}

}  // namespace fb

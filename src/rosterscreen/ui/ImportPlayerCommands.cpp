#include "rosterscreen/ui/ImportPlayerCommands.h"

#include "office/ui/ImportPlayerForm.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

void ImportPlayerMenu(RosterForm& form) {
  RosterContext& context = form.Context();
  TeamLoadContext load = RosterTeamLoadContext(context);
  // Each import loads the team afresh from its files, so what the screen
  // changed must be there first.
  if (!SaveTeam(context.side, load)) return;
  const int homeTeam = context.side.teamNumber;
  FbImportPlayer window(context.program.folders.seasons, context.side, homeTeam, load, &form);
  form.Dialogs().Run(window);
  LoadTeam(context.side, homeTeam, load);
  form.DisplayTeam();
}

}  // namespace

void RegisterImportPlayerRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands.emplace("ImportPlayerMenu", [&form] { ImportPlayerMenu(form); });
}

}  // namespace fb

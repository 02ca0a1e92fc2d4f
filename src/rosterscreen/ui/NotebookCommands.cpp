/*
 * Adds the command that opens the league notebook from the roster screen; emplace leaves a command
 * already registered under that name in place.
 */
#include "rosterscreen/ui/NotebookCommands.h"

#include "office/ui/LeagueNotebookForm.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

void RegisterNotebookRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands.emplace("TEAMNOTEBOOK", [&form] {
    RosterContext& context = form.Context();
    FBLEAGUENOTEBOOK window(context.program.setup.LeagueFolder, context.league.teams.TeamCities, context.prompt, &form);
    form.Dialogs().Run(window);
  });
}

}  // namespace fb

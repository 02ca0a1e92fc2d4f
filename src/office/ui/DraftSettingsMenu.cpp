/*
 * Registers two named commands, each building a window on the stack and handing it to the dialog
 * runner, so the window lasts for one run only.
 */
#include "office/ui/DraftSettingsMenu.h"

#include "office/ui/DraftOrderForm.h"
#include "office/ui/GeneralManagersForm.h"

namespace fb {

void RegisterDraftSettingsCommands(DraftSettingsCommandMap& commands, const ProgramState& program, const League& league,
                                   Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  // The league folder is read when the command runs, not when it is registered.
  commands.emplace("ModifyDraftOrder", [&program, &league, &prompt, &dialogs, &window] {
    FBDRAFTORDER form(program.setup.LeagueFolder, league.teams.TeamCities, prompt, &window);
    dialogs.Run(form);
  });
  commands.emplace("ModifyGeneralManagersMenu", [&program, &league, &prompt, &dialogs, &window] {
    FBDRAFTGENERALMANAGERS form(program.setup.LeagueFolder, league.teams.TeamCities, prompt, &window);
    dialogs.Run(form);
  });
}

}  // namespace fb

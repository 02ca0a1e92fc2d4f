/*
 * Registers the export and import commands, each running a window that lives only for that call.
 */
#include "office/ui/GameExchangeMenu.h"

#include "office/ExportGames.h"
#include "office/ui/ExportGamesForm.h"
#include "office/ui/ImportGamesForm.h"

namespace fb {

void RegisterGameExchangeCommands(GameExchangeCommandMap& commands, ProgramState& program, League& league,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  commands.emplace("EXPORTGAMES", [&program, &league, &prompt, &dialogs, &window] {
    // Checked before the window is built, so a league without games gets a message instead of an
    // empty list. The window reads the games again for itself.
    if (ReadExportableGames(program.setup.LeagueFolder).empty()) {
      prompt.Inform("There are no games to export!", "There are no games to export!");
      return;
    }
    EXPORTGAMESFORM form(program, league, prompt, &window);
    dialogs.Run(form);
  });
  commands.emplace("IMPORTGAMES", [&program, &league, &prompt, &dialogs, &window] {
    IMPORTGAMESFORM form(program, league, prompt, &window);
    dialogs.Run(form);
  });
}

}  // namespace fb

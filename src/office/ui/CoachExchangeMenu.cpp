/*
 * Fills the command map with three entries, whose lambdas build a window on demand and run it
 * through the shared DialogRunner.
 */
#include "office/ui/CoachExchangeMenu.h"

#include "office/ui/CoachExchangeForms.h"
#include "office/ui/ImportTeamColorsForm.h"

namespace fb {

namespace {

template <class Form>
void Open(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  // The form is a local object, built anew for each command and destroyed once Run returns, so Run
  // has to be finished with the window by then.
  Form form(program, league, prompt, &window);
  dialogs.Run(form);
}

}  // namespace

void RegisterCoachExchangeCommands(CoachExchangeCommandMap& commands, ProgramState& program, League& league,
                                   Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  // emplace leaves an entry already stored under the same name untouched.
  commands.emplace("EXPORTCOACHES", [&program, &league, &prompt, &dialogs, &window] {
    Open<EXPORTCOACHESFORM>(program, league, prompt, dialogs, window);
  });
  commands.emplace("IMPORTCOACHES", [&program, &league, &prompt, &dialogs, &window] {
    Open<IMPORTCOACHESFORM>(program, league, prompt, dialogs, window);
  });
  commands.emplace("ImportTeamColorsNicknamesLogos", [&program, &league, &prompt, &dialogs, &window] {
    Open<FbImportTeamColorsNicknamesLogos>(program, league, prompt, dialogs, window);
  });
}

}  // namespace fb

/*
 * Adds two commands to a map, each of which runs an editor dialog over all teams. Both go through
 * one template that sets the screen mode, makes a fresh side, builds the form on it and runs it.
 */
#include "office/ui/TeamEditorMenu.h"

#include <memory>

#include "office/TeamInformation.h"
#include "office/ui/TeamGraphicsForm.h"
#include "office/ui/TeamInformationForm.h"

namespace fb {

namespace {

constexpr const char* kModifyAllMode = "MODIFY-ALL";

// The editors load the teams they edit into a side of their own, which no
// game or roster screen shares.
template <class Form>
void OpenOnWholeLeague(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs, QWidget& window) {
  program.ScreenMode = kModifyAllMode;
  // Declared before the form, which refers to it, so it is destroyed after the form.
  const auto side = std::make_unique<PlaySide>();
  Form form(TeamEditorServices{program, league, prompt, EditorLoadContext(program, league, prompt)}, *side,
            TeamEditorMode::ModifyAll, &window);
  dialogs.Run(form);
}

}  // namespace

void RegisterTeamEditorCommands(TeamEditorCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                                DialogRunner& dialogs, QWidget& window) {
  // emplace keeps an entry already stored under this name. The captures are references.
  commands.emplace("TeamInformationMenu", [&program, &league, &prompt, &dialogs, &window] {
    OpenOnWholeLeague<TeamInformationForm>(program, league, prompt, dialogs, window);
  });
  commands.emplace("TeamLogosMenu", [&program, &league, &prompt, &dialogs, &window] {
    OpenOnWholeLeague<TeamGraphicsForm>(program, league, prompt, dialogs, window);
  });
}

}  // namespace fb

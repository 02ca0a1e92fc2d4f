/*
 * Binds three roster commands to editors that work on the side the screen already holds and
 * redraws the team afterwards.
 */
#include "rosterscreen/ui/TeamEditorCommands.h"

#include "office/ui/TeamGraphicsForm.h"
#include "office/ui/TeamInformationForm.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

namespace {

template <class Form>
void OpenOnShownTeam(RosterForm& form) {
  RosterContext& context = form.Context();
  Form editor(TeamEditorServices{context.program, context.league, context.prompt, RosterTeamLoadContext(context)},
              context.side, TeamEditorMode::LoadedTeam, &form);
  form.Dialogs().Run(editor);
  form.DisplayTeam();
}

}  // namespace

// `emplace` leaves a handler already stored under the same name in place. The lambdas hold `form`
// by reference, so it must outlive them.
void RegisterTeamEditorRosterCommands(RosterForm& form, RosterCommandMap& commands) {
  commands.emplace("INFORMATIONMENU", [&form] { OpenOnShownTeam<TeamInformationForm>(form); });
  commands.emplace("ModifyTeamCommand", [&form] { OpenOnShownTeam<TeamInformationForm>(form); });
  commands.emplace("LOGOSMENU", [&form] { OpenOnShownTeam<TeamGraphicsForm>(form); });
}

}  // namespace fb

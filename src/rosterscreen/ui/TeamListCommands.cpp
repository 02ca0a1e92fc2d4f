/*
 * Stores one command that builds a new team list form on each call and runs it.
 */
#include "rosterscreen/ui/TeamListCommands.h"

#include "rosterscreen/ui/TeamListForm.h"

namespace fb {

void RegisterTeamListCommands(TeamListCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                              ReportState& reports, ReportPresenter& presenter, DialogRunner& dialogs, QWidget& window,
                              std::function<void(QWidget& over)> openPlayoffPicture) {
  // The opener is captured by value because the parameter ends with this call; the services are
  // captured by reference.
  commands["TEAMS"] = [&, openPlayoffPicture] {
    program.GameInProgress = false;
    program.ScreenMode = "TEAMMENU";
    TeamListForm form(program, league, prompt, reports, presenter, dialogs, &window);
    form.SetPlayoffPictureOpener(openPlayoffPicture);
    dialogs.Run(form);
  };
}

}  // namespace fb

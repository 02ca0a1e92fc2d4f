/*
 * Adds two commands to the main window's map, each building its window as a local object and
 * running it through the dialog runner. Folder and team cities are read when a command runs, not
 * at registration, so a season switched in between is picked up.
 */
#include "app/ui/NotebookModelCommands.h"

#include "app/MainMenus.h"
#include "office/ui/LeagueModelForm.h"
#include "office/ui/LeagueNotebookForm.h"
#include "reports/output/ReportOutput.h"

namespace fb {

void RegisterNotebookModelCommands(NotebookModelCommandMap& commands, ProgramState& program, League& league,
                                   Prompt& prompt, ReportState& reports, ReportPresenter& presenter,
                                   DialogRunner& dialogs, QWidget& window, std::function<void()> switched) {
  commands.emplace("LEAGUENOTEBOOK", [&program, &league, &prompt, &dialogs, &window] {
    FBLEAGUENOTEBOOK notebook(program.setup.LeagueFolder, league.teams.TeamCities, prompt, &window);
    dialogs.Run(notebook);
  });
  commands.emplace("ModelLeagueMenu", [&program, &league, &prompt, &reports, &presenter, &dialogs, &window,
                                       switched = std::move(switched)] {
    // The hooks refer to locals of this command, so the model window has to be run and destroyed
    // within the same call.
    ModelWindowHooks hooks;
    bool chosen = false;
    hooks.chooseSeason = [&](const std::string& name) {
      chosen = ChooseSeason(program, league, name, prompt);
      return chosen;
    };
    hooks.showReport = [&](const std::vector<std::string>& lines) {
      ReportContext context{program, league, reports, prompt, presenter};
      Report report;
      report.kind = "DATA";
      report.lines = lines;
      StatReportXXX(context, report);
    };
    FBMODEL model(program, prompt, std::move(hooks), &window);
    dialogs.Run(model);
    // Waits for the model window to finish, so several choices lead to one refresh.
    if (chosen && switched) switched();
  });
}

}  // namespace fb

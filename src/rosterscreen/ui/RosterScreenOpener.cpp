#include "rosterscreen/ui/RosterScreenOpener.h"

#include <memory>

#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

bool RosterScreenHasTeam(const League& league) { return !BuildRosterTeamList(league.teams.TeamCities).slots.empty(); }

void OpenRosterScreen(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                      ReportPresenter& presenter, DialogRunner& dialogs, QWidget* parent) {
  const RosterTeamList list = BuildRosterTeamList(league.teams.TeamCities);
  if (list.slots.empty()) return;
  program.ScreenMode = "ROSTER";
  // A side is large: it lives on the heap for the screen's showing.
  auto side = std::make_unique<PlaySide>();
  RosterContext context{program, league, prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  if (!LoadTeam(*side, list.slots.front(), load)) return;
  RosterForm form(program, league, prompt, *side, 1, nullptr, reports, presenter, parent);
  form.SetDialogRunner(dialogs);
  dialogs.Run(form);
}

}  // namespace fb

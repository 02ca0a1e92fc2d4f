#include "rosterscreen/ui/RosterScreenOpener.h"

#include <memory>
#include <utility>

#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"

namespace fb {

bool OpenRosterScreen(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                      ReportPresenter& presenter, DialogRunner& dialogs, int team, QWidget* parent,
                      std::function<void(QWidget& over)> openPlayoffPicture) {
  program.ScreenMode = "ROSTER";
  program.GameInProgress = false;
  // A side is large: it lives on the heap for the screen's showing. A fresh
  // one carries nothing of the team shown before, nor its kicking jobs.
  auto side = std::make_unique<PlaySide>();
  RosterContext context{program, league, prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  if (!LoadTeam(*side, team, load)) return false;
  RosterForm form(program, league, prompt, *side, 1, nullptr, reports, presenter, parent);
  form.SetDialogRunner(dialogs);
  form.SetPlayoffPictureOpener(std::move(openPlayoffPicture));
  dialogs.Run(form);
  return true;
}

}  // namespace fb

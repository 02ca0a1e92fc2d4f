#pragma once
// Opening the roster screen from the main window: team management mode on
// the first team of the team list, whose own list then switches teams.

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

// Whether the league has a team to show.
bool RosterScreenHasTeam(const League& league);

// Loads the first team of the list and shows the screen modally through
// `dialogs`. A team that cannot be loaded has been reported by the load and
// opens nothing.
void OpenRosterScreen(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                      ReportPresenter& presenter, DialogRunner& dialogs, QWidget* parent);

}  // namespace fb

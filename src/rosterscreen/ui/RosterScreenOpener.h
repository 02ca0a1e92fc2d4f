#pragma once
// Opening the roster screen in team management mode on one team, as the
// team list's team choice does.

#include <functional>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

// Loads team `team` into a side of its own and shows the screen modally
// through `dialogs`. A team that cannot be loaded has been reported by the
// load and opens nothing; returns false then. `openPlayoffPicture` is what
// the screen's standing label opens.
bool OpenRosterScreen(ProgramState& program, League& league, Prompt& prompt, ReportState& reports,
                      ReportPresenter& presenter, DialogRunner& dialogs, int team, QWidget* parent,
                      std::function<void(QWidget& over)> openPlayoffPicture = {});

}  // namespace fb

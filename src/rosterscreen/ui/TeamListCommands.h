#pragma once
// The main window's "&Teams And Rosters" command: the team list.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using TeamListCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands. `openPlayoffPicture` is what the
// roster screen's standing label opens.
void RegisterTeamListCommands(TeamListCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                              ReportState& reports, ReportPresenter& presenter, DialogRunner& dialogs, QWidget& window,
                              std::function<void(QWidget& over)> openPlayoffPicture);

}  // namespace fb

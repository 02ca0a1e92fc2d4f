#pragma once
// The main window's "League Notebook" and "Model League" commands.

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

using NotebookModelCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands. `switched` runs after a model
// league has become the current season, so that the main window shows it.
void RegisterNotebookModelCommands(NotebookModelCommandMap& commands, ProgramState& program, League& league,
                                   Prompt& prompt, ReportState& reports, ReportPresenter& presenter,
                                   DialogRunner& dialogs, QWidget& window, std::function<void()> switched);

}  // namespace fb

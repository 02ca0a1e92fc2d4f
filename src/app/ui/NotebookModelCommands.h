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

// Every service must outlive the commands.
void RegisterNotebookModelCommands(NotebookModelCommandMap& commands, ProgramState& program, League& league,
                                   Prompt& prompt, ReportState& reports, ReportPresenter& presenter,
                                   DialogRunner& dialogs, QWidget& window);

}  // namespace fb

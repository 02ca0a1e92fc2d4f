#pragma once
// The Reports menu's report commands as the main window runs them: one call
// puts every command whose work the program has into the window's command
// map. Commands whose windows come with later work are left out, so the
// menu shows them disabled.

#include <functional>
#include <map>
#include <string>

#include "reports/output/Report.h"

class QWidget;

namespace fb {

using CommandMap = std::map<std::string, std::function<void()>, std::less<>>;
// A command that only some leagues offer is enabled while its condition
// holds.
using CommandConditionMap = std::map<std::string, std::function<bool()>, std::less<>>;

// Every service in `context` and `window` must outlive the commands.
void RegisterReportCommands(CommandMap& commands, const ReportContext& context, QWidget& window);

}  // namespace fb

#pragma once
// The main window's "Modify Draft Order" and "Modify General Managers"
// commands, each opening its window on the current league.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using DraftSettingsCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands.
void RegisterDraftSettingsCommands(DraftSettingsCommandMap& commands, const ProgramState& program, const League& league,
                                   Prompt& prompt, DialogRunner& dialogs, QWidget& window);

}  // namespace fb

#pragma once
// The main window's "Export Games" and "Import Games" commands, each opening
// its window on the current league.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using GameExchangeCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands.
void RegisterGameExchangeCommands(GameExchangeCommandMap& commands, ProgramState& program, League& league,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window);

}  // namespace fb

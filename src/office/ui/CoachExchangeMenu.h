#pragma once
// The main window's "E&xport Coaches", "I&mport Coaches" and "Import Team
// Colors, Nicknames, Logos, Stadiums" commands, each opening its window on
// the current league.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using CoachExchangeCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands.
void RegisterCoachExchangeCommands(CoachExchangeCommandMap& commands, ProgramState& program, League& league,
                                   Prompt& prompt, DialogRunner& dialogs, QWidget& window);

}  // namespace fb

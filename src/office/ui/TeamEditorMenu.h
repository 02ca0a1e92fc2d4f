#pragma once
// The main window's Team Information and Team Graphics commands: each opens
// its editor on the whole league, any team to be chosen from its list.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using TeamEditorCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands.
void RegisterTeamEditorCommands(TeamEditorCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                                DialogRunner& dialogs, QWidget& window);

}  // namespace fb

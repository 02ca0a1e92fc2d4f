#pragma once
// The main window's "&Rules" command: the league rules screen, made on first
// use and kept for the rest of the run so that it opens on the tab it was
// left on.

#include <filesystem>
#include <functional>

#include "app/ui/SeasonCommands.h"

namespace fb {

// `changed` runs after the screen is closed, so the window can show what the
// rules decide (highlighted teams, the season's commands).
void RegisterRulesCommand(SeasonCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                          DialogRunner& dialogs, QWidget& window, std::filesystem::path backgroundPicture,
                          std::function<void()> changed);

}  // namespace fb

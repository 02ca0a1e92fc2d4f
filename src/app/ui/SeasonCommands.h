#pragma once
// The main window's season and league-folder commands: "&Install Season",
// "&Active Season", "&Zip League Files", "&Backup League", "Copy Data Base"
// and "Create B&lank League". Each that switches the league does so through
// the season chooser, so the new league is loaded as any chosen season is.

#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

using SeasonCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Every service must outlive the commands; `switched` runs after the
// current league has changed, so the window can follow it.
void RegisterSeasonCommands(SeasonCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                            DialogRunner& dialogs, QWidget& window, std::function<void()> switched);

}  // namespace fb

#pragma once
// The roster screen's commands whose windows live outside the screen's own
// files: each group of windows registers its commands here, and the screen
// runs a registered command in place of its own and enables it.

#include <functional>
#include <map>
#include <string>

namespace fb {

class RosterForm;

using RosterCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// Puts every group's commands into `commands`; `form` outlives them.
void RegisterRosterCommands(RosterForm& form, RosterCommandMap& commands);

}  // namespace fb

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

// A group whose windows sit in a layer above the screen (the play analysis
// board) joins for as long as the object that registered it lives: every
// screen opened meanwhile runs it after the screen's own groups.
using RosterCommandGroup = std::function<void(RosterForm& form, RosterCommandMap& commands)>;
class ScopedRosterCommandGroup {
 public:
  explicit ScopedRosterCommandGroup(RosterCommandGroup group);
  ~ScopedRosterCommandGroup();
  ScopedRosterCommandGroup(const ScopedRosterCommandGroup&) = delete;
  ScopedRosterCommandGroup& operator=(const ScopedRosterCommandGroup&) = delete;
};

}  // namespace fb

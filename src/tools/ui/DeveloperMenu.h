#pragma once
// The "Developer" menu of the main window: the calibration tools for the
// people who tune the play formulas. It is built only when the environment
// sets FB_DEV_TOOLS, so that a player never meets it.

#include <functional>

class QMenuBar;
class QMenu;

namespace fb {

// Whether this run of the program shows the menu.
bool DeveloperToolsWanted();

struct DeveloperCommands {
  std::function<void()> leagueStatCheck;
  // A game holds the league while it plays: the tools that read the league
  // wait until it is handed back.
  std::function<bool()> gamePlaying;
};

// Adds the menu to `bar` and returns it, or returns null when the tools are
// not wanted.
QMenu* AddDeveloperMenu(QMenuBar& bar, DeveloperCommands commands);

}  // namespace fb

#pragma once
// The main window's "League Address Book" and "&Internet Screen Name"
// commands, and the internet session's "&Host Game Session", "&Join Game
// Session" and "&Chat": each window is made on first use, kept for the run
// and shown without waiting. `rolesChanged` runs when a session begins or
// ends. `openClientGame` opens the game screen of a joined game. Returns
// the session, which lives as long as the commands.

#include <functional>
#include <map>
#include <string>

#include "net/session/ClientGame.h"
#include "platform/Prompt.h"
#include "store/ProgramState.h"

class QWidget;

namespace fb {

class InternetSessions;

InternetSessions& RegisterInternetWindowCommands(std::map<std::string, std::function<void()>, std::less<>>& commands,
                                    ProgramState& program, Prompt& prompt, QWidget& window,
                                    std::function<void()> rolesChanged = {}, ClientGameOpener openClientGame = {});

}  // namespace fb

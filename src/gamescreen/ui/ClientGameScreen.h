#pragma once
// The game screen of the copy that joined an internet game: the session
// game, rebuilt from the host's set-up, is played on the game thread by the
// client's loop, with this screen answering for the client's coach. The
// screen reports each play it has shown to the host, shows whose turn it is
// (the light on the scoreboard strip, and the cover over the play calls
// while the opponent decides), and closes when the game or the session
// ends; nothing of the host's game is written on this copy.

#include <functional>

#include "net/session/ClientGame.h"

namespace fb {

class GameScreenWindow;
class GameThreadRunner;

// Starts `start`'s game on `games` with `screen` answering; `closed` runs
// on the window thread once the game has left the game thread. Returns what
// stops the game when the session ends first.
std::function<void()> PlayClientGameOnScreen(GameScreenWindow& screen, GameThreadRunner& games, ClientGameStart start,
                                             std::function<void()> closed);

}  // namespace fb

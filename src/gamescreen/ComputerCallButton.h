#pragma once
// The "CPU" buttons of the offence and defence panels: the computer coach
// makes the call for the human side, and the call answers the box as the
// coach's own would.

#include "gamescreen/PanelOutcome.h"

namespace fb {

class Game;
struct GameEnvironment;

// Ignored outside the offence's and the defence's boxes and in an internet
// game; otherwise the call is set (a punt or a field goal moves the game
// to its kick box) and submitted.
PanelOutcome ComputerCallForPanel(Game& game, GameEnvironment& env);

}  // namespace fb

#pragma once
// The computer's offensive call of one snap, in its fixed order: the clock
// decisions before any play (timeout, tempo, no play, spike, kneel), the kick
// or play-on decision, then formation, run or pass, the play and its options.
// The steps before the play are in OffenseCallSteps.h.

#include "engine/GameState.h"

namespace fb {

class Game;
struct GameEnvironment;

// Fills `game.offense` for "OFFENSE" or "EXTRAPOINTOFFENSE". A call asked for
// with the "CPU" button (`ComputerCallRequested` 1) leaves the timeouts, the
// tempo and the spike to the user.
void ComputerCallOffense(Game& game, GameEnvironment& env, PlayBoxCode box);

}  // namespace fb

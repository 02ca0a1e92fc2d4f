#pragma once
// Punt, field goal or play on: a word that every rule that holds overwrites,
// so later rules win. Runs on every scrimmage snap that reaches it, not on a
// conversion try. The steps are in KickDecisionSteps.h.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// True when the call ended in a kick ("PT", "PUNTQUICK", "FIELDGOAL") or in
// the timeout before a field goal ("TIME-OFFENSE"; the clock value it is
// called at, `TimeoutCallAt`, goes to the snap as the seconds to run off first,
// `TimeoutRunoffChoice`). The
// play box moves to the kick; `PlayKind` 3 or 4 is set in every mode, and only
// the field's redraw waits for a screen.
bool DecideKick(Game& game, GameEnvironment& env, OffenseCallValues& call);

}  // namespace fb

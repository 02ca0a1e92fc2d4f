#pragma once
// The computer's offensive call of one snap, in its fixed order: the clock
// decisions before any play (timeout, tempo, no play, spike, kneel), the kick
// or play-on decision, then formation, run or pass, the play and its options.
// Each step that may end the call returns true when it made the call.

#include "engine/GameState.h"
#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// Fills `game.offense` for "OFFENSE" or "EXTRAPOINTOFFENSE". A call asked for
// with the "CPU" button (`ComputerCallRequested` 1) leaves the timeouts, the
// tempo and the spike to the user.
void ComputerCallOffense(Game& game, GameEnvironment& env, PlayBoxCode box);

// The situation, W, D, C and R. The kick chance is the preview's, so the
// figures draw only the range's two rolls from the game.
void SetOffenseKickingFigures(Game& game, GameEnvironment& env, OffenseCallValues& call);
// "TIME-OFFENSE" before the snap; `ClockStopWanted` of both sides is cleared
// first, so a wish of the last snap never carries over.
bool CallTimeoutBeforeSnap(Game& game, GameEnvironment& env, OffenseCallValues& call);
void ChooseTempo(Game& game, GameEnvironment& env, OffenseCallValues& call);
// The per-snap resets, W again with the chosen tempo, and "NO-PLAY".
bool ResetSnapAndLetClockRun(Game& game, GameEnvironment& env, OffenseCallValues& call);
bool CallSpike(Game& game, GameEnvironment& env, OffenseCallValues& call);
bool CallKneel(Game& game, GameEnvironment& env, OffenseCallValues& call);
// The defence's call and blitz tallies, capped in its record, and the blitz
// rate the pass and run calls read.
void ReadDefenseTendencies(Game& game, GameEnvironment& env, OffenseCallValues& call);

}  // namespace fb

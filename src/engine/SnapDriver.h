#pragma once
// One scrimmage snap, from the moment both calls are in until the game is
// ready for its next play box: the events that may take the place of the
// snap, the changes of the call, the logs, the fouls, the resolution, the
// flag, narration, clock, statistics and down and distance. The driver
// keeps the fixed order of these steps; what happens inside each phase is
// the business of the SnapPhases it is given.
//
// It is reached only for scrimmage plays and the scrimmage part of kick
// plays (fake kicks, fumbled punt snaps, bad field-goal snaps); the kicks
// themselves are the special-teams routines'. The play-box machine calls it
// and sets up the box it returns.

#include "engine/GameState.h"

namespace fb {

class GameFlow;

// Preconditions: both calls are stored in the game, `PlayBoxState` names
// the box being answered, and both teams are loaded with their lineups.
// Returns the next play box, also left in `PlayBoxState`. The per-play
// result state has been cleared on return, except when a safety in overtime
// ended the game at once.
// The phases are the environment's `snap`; the play box's scrimmage slot is
// this function.
PlayBoxCode RunScrimmagePlay(GameFlow& flow);

}  // namespace fb

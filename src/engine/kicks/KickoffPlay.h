#pragma once
// A whole kickoff, from the kick call to the next play box. A human
// returner asked about a kick into the end zone stops it at
// "KICKRETURN-2"; the play box runs it again with the answer to finish the
// same kick.

#include "engine/GameState.h"

namespace fb {

class GameFlow;

PlayBoxCode RunKickoffPlay(GameFlow& flow);

}  // namespace fb

#pragma once
// A whole punt (also the quick kick and the free kick after a safety), from
// the call to the next play box. A human returner stops it at
// "PUNTRETURN-2"; the play box runs it again with the answer.

#include "engine/GameState.h"

namespace fb {

class GameFlow;

PlayBoxCode RunPuntPlay(GameFlow& flow);

}  // namespace fb

#pragma once
// Yards an intercepted pass is returned, and whether the return scores.

#include "engine/Game.h"
#include "engine/formulas/FormulaDraws.h"

namespace fb {

// `returnAverage` is the returner's real-season yards per interception; the
// formula works on it in place. Returns a whole number of yards from 0 to the
// distance to the goal line, and sets `TouchdownFlag` for a scoring return.
// `leagueReturnAdjust` is the game's interception-return correction.
double ComputeInterceptionReturnYards(Game& game, double& returnAverage, double leagueReturnAdjust,
                                      FormulaDraws& draws);

}  // namespace fb

#pragma once
// The run share X from the plan and its adjustments in their fixed order,
// the inside and outside run words of the snap, and the draw between run and
// pass.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// Leaves X in `call.RunShare`, the run words in `InsideRunCall` and
// `OutsideRunCall`, `PlayKind` 2, and for a pass the provisional call.
// Returns true for a run.
bool DecideRunOrPass(Game& game, GameEnvironment& env, OffenseCallValues& call);

// X before the run words and the draw: the 36 adjustments, each a small named
// step. Every ratio keeps its + 0.1 or + 1 in the divisor. Its draws come
// from the run the choice reads them from (clock_draws::Run): the batch in
// place, or one by one.
template <class Draws>
double ComputeRunShare(Game& game, GameEnvironment& env, const OffenseCallValues& call, Draws& draws);
// Drawn for every snap, run or pass, from the same run: the ball-carrier
// choice reads them.
template <class Draws>
void DrawRunWords(Game& game, Draws& draws);

}  // namespace fb

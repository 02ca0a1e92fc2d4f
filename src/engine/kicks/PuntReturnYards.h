#pragma once
// How far a punt is run back, and whether it scores. Like the punt
// distance it has no preview mode: previews run it on a copy of the game
// with draws of their own.

namespace fb {

class FormulaDraws;
class Game;
struct GameEnvironment;

// The four values are the caller's and are changed in place: the return
// average, the returner's `PuntReturns` and `PuntReturnTD` (the routine's
// return and touchdown weights) and his real-season `PuntReturnLong`.
double ComputePuntReturnYards(Game& game, GameEnvironment& env, FormulaDraws& draws, double& average, int& returns,
                              int& touchdowns, double& longest);

}  // namespace fb

#pragma once
// How far a punt travels. It has no preview mode of its own: a screen that
// wants expected figures runs it on a copy of the game with draws of its
// own (LocalDraws), so the game's sequence is left alone.

namespace fb {

class FormulaDraws;
class Game;
struct GameEnvironment;

// `base` is the punter's base distance; the routine changes it and the
// caller keeps the changed value.
double ComputePuntDistance(Game& game, GameEnvironment& env, FormulaDraws& draws, double& base);

}  // namespace fb

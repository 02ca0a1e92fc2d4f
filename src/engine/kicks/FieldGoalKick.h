#pragma once
// The field-goal formula: the chance of the kick, kept in
// `FieldGoalChance`, and its drawn result "G", "M", "BK" or "F". A preview
// runs it on a copy of the game with draws of its own.

#include <string>

namespace fb {

class FormulaDraws;
class Game;
struct GameEnvironment;

// `ratio` is the kicker's made / attempted (0.2 with fewer than two tries)
// and holds the final chance on return; `longest` his longest field goal,
// which the routine changes.
std::string ResolveFieldGoalKick(Game& game, GameEnvironment& env, FormulaDraws& draws, double& ratio, double& longest);

}  // namespace fb

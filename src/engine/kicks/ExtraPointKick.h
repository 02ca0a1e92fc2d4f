#pragma once
// The kicked try's formula: "G", "M", "BK" or "F".

#include <string>

namespace fb {

class Game;
struct GameEnvironment;

// `rate` is the kicker's rate; the routine changes it.
std::string ResolveExtraPointKick(Game& game, GameEnvironment& env, double& rate);

}  // namespace fb

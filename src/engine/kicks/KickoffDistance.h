#pragma once
// How far a kickoff flies before anyone touches it, from the kicker's base
// and the kick kind, the wind, the weather and the rules.

namespace fb {

class Game;
struct GameEnvironment;

// The caller rounds the yards half to even into `KickoffDistance`.
double ComputeKickoffDistance(Game& game, GameEnvironment& env, double base);

}  // namespace fb

#pragma once
// How far a kickoff is run back, from the returner's real-season figures.

namespace fb {

class Game;
struct GameEnvironment;

// `base` is the return base the kickoff worked out; `returns`,
// `touchdowns` and `longest` are the returner's real-season `KickReturns`,
// `KickReturnTD` and `KickReturnLong` (the routine works on its copies).
// Whole yards; the caller decides the touchdown from them.
double ComputeKickoffReturnYards(Game& game, GameEnvironment& env, double base, int returns, int touchdowns,
                                 double longest);

}  // namespace fb

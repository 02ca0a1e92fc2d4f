#pragma once
// The tackle credit as the run and pass resolution asks for it: the tackler
// of the play as it was called. The other credits of a scrimmage play (the
// blockers, the interceptor, the sacker, the pass defenders and the rusher
// who hurried the throw) are asked of src/engine/credit/ as they are.

namespace fb {

class Game;
struct GameEnvironment;

// Names `Tackler` and his assistants for the offence's current call.
void FindTackler(Game& game, GameEnvironment& env);

}  // namespace fb

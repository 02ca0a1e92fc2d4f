#pragma once
// The game clock after a play: the play's seconds off the quarter clock,
// whether the clock stops, the seconds that run off before the next snap,
// and the clock's bookkeeping.

namespace fb {

class Game;
struct GameEnvironment;

// The clock's values between plays.
struct GameClockState {};

void RunOffGameClock(Game& game, GameEnvironment& env);

}  // namespace fb

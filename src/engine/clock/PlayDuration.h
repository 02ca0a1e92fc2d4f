#pragma once
// How many seconds of game time a play uses, once its result is known and
// before the clock runs.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `PlaySeconds` (game.drive.PlaySeconds); a cancelled play, a play on
// which the two-minute warning was given and a pre-snap foul leave it as it
// was.
void ComputePlayDuration(Game& game, GameEnvironment& env);

}  // namespace fb

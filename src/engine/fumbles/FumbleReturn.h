#pragma once
// How far the player who picked up a loose ball runs with it.

namespace fb {

class Game;
struct GameEnvironment;

// The yards (0 or more; 100 means a run to the end zone) that the recoverer
// named by `FumbleRecoverer`, `FumbleSide` and `FumbleState` runs with the
// ball. Favours long-play and fumble-return-touchdown players, defensive
// recoveries and long gains; there is no return in the first and third
// quarters, late in a period, on kicking plays or after an interception.
// Draws from `env.draws`; changes nothing in the game.
int ComputeFumbleReturnYards(const Game& game, GameEnvironment& env);

}  // namespace fb

#pragma once
// Who ends up with a loose ball after a play, how far he takes it, whether
// that scores, and how the play's script tells it.

namespace fb {

class Game;
struct GameEnvironment;

// Settles the loose ball the play left (`FumbleState` "Y", or a blocked
// kick): writes `FumbleState` ("O" or "D"; "N" after an incomplete pass),
// `FumbleSide`, the recoverer and his slot, `FumbleReturnYards`, a return
// touchdown or safety, `KickBlocked`, the next play box and the narration.
// It moves neither the ball nor the down; the down-and-distance bookkeeping
// reads these results afterwards.
void ResolveFumble(Game& game, GameEnvironment& env);

}  // namespace fb

#pragma once
// The passer's scramble before he throws: a running passer sometimes breaks
// out for a gain before the pass, and any passer may drift back a little.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `PasserScrambleYards` (0 without a scramble) for a called pass beyond
// the 20; trick passes and tipped balls never scramble.
void DrawPasserScrambleYards(Game& game, GameEnvironment& env);

}  // namespace fb

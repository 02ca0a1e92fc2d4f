#pragma once
// The blockers of a scrimmage run: the one credited with opening a big hole
// on a good gain, and the one charged with a stuffed run on a short gain.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `BigHoleBy` to a blocker of the offence, 0 when none fits.
void FindBigHoleBlocker(Game& game, GameEnvironment& env);
// Sets `BadRunBy` to a blocker of the offence, 0 when nobody is charged.
void FindBadRunBlocker(Game& game, GameEnvironment& env);

}  // namespace fb

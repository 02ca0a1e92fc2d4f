#pragma once
// The defenders who beat a pass: the one who caught an interception, the
// one credited with breaking a pass up, and the lineman who batted it at the
// line. Each is a weighted random choice among the eleven defenders on the
// field.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `Interceptor`. The search names somebody within its bound: after 9999
// tries without a name the receiver's cover man, or the defender at slot 11
// when the receiver has none. Counts the interceptions against man coverage
// into the program's running tallies.
void FindInterceptor(Game& game, GameEnvironment& env);

// Sets `PassDeflector`, `DeflectorSlot` and `PassDefenderName`; nobody (0)
// when the search names nobody within 10,000 tries or drops its pick.
void FindPassDeflector(Game& game, GameEnvironment& env);

// Sets the line deflector of the play and `LineDeflectorName`; nobody when
// no defender on the field rushes the passer.
void FindLineDeflector(Game& game, GameEnvironment& env);

}  // namespace fb

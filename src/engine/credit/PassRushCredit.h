#pragma once
// Who is named in a pass rush: the defender credited with a sack (also the
// one credited with a safety), the defender who hurried the passer, with a
// second rusher for the display, and the blocker charged with the sack.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `Sacker` with his names (`SackerName`, `SackerCallName`,
// `TacklerName`) and makes him the line deflector of the play.
void FindSacker(Game& game, GameEnvironment& env);
// The weight of the defender at `formationSlot` 1..11 in one draw of the
// sacker, taking that defender's draws from the game's generator.
double SackerDrawWeight(const Game& game, GameEnvironment& env, int formationSlot);
// Sets `Hurrier` and `HurrierName`, and outside instant mode `SecondRusher`.
void FindHurryDefender(Game& game, GameEnvironment& env);
// Sets `SackAllowedBy` to the blocker of the offence charged with the sack
// of `Sacker`, 0 when nobody is charged.
void FindSackAllowedBlocker(Game& game, GameEnvironment& env);

}  // namespace fb

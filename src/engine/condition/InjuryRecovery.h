#pragma once
// Hurt players during a game: the count of plays they sit out run down,
// their return to the lineups, a long-hurt player ruled out, and the pick of
// the player who starts a fight.

namespace fb {

class Game;
struct GameEnvironment;

void UpdateInjuryRecovery(Game& game, GameEnvironment& env);
// The player `slot` of `side` is back: announced in the narration and put
// back into every lineup and job he held.
void AnnouncePlayerAvailability(Game& game, GameEnvironment& env, int side, int slot);
void AnnounceInjury(Game& game, GameEnvironment& env);
void PickFightPlayer(Game& game, GameEnvironment& env);

}  // namespace fb

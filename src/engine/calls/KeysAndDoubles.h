#pragma once
// The details of the call type: the line play, the keyed player (the
// game's `DoubledReceiver`, a roster slot) and the doubled receivers.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void ChooseLinePlay(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// Only for "RUN" and "KEY". The search ends by chance; after 1,000 rounds it
// ends without a key.
void ChooseKeyedPlayer(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// On the first doubling round no player was examined before, so there is no
// re-roll of the slot.
void ChooseDoubledReceivers(Game& game, GameEnvironment& env, DefenseCallValues& call);
void CleanUpKeysAndDoubles(Game& game, GameEnvironment& env, const DefenseCallValues& call);

}  // namespace fb

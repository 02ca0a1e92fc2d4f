#pragma once
// The later checks of a player on the field: an injury for part of this
// game, a breather after a long run, a hit or too many deep routes, and a
// player who is only shaken up.

namespace fb {

class Game;
struct GameEnvironment;
struct InjuryCandidate;

// True when the candidate was hurt for part of the game (or the rest of it).
bool CheckPartialGameInjury(Game& game, GameEnvironment& env, const InjuryCandidate& c);
// Sends the candidate off for a few plays now and then; the shaken-up check
// follows whatever it did.
void CheckBreather(Game& game, GameEnvironment& env, const InjuryCandidate& c);
// Narration only: the player is slow to get up, then stays in.
void CheckShakenUp(Game& game, GameEnvironment& env, const InjuryCandidate& c);
// Every check of a candidate the injury check looks at, in its order: a
// playoff league's coin to pass over the multi-game check, that check, and
// the three above if it spared him: one call, not four.
void CheckSlotInjuries(Game& game, GameEnvironment& env, const InjuryCandidate& c);

}  // namespace fb

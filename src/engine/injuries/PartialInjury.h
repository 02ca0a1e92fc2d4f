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
// The three above in their order, as the injury check asks them of every
// candidate the multi-game check spared: one call, not three.
void CheckLaterInjuries(Game& game, GameEnvironment& env, const InjuryCandidate& c);

}  // namespace fb

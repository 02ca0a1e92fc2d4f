#pragma once
// What every injury path does once a player is hurt: the injury's kind, its
// length in his records, and his removal from every lineup and job.

namespace fb {

class Game;
struct GameEnvironment;

// Stores `game.injury.InjuryLength` for `InjuredSide`/`InjuredPlayer`, takes
// him out of every lineup and special-teams job and refills the lineups.
// Nothing happens while either is 0.
void ApplyInjury(Game& game, GameEnvironment& env);
// Takes the player out as ApplyInjury does, remembering the slots and jobs he
// held (`PlaySide::injurySaved`) so that he can return; the caller refills.
void RemoveScratchedPlayer(Game& game, GameEnvironment& env, int side, int player);
// Chooses the body part of the injury of `InjuredSide`/`InjuredPlayer`
// (`game.injury.InjuryKind`).
void PickInjuryType(Game& game, GameEnvironment& env);
// Fills the empty places of every lineup and special-teams job of the side
// after a removal, with the situation of the coming snap.
void RefillLineupsAfterInjury(Game& game, GameEnvironment& env, int side);

}  // namespace fb

#pragma once
// The outcome of a replay challenge: what a won review reverses, what a lost
// one charges, and how a pending close call is decided. The challenge window
// writes its texts and plays its clips around these; the game state changes
// only here.

namespace fb {

class Game;
struct GameEnvironment;

// The review reverses the ruling: the play's result is changed by
// `ChallengeKind`. A coach's challenge (no booth review) uses up one of the
// side's challenges; a coach who wins his first two with none left gets a
// third.
void ChallengeWin(Game& game, GameEnvironment& env);

// The ruling stands. A coach's challenge costs the side a challenge and a
// timeout, and the timeout counts as called.
void ChallengeLose(Game& game);

// Both coaches are the computer: one draw of 100 against `OverturnChance`
// decides, after the interceptor of a possible interception is named.
void SettleComputerChallenge(Game& game, GameEnvironment& env);

// Decides the close call left pending once the computer challenger has had
// its say. With a human coach in the game the host shows the review and asks
// a human challenger whether he throws the flag; a challenge he lets go
// stands without a charge and leaves `ChallengeResult` empty. Nothing happens
// without a pending `ChallengeKind`.
void DecidePendingChallenge(Game& game, GameEnvironment& env);

}  // namespace fb

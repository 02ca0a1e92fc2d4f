#pragma once
// Who carries a run already called, and the call refined to suit him. Also
// the game screen's basic play calling when a person leaves the carrier to
// the computer, so it reads only the Game and the run words it holds.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `BallCarrier`, `CarrierSlot` (the match-ups'), `CarrierPositionWord`
// (the narration's) and may change `OffensivePlayCall` and `PlayDirection`.
// A split-wide first back drawn again is drawn at most 20 times; then the
// quarterback carries a "SWEEP".
void ChooseRunBallCarrier(Game& game, GameEnvironment& env);

}  // namespace fb

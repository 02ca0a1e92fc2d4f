#pragma once
// Who a pass already called goes to, and the call and route adjusted to
// him. Also the game screen's basic play calling.

namespace fb {

class Game;
struct GameEnvironment;

// Sets `BallCarrier` (the target), `CarrierSlot`, `CarrierPositionWord`, and
// may change `OffensivePlayCall` and `PassRoute`. A target standing in slot 6
// as well draws again at most 20 times; then the target stands.
void ChoosePassTarget(Game& game, GameEnvironment& env);

}  // namespace fb

#pragma once
// Who a pass already called goes to, and the call and route adjusted to
// him. Also the game screen's basic play calling.

#include <cstddef>

namespace fb {

class Game;
struct GameEnvironment;

// Sets `BallCarrier` (the target), `CarrierSlot`, `CarrierPositionWord`, and
// may change `OffensivePlayCall` and `PassRoute`. A target standing in slot 6
// as well draws again at most 20 times; then the target stands.
void ChoosePassTarget(Game& game, GameEnvironment& env);

// The pass call's own: the first choice, from the run of draws the call's
// steps before and after it read (the batch in place, or one by one), false
// when the target stands in slot 6 as well; then RedrawPassTarget draws
// again, as ChoosePassTarget would, from draws of its own.
template <class Draws>
bool ChoosePassTargetFrom(Game& game, GameEnvironment& env, Draws& run);
void RedrawPassTarget(Game& game, GameEnvironment& env);
// The most draws one choice takes: each of the five slots' weight at most
// 47, the target's draw and its fallback, and a back's route's four.
inline constexpr std::size_t kMostPassTargetChoiceDraws = 5 * 47 + 2 + 4;

}  // namespace fb

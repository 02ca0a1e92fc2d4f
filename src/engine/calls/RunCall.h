#pragma once
// The run: its kind from the plan's weights, trick-run candidates, the
// carrier, and the call shaped by who carries.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void CallRun(Game& game, GameEnvironment& env, OffenseCallValues& call);

// The word before the carrier is chosen.
void ChooseRunKind(Game& game, GameEnvironment& env, const OffenseCallValues& call);
// The rest of the call, once `ChooseRunBallCarrier` has run.
void ShapeRunByCarrier(Game& game, GameEnvironment& env, const OffenseCallValues& call);

}  // namespace fb

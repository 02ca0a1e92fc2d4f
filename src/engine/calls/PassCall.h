#pragma once
// The pass: depth from the plan's weights, route, the late-game and
// long-yardage corrections, the target, play action and extra blockers.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void CallPass(Game& game, GameEnvironment& env, OffenseCallValues& call);

// The depth table is changed in its current state on every pass of its
// loop, so a change may reach entries already formed: kept as written.
void ChoosePassDepth(Game& game, GameEnvironment& env, const OffenseCallValues& call);
void ChoosePassRoute(Game& game, GameEnvironment& env, const OffenseCallValues& call);
void ChoosePlayAction(Game& game, GameEnvironment& env, const OffenseCallValues& call);
// At most three backs or tight ends kept in, after seven tries.
void MarkExtraPassBlockers(Game& game, GameEnvironment& env, const OffenseCallValues& call);

}  // namespace fb

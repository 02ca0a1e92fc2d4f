#pragma once
// The pass: depth from the plan's weights, route, the late-game and
// long-yardage corrections, the target, play action and extra blockers.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void CallPass(Game& game, GameEnvironment& env, OffenseCallValues& call);

// The steps take their draws from the run the pass call reads them from
// (clock_draws::Run): the batch in place, or one by one.
//
// The depth table is changed in its current state on every pass of its
// loop, so a change may reach entries already formed: kept as written.
template <class Draws>
void ChoosePassDepth(Game& game, const OffenseCallValues& call, Draws& draws);
template <class Draws>
void ChoosePassRoute(Game& game, const OffenseCallValues& call, Draws& draws);
template <class Draws>
void ChoosePlayAction(Game& game, const OffenseCallValues& call, Draws& draws);
// At most three backs or tight ends kept in, after seven tries.
template <class Draws>
void MarkExtraPassBlockers(Game& game, const OffenseCallValues& call, Draws& draws);

}  // namespace fb

#pragma once
// What the defensive call does with single players rather than the unit:
// cover preferences, the clock wish, the cornerback swap, run support, the
// shown blitz and coverage, the spy, end and linebacker swaps, the blowout
// refill and the redraw wish.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// Kept in the game's `ReceiverCoverClass` for later snaps.
void SetCoverPreferences(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// `ClockStopWanted` of the defence, "N" for a defence not coached by the
// computer, and `DefenseTimeoutWanted`.
void SetDefenseClockWish(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// Swap, coverage assignment, run support, shown blitz and coverage, spy. The
// spy search ends by chance; after 1,000 rounds it ends without a spy.
void SetCoverageTouches(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// End and linebacker swaps, the blowout refill and the redraw wish
// (`DefensePlatoonChanged`).
void SwapAndRefillDefenders(Game& game, GameEnvironment& env, const DefenseCallValues& call);

}  // namespace fb

#pragma once
// The last part of the offensive call: snap options, the play kind of the
// word, and the special plays that now and then replace the chosen one.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void FinishOffenseCall(Game& game, GameEnvironment& env, OffenseCallValues& call);

// The backs and receivers of the effective formation. No part of the call's
// last part moves the formation, so one count serves them all.
struct PersonnelCounts {
  int backs = 0;
  int receivers = 0;
};
PersonnelCounts CountsOf(const Game& game);

// The parts below take their draws from the run the call's last part reads
// as one (clock_draws::Run): the batch in place, or one by one.
//
// The pistol reads the plan's `PistolLevel` and the hard count its
// `HardCountLevel`, at the down and to-go bands.
template <class Draws>
void ChooseShotgunAndPistol(Game& game, GameEnvironment& env, const OffenseCallValues& call,
                            const PersonnelCounts& counts, Draws& run);
// `PlayKind` from the call word: the run words give 1, every other word 2.
void SetPlayKindOfCall(Game& game);
// Halfback and tailback passes, direct snaps, option runs and the Hail Mary.
template <class Draws>
void ChooseSpecialPlays(Game& game, const OffenseCallValues& call, const PersonnelCounts& counts, Draws& run);
template <class Draws>
void ChooseHardCountAndRoutePlus(Game& game, Draws& run);

}  // namespace fb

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

// The pistol reads the plan's `PistolLevel` and the hard count its
// `HardCountLevel`, at the down and to-go bands.
void ChooseShotgunAndPistol(Game& game, GameEnvironment& env, const OffenseCallValues& call,
                            const PersonnelCounts& counts);
// `PlayKind` from the call word: the run words give 1, every other word 2.
void SetPlayKindOfCall(Game& game);
// Halfback and tailback passes, direct snaps, option runs and the Hail Mary.
void ChooseSpecialPlays(Game& game, GameEnvironment& env, const OffenseCallValues& call,
                        const PersonnelCounts& counts);
void ChooseHardCountAndRoutePlus(Game& game, GameEnvironment& env, const OffenseCallValues& call);

}  // namespace fb

#pragma once
// How the secondary plays: man or zone, the marked receiver and the runner
// flag, then depth and spread.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

void ChooseCoverageKind(Game& game, GameEnvironment& env, DefenseCallValues& call);
// Caps the offence's pass-kind tallies in its record when it reads them.
void ChooseCoverageDepthAndSpread(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// After the blitzers and the attitude's step (which brings deep cover up
// near the goal): the short and deep ladders.
void AdjustDepthLadders(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// In man coverage "SHORT" is "TIGHT" and "DEEP" is "LOOSE".
void NameManCoverageDepth(Game& game);

}  // namespace fb

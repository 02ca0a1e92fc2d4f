#pragma once
// Who lines up and how: strong side and run direction (before the kicking
// decision), then the formation from the plan with its fallbacks, its lineup,
// the alignment and the backs and tight ends split wide.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// `LineupRecheck`, `StrongSide`, `PlayDirection` and
// `PreviousOffenseFormation`; runs before the kicking decision.
void SetStrongSideAndDirection(Game& game, GameEnvironment& env, OffenseCallValues& call);
// The formation and its lineup. The allowed-formation search stops after 50
// passes at formation 1 even when the rules forbid it. The lineup check it
// ends with draws the situation afresh; the later steps read that one.
void ChooseOffenseFormation(Game& game, GameEnvironment& env, OffenseCallValues& call);
void ChooseOffenseAlignment(Game& game, GameEnvironment& env, OffenseCallValues& call);
// Only with the default alignment.
void MarkSplitWideReceivers(Game& game, GameEnvironment& env, OffenseCallValues& call);
// The three above in their order, as the call takes them after the kicking
// decision.
void LineUpOffense(Game& game, GameEnvironment& env, OffenseCallValues& call);

}  // namespace fb

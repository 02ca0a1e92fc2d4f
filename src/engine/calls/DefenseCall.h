#pragma once
// The computer's defensive call of one snap, in its fixed order, and the
// steps that choose the formation. The offence has called first: the call
// reads its formation, alignment, strong side, split-wide marks, play and
// direction.

#include "engine/GameState.h"
#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// Fills `game.defense` for "DEFENSE" or "EXTRAPOINTDEFENSE". The play box
// copies the clock wish into `DefenseTimeoutWanted` and redraws when
// `DefensePlatoonChanged` (the redraw wish) is 1 or `NewSeries` is set.
void ComputerCallDefense(Game& game, GameEnvironment& env, PlayBoxCode box);

// Repairs of old plans (kept in the side's plan), the available formations,
// T, the situation, D0 and the defence's margin.
void BeginDefenseCall(Game& game, GameEnvironment& env, DefenseCallValues& call);
void ChooseDefenseFormationFromPlan(Game& game, GameEnvironment& env, DefenseCallValues& call);
void AdjustFormationBeforeLineup(Game& game, GameEnvironment& env, DefenseCallValues& call);
// Steps a forbidden formation down; after the 51st step it is formation 1,
// allowed or not.
void ApplyLeagueFormationRules(Game& game, GameEnvironment& env, const DefenseCallValues& call);
void AdjustFormationAfterLineup(Game& game, GameEnvironment& env, const DefenseCallValues& call);

// 10 to 8 to 4 to 1, each only while the formation is not available.
int FallBackDefenseFormation(const DefenseCallValues& call, int formation);
// The formation's lineup through the play box's lineup check; it draws the
// situation afresh, from the offence's point of view.
void LoadDefenseLineup(Game& game, GameEnvironment& env);

}  // namespace fb

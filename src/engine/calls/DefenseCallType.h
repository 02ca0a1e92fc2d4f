#pragma once
// The defence's guess at the offence's play and its attitude: the plan's
// five weights bent by the situation, one draw, the BASIC branch between KEY
// and DOUBLE, and the fixed late-game and goal-line overrides. Some of these
// steps move `DefenseFormation`.

#include "engine/calls/CallValues.h"

namespace fb {

class Game;
struct GameEnvironment;

// The offence's run and pass tallies, capped at 5000 in its record, and its
// pass share.
void ReadOffenseTallies(Game& game, GameEnvironment& env, DefenseCallValues& call);
// Weights, the draw, the BASIC branch and the late-game and goal-line rules.
// The four further KEY tests read the offence's workload factors; zero
// weights leave "BASIC". The peek at a human offence's call stays.
void ChooseDefenseCallType(Game& game, GameEnvironment& env, DefenseCallValues& call);
// Against the personnel the lineup check put on the field.
void CheckCallAgainstPersonnel(Game& game, GameEnvironment& env, const DefenseCallValues& call);
// Late prevent, attitude, empty backfield and late prevent again; the depth
// rule near the goal runs between them.
void ChooseAttitudeAndLatePrevent(Game& game, GameEnvironment& env, DefenseCallValues& call);

}  // namespace fb

#pragma once
// A whole field-goal attempt, from the announcement to the next play box,
// and the chance the play-calling panels show beforehand.

#include "engine/GamePhases.h"
#include "engine/GameState.h"
#include "store/LeagueRules.h"

namespace fb {

class GameFlow;

// The distance of a kick from `ballSpot` as the rules place the posts,
// before the kick formula sets it again by the kicker's season.
int FieldGoalDistanceFor(int ballSpot, const LeagueRulesRecord& rules);
// Where the defence takes over after a miss from `ballSpot`, by
// `MissedFieldGoalSpot` (yards to the goal line it then attacks).
int MissedFieldGoalSpot(int ballSpot, const LeagueRulesRecord& rules);

PlayBoxCode RunFieldGoalPlay(GameFlow& flow);
// Reads the game and draws nothing from its generator.
double PreviewFieldGoalChance(const GameFlow& flow, const GamePhases::FieldGoalQuestion& question);

}  // namespace fb

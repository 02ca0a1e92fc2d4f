#pragma once
// A whole field-goal attempt, from the announcement to the next play box,
// and the chance the play-calling panels show beforehand.

#include "engine/GamePhases.h"
#include "engine/GameState.h"

namespace fb {

class GameFlow;

PlayBoxCode RunFieldGoalPlay(GameFlow& flow);
// Reads the game and draws nothing from its generator.
double PreviewFieldGoalChance(const GameFlow& flow, const GamePhases::FieldGoalQuestion& question);

}  // namespace fb

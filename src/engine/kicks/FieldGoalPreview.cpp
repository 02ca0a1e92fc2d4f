/*
 * Answers a panel's question by passing its kicker, distance, defence and remaining figures to the
 * kick odds and returning only the chance.
 */
#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/kicks/FieldGoalKick.h"
#include "engine/kicks/FieldGoalPlay.h"

namespace fb {

double PreviewFieldGoalChance(const GameFlow& flow, const GamePhases::FieldGoalQuestion& question) {
  return FieldGoalOddsOf(flow.game, flow.env, question.kicker, question.distance, question.defenseChoice,
                         question.ratio, question.longest)
      .chance;
}

}  // namespace fb

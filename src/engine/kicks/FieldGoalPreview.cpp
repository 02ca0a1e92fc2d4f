#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/formulas/FormulaDraws.h"
#include "engine/kicks/FieldGoalKick.h"
#include "engine/kicks/FieldGoalPlay.h"

namespace fb {

double PreviewFieldGoalChance(const GameFlow& flow, const GamePhases::FieldGoalQuestion& question) {
  // The formula writes to the game it is given and draws as it goes; a copy
  // with a generator of its own keeps both away from the game played.
  Game preview = flow.game;
  preview.modes.FormulaPreview = 1;
  preview.Offense().roles.kicker = static_cast<std::uint8_t>(question.kicker);
  preview.flow.FieldGoalDistance = question.distance;
  preview.flow.FieldGoalDefenseChoice = question.defenseChoice;
  double ratio = question.ratio;
  double longest = question.longest;
  LocalDraws draws;
  ResolveFieldGoalKick(preview, flow.env, draws, ratio, longest);
  return preview.flow.FieldGoalChance;
}

}  // namespace fb

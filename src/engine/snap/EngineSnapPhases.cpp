#include "engine/snap/EngineSnapPhases.h"

#include "engine/Game.h"
#include "engine/GameEnvironment.h"

namespace fb {

void EngineSnapPhases::BuildPlayNarration(Game& game) {
  if (env_ != nullptr && env_->narration != nullptr) env_->narration->BuildPlayNarration(game, *env_);
}

// The booking of the play may already have sent the opponent its
// statistics; one play is sent once.
void EngineSnapPhases::SendStatsUpdate(Game& game) {
  if (env_ == nullptr || game.statMarks.StatsUpdateSent == 1) return;
  env_->host.SendStatsUpdate(game);
  game.statMarks.StatsUpdateSent = 1;
}

}  // namespace fb

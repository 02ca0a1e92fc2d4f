/*
 * Passes each call of the engine's narration interface to a free function of the same name, so no
 * play logic and no order of calls lives here; only the play builder also receives the phrase
 * table.
 */
#include "narration/GameNarration.h"

#include "narration/ContextRemarks.h"
#include "narration/ConversionNarration.h"
#include "narration/NarrationDriver.h"
#include "narration/PlayPresentation.h"
#include "narration/PreSnapLines.h"
#include "narration/PuntNarration.h"

namespace fb {

void GameNarration::BuildPlayNarration(Game& game, GameEnvironment& env) {
  // The fb:: prefix is needed: inside the member the bare name finds the member itself and hides
  // the free function.
  fb::BuildPlayNarration(game, env, phrases_);
}

void GameNarration::DescribePrePlaySituation(Game& game, GameEnvironment& env) {
  fb::DescribePrePlaySituation(game, env);
}

void GameNarration::DescribeHurryUp(Game& game, GameEnvironment& env) { fb::DescribeHurryUp(game, env); }

void GameNarration::DescribePuntKick(Game& game, GameEnvironment& env) { fb::DescribePuntKick(game, env); }

void GameNarration::DescribePuntReturn(Game& game, GameEnvironment& env) { fb::DescribePuntReturn(game, env); }

void GameNarration::DescribeMatchupIntro(Game& game, GameEnvironment& env) { fb::DescribeMatchupIntro(game, env); }

void GameNarration::AddWindComment(Game& game, GameEnvironment& env) { fb::AddWindComment(game, env); }

void GameNarration::ShowPlayResult(Game& game, GameEnvironment& env) { fb::ShowPlayResult(game, env); }

}  // namespace fb

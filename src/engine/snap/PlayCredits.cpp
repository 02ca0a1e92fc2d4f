/*
 * Hands the offence's current call, as a string, to the credit routine that takes one.
 */
#include "engine/snap/PlayCredits.h"

#include <string>

#include "engine/Game.h"
#include "engine/credit/TacklerCredit.h"

namespace fb {

void FindTackler(Game& game, GameEnvironment& env) {
  const std::string call = game.offense.OffensivePlayCall;
  FindTackler(game, env, call);
}

}  // namespace fb

#include "engine/calls/KickDecision.h"

#include "engine/CallWord.h"
#include "engine/Game.h"
#include "engine/calls/KickDecisionSteps.h"

namespace fb {

bool DecideKick(Game& game, GameEnvironment& env, OffenseCallValues& call) {
  if (call.ConversionTry) return false;
  // The rules rewrite the snap's call in place: none of them reads it, and a
  // call they do not end keeps the word they leave. A copy of it cost a text
  // copied in and out on every snap.
  CallWord& word = game.offense.OffensivePlayCall;
  // One set of figures serves every step: the steps change none of what it
  // reads but the range, which the fourth-down step settles in both.
  kick_steps::KickRules rules(game, env, call, word);
  if (!rules.OvertimeFieldGoal() && !rules.HalfEndFieldGoal()) {
    rules.ThirdDownQuickKick();
    kick_steps::DecideFourthDown(rules, call);
  }
  rules.PuntSecondThoughts();
  rules.CommonRules();
  return rules.CarryOut();
}

}  // namespace fb

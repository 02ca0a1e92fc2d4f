/*
 * Makes one offensive call by passing a shared OffenseCallValues through ordered steps; a step
 * before the line-up that returns true has already written the play word, so the rest is skipped.
 */
#include "engine/calls/OffenseCall.h"

#include "coach/SnapSituation.h"
#include "engine/Game.h"
#include "engine/calls/CallOptions.h"
#include "engine/calls/KickDecision.h"
#include "engine/calls/OffenseCallSteps.h"
#include "engine/calls/OffenseFormation.h"
#include "engine/calls/PassCall.h"
#include "engine/calls/RunCall.h"
#include "engine/calls/RunOrPass.h"

namespace fb {

void ComputerCallOffense(Game& game, GameEnvironment& env, PlayBoxCode box) {
  OffenseCallValues call;
  if (box == PlayBoxCode::ExtraPointOffense) {
    call.ConversionTry = true;
    SnapSituation& situation = game.flow.CoachSituation;
    // A conversion try skips SetOffenseKickingFigures, where the situation is judged, so its bands
    // are set by hand.
    situation.DownBand = 1;
    situation.ToGoBand = 1;
    situation.TimeBand = 2;
  } else {
    offense_steps::SetOffenseKickingFigures(game, env, call);
    if (offense_steps::CallTimeoutBeforeSnap(game, env, call)) return;
    offense_steps::ChooseTempo(game, env, call);
    // Until here RemainingTime assumes the hurry-up runoff; this step reworks it from the tempo
    // just chosen, so it must stay between ChooseTempo and the spike, kneel and kick tests that
    // read it.
    if (offense_steps::ResetSnapAndLetClockRun(game, env, call)) return;
    if (offense_steps::CallSpike(game, env, call)) return;
    if (offense_steps::CallKneel(game, env, call)) return;
    offense_steps::ReadDefenseTendencies(game, env, call);
    SetStrongSideAndDirection(game, env, call);
    if (DecideKick(game, env, call)) return;
  }

  LineUpOffense(game, env, call);
  if (DecideRunOrPass(game, env, call)) {
    CallRun(game, env, call);
  } else {
    CallPass(game, env, call);
  }
  FinishOffenseCall(game, env, call);
}

}  // namespace fb

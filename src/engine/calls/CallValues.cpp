/*
 * Gathers the score, clock, down and rules into one input record, has the shared coach code judge
 * it, and copies three results to where the game flow keeps them.
 */
#include "engine/calls/CallValues.h"

#include "coach/SnapSituation.h"
#include "engine/Game.h"
#include "store/LeagueRules.h"

namespace fb {

// The sides must be set first, since they index scores and timeouts. BeginDefenseCall writes the
// defence's margin and score band over the judgement only after this returns.
void JudgeSnapSituation(Game& game, const LeagueRulesRecord& rules) {
  const GameSituation& s = game.situation;
  SnapInputs in;
  in.ballSpot = s.BallSpot;
  in.down = s.Down;
  in.yardsToGo = s.YardsToGo;
  in.quarter = s.Quarter;
  in.clockSeconds = s.ClockSeconds;
  in.offenseScore = s.Score[s.OffenseSide];
  in.defenseScore = s.Score[s.DefenseSide];
  in.offenseTimeoutsLeft = s.TimeoutsLeft[s.OffenseSide];
  in.gameInProgress = !game.modes.GameOverHandled;
  in.offenseSeasonYear = game.Offense().team.seasonYear;
  in.twoPointConversions = rules.TwoPointConversions;
  in.playOvertime = rules.PlayOvertime != 0;
  SnapSituation& judged = game.flow.CoachSituation;
  SetRunPassSituation(in, judged);
  game.flow.BlowoutMode = judged.BlowoutMode;
  game.flow.CrunchTimeNow = judged.CrunchTime;
  game.flow.CurrentUsageSituation = static_cast<int>(judged.CurrentUsageSituation);
}

}  // namespace fb

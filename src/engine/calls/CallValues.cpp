#include "engine/calls/CallValues.h"

#include <cstddef>
#include <cstring>

#include "coach/SnapSituation.h"
#include "engine/Game.h"
#include "store/LeagueRules.h"

namespace fb {

void JudgeSnapSituation(Game& game, const LeagueRulesRecord& rules) {
  const GameSituation& s = game.situation;
  SnapInputs in;
  // The spot, the down, the distance, the quarter and the clock lie in the
  // same order in both, and are copied as one run.
  static_assert(offsetof(SnapInputs, clockSeconds) - offsetof(SnapInputs, ballSpot) == 4 * sizeof(int));
  static_assert(offsetof(GameSituation, Down) - offsetof(GameSituation, BallSpot) == sizeof(int) &&
                offsetof(GameSituation, YardsToGo) - offsetof(GameSituation, BallSpot) == 2 * sizeof(int) &&
                offsetof(GameSituation, Quarter) - offsetof(GameSituation, BallSpot) == 3 * sizeof(int) &&
                offsetof(GameSituation, ClockSeconds) - offsetof(GameSituation, BallSpot) == 4 * sizeof(int));
  std::memcpy(&in.ballSpot, &s.BallSpot, 5 * sizeof(int));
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

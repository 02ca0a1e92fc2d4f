#include "engine/calls/DefenseClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Game.h"
#include "engine/GameEnvironment.h"
#include "engine/clock/GameClock.h"
#include "store/LeagueRules.h"

namespace fb {
namespace {

// The clock as the next snap will find it: less the longest runoff of the
// tempo in force while it runs.
int DefenseClockTimeLeftAfterRunoff(const Game& game) {
  const GameSituation& s = game.situation;
  if (s.ClockStopped) return s.ClockSeconds;
  const auto tempo = static_cast<std::size_t>(std::clamp(s.Tempo, 0, kTempoCount - 1));
  return s.ClockSeconds - static_cast<int>(std::floor(game.clock.RunoffHighBound[tempo]));
}

}  // namespace

DefenseClockAnswer DecideDefenseClockStrategy(const Game& game, const LeagueRulesRecord& rules) {
  const GameSituation& s = game.situation;
  const int off = s.OffenseSide;
  const int def = s.DefenseSide;
  if (game.offense.ComputerCallRequested == 1)
    return {game.defense.ClockStopWanted[def], game.flow.CoachSituation.ScoreMargin};

  const int p = rules.TwoPointConversions != 0 ? 1 : 0;
  const int t = DefenseClockTimeLeftAfterRunoff(game);
  const int m = s.Score[off] - s.Score[def];
  const int absM = std::abs(m);
  const int secondsLeft = game.flow.CoachSituation.SecondsLeftInGame;
  const int b = s.BallSpot;
  const int d = s.Down;
  const int g = s.YardsToGo;
  const int timeouts = s.TimeoutsLeft[def];
  const bool offenseStopsClock = game.defense.ClockStopWanted[off];

  bool wanted = game.defense.ClockStopWanted[def];
  const auto reasonToStop = [&](bool holds) {
    if (holds && timeouts > 0) wanted = true;
  };
  const auto reasonNotTo = [&](bool holds) {
    if (holds) wanted = false;
  };

  // The offence in its own half, likely to punt before the half.
  reasonToStop(s.Quarter == 2 && 10 < t && t < 180 && d > 2 && g > 4 && b > 50);
  reasonToStop(s.Quarter == 2 && t < 30 && b > 50 && d == 4 && g > 2);
  // Trailing by a score or two late in the game, the defence wants the ball
  // back with time left.
  const bool trailingByScores = s.Quarter == 4 && m >= 1 && m <= 2 * p + 14;
  reasonToStop(trailingByScores && secondsLeft < 90 && !offenseStopsClock);
  reasonToStop(trailingByScores && timeouts >= 2 && secondsLeft < 120 && !offenseStopsClock);

  reasonNotTo(s.Quarter >= 4 && m < 0);
  reasonNotTo(absM > 2 * p + 16);
  reasonNotTo(s.Quarter == 4 && t < 120 && absM > 16);
  reasonNotTo(s.Quarter == 4 && t < 60 && absM > 10);
  reasonNotTo(InjuryStoppedClock(game));

  return {wanted, m};
}

void ApplyDefenseClockStrategy(Game& game, const GameEnvironment& env) {
  if (game.offense.ComputerCallRequested == 1) return;
  const DefenseClockAnswer answer = DecideDefenseClockStrategy(game, env.rules);
  game.defense.ClockStopWanted[game.situation.DefenseSide] = answer.clockStopWanted;
  game.flow.CoachSituation.ScoreMargin = answer.scoreMargin;
  game.snap.DefenseTimeoutWanted = answer.clockStopWanted;
}

}  // namespace fb

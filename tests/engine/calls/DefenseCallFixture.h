#pragma once
// The fixture game set for the defence's call: side 2 defends in formation 1
// against side 1 in formation 1, first and 10 at the offence's 25 early in
// the first quarter with the clock stopped, the coach's situation judged to
// match, every defensive formation allowed by the league, and draws that the
// test scripts: its own reals first, then one value for ever.

#include <memory>
#include <optional>
#include <vector>

#include "coach/SnapSituation.h"
#include "engine/calls/CallReads.h"
#include "engine/calls/CallValues.h"
#include "support/CountedDraws.h"
#include "support/FixtureGame.h"
#include "support/TestEnvironment.h"

namespace fb::test {

// A real that makes every roll come out at 1, so that every one-in-n event
// happens.
inline constexpr double kLow = 0.0;

struct DefenseCallFixture {
  TestEnvironment environment;
  std::unique_ptr<Game> game = MakeFixtureGame();
  DefenseCallValues call;
  std::optional<CountedDraws> draws;
  std::optional<GameEnvironment> env;

  DefenseCallFixture() {
    GameSituation& s = game->situation;
    s.Quarter = 1;
    s.ClockSeconds = 900;
    s.ClockStopped = true;
    s.Down = 1;
    s.YardsToGo = 10;
    s.BallSpot = 75;
    s.PlayBoxState = PlayBoxCode::Defense;
    s.CoachControl[1] = 'C';
    s.CoachControl[2] = 'C';
    environment.rules.DefensivePlatoonsAllowed.fill(1);
    TeamGamePlan& plan = Plan();
    plan.DefenseFormationChoice.fill(1);
    plan.BaseDefenseFormation = 1;
    plan.NextGameDefenseRunAdjustment = 5;
    call.FormationAvailable.fill(true);
    call.TimeLeftAfterRunoff = 900;
    call.DefenseSeason = 1990;
    JudgeCoachSituation();
    Script({});
  }

  TeamGamePlan& Plan() { return game->Defense().plan; }

  // The bands of the situation as it stands, with seconds left counted as
  // outside the fourth quarter and the second, and the call's plan cell.
  void JudgeCoachSituation() {
    const GameSituation& s = game->situation;
    SnapSituation& coach = game->flow.CoachSituation;
    coach.DownBand = s.Down;
    coach.ToGoBand = ToGoBandOf(s.YardsToGo);
    coach.TimeBand = TimeBandOf(s.Quarter, s.ClockSeconds);
    coach.ScoreBand = ScoreBandOf(call.ScoreMargin);
    coach.SecondsLeftInGame = s.Quarter >= 4 ? s.ClockSeconds : kClockNotRunningDown;
    coach.SecondsLeftInHalf = s.Quarter == 2 ? s.ClockSeconds : kClockNotRunningDown;
    call.PlanCell = calls::PlanCell(*game);
  }

  // The environment's draws: `script` first, then `rest` for ever.
  GameEnvironment& Script(std::vector<double> script, double rest = kHigh) {
    draws.emplace(std::move(script), rest);
    const GameEnvironment& e = environment.Env();
    env.emplace(GameEnvironment{e.program, e.league, e.rules, e.era, e.parks, e.norms, e.host, e.computer, e.phases,
                                e.snap, *draws, e.tallies});
    return *env;
  }
};

}  // namespace fb::test

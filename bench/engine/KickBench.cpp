#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedKicks.h"

namespace {

// Kicks of the demo league through the real drivers and every phase the
// engine has, in instant mode, 1,000 of a kind to a game: kicks per second,
// and the exact figures the plausibility test holds to the 2017 row (21.6
// yards a kickoff return, a 45.6-yard punt returned 8.2; field goals of 32
// yards and tries mostly good).
constexpr long kKicksPerRound = 1000;

using KickRun = fb::test::KickFigures (*)(fb::Game&, fb::GameEnvironment&, long);

void ScriptedKicks(benchmark::State& state, KickRun run) {
  // A whole season's league, flags at the rules loader's frequency.
  fb::test::PreparedLeague league(10);
  league.rules.PenaltyFrequency = 10;
  league.environment.snap = &league.environment.engineSnap;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  game->modes.InstantMode = true;
  // Each round is the plausibility test's 1,000 kicks of a fresh game: the
  // formulas read what the players have done in the game so far.
  const fb::Game prepared = *game;
  fb::GameEnvironment& env = league.environment.Env();
  fb::SeedRandom(2017);
  fb::test::KickFigures all;
  for (auto _ : state) {
    state.PauseTiming();
    *game = prepared;
    state.ResumeTiming();
    all += run(*game, env, kKicksPerRound);
  }
  state.SetItemsProcessed(all.kicks);
  // Only the figures the kind of kick has.
  if (all.returns > 0) {
    state.counters["returns"] = static_cast<double>(all.returns);
    state.counters["mean return"] = all.MeanReturn();
  }
  if (all.punts > 0) {
    state.counters["punts"] = static_cast<double>(all.punts);
    state.counters["mean gross punt"] = all.MeanGrossPunt();
  }
  if (all.attempts > 0) {
    state.counters["attempts"] = static_cast<double>(all.attempts);
    state.counters["good %"] = all.PercentGood();
  }
}
BENCHMARK_CAPTURE(ScriptedKicks, DeepKickoffs, fb::test::RunScriptedKickoffs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptedKicks, PuntsFromTheOwn30, fb::test::RunScriptedPunts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptedKicks, FieldGoalsOf32Yards, fb::test::RunScriptedFieldGoals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScriptedKicks, KickedTries, fb::test::RunScriptedTries)->Unit(benchmark::kMillisecond);

}  // namespace

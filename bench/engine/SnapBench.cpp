#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedSnaps.h"

namespace {

// Scripted snaps of the demo league through the real driver and every
// phase the engine has, in instant mode, each from first and ten at the
// offence's 35, 2,000 to a game: snaps per second, and the exact figures the plausibility
// test holds to the 2017 row (4.08 yards a rush, 62.1 % completed, 2.5 %
// intercepted, 6.4 % of dropbacks sacked).
constexpr long kSnapsPerRound = 2000;

void ScriptedSnaps(benchmark::State& state) {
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
  // Each round is the plausibility test's 2,000 snaps of a fresh game: the
  // formulas read what the players have done in the game so far.
  const fb::Game prepared = *game;
  fb::GameEnvironment& env = league.environment.Env();
  fb::SeedRandom(2017);
  fb::test::SnapFigures all;
  long first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    *game = prepared;
    state.ResumeTiming();
    const fb::test::SnapFigures f = fb::test::RunScriptedSnaps(*game, env, kSnapsPerRound, first);
    first += kSnapsPerRound;
    all.snaps += f.snaps;
    all.rushes += f.rushes;
    all.rushYards += f.rushYards;
    all.passAttempts += f.passAttempts;
    all.completions += f.completions;
    all.interceptions += f.interceptions;
    all.sacks += f.sacks;
    all.acceptedFouls += f.acceptedFouls;
  }
  state.SetItemsProcessed(all.snaps);
  state.counters["yards per rush"] = all.YardsPerRush();
  state.counters["completion %"] = all.CompletionPercent();
  state.counters["interception %"] = all.InterceptionPercent();
  state.counters["sack %"] = all.SackPercent();
  state.counters["fouls per 100"] = all.FoulsPer100Snaps();
}
BENCHMARK(ScriptedSnaps)->Unit(benchmark::kMillisecond);

}  // namespace

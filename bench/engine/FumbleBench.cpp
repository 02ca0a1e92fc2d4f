/*
 * Times fumble resolution on one loaded game that is reused for the whole run. Each pass of the
 * loop clears the last play, sets up a new run or pass with a loose ball, resolves it and adds the
 * outcome to running totals, which become per-iteration averages at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "support/PreparedLeague.h"

namespace {

// Loose balls after runs and passes of two teams of a generated 2017 league,
// spread over the four quarters: resolutions per second, and the exact
// shares of defensive recoveries and return touchdowns and the mean return.
void ScrimmageFumbles(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::LocalDraws draws(20);
  const fb::GameEnvironment& e = league.Env();
  // The initializers are positional, so they must follow the member order of GameEnvironment; only
  // the draws differ from the league's own environment.
  fb::GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
  long defence = 0;
  long touchdowns = 0;
  long returnYards = 0;
  long plays = 0;
  for (auto _ : state) {
    fb::Game& g = *game;
    // The game carries over between iterations, so a touchdown flag left set would be counted
    // again for the next play.
    g.result = fb::PlayResult{};
    g.marks = fb::PlayMarks{};
    g.kick = fb::KickState{};
    g.situation.TouchdownFlag = false;
    g.snap.SafetyFlag = false;
    fb::ResetNarration(g);
    g.situation.Quarter = 1 + static_cast<int>(plays % 4);
    const bool pass = draws.Roll(2) == 1;
    g.result.PlayKind = pass ? fb::kPlayKindPass : fb::kPlayKindRun;
    g.result.PlayYards = draws.Roll(25) - 6;
    if (pass) g.result.PassResult = draws.Roll(8) == 1 ? "K" : "C";
    // A pass rotates through slots 1 to 5 while a run takes slot 1: with plays at 7, a pass uses
    // slot 3 in quarter 4.
    g.offense.BallCarrier = g.Side(1).offenseLineups[1][pass ? 1 + static_cast<int>(plays % 5) : 1];
    g.result.FumbleState = "Y";
    fb::ResolveFumble(g, env);
    ++plays;
    if (g.result.FumbleState == "D") ++defence;
    if (g.situation.TouchdownFlag) ++touchdowns;
    returnYards += g.result.FumbleReturnYards;
  }
  state.SetItemsProcessed(state.iterations());
  // kAvgIterations divides by the iteration count, so 3 recoveries in 10 iterations report 0.3.
  state.counters["defence share"] =
      benchmark::Counter(static_cast<double>(defence), benchmark::Counter::kAvgIterations);
  state.counters["touchdown share"] =
      benchmark::Counter(static_cast<double>(touchdowns), benchmark::Counter::kAvgIterations);
  state.counters["return yards"] =
      benchmark::Counter(static_cast<double>(returnYards), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ScrimmageFumbles);

}  // namespace

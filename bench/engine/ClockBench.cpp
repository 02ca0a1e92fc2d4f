#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/ScriptedClockPlays.h"

namespace {

// Ordinary runs and passes of two teams of a generated 2017 league, each
// timed and clocked by the real routines: plays per second, and the exact
// mean of a play's seconds plus the normal-tempo runoff before the next snap.
void ClockedPlays(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::GameEnvironment& env = league.Env();
  fb::SeedRandom(2017);
  fb::test::ScriptedClockPlays plays(2017);
  long seconds = 0;
  for (auto _ : state) seconds += plays.Play(*game, env);
  state.SetItemsProcessed(state.iterations());
  state.counters["seconds/play"] = benchmark::Counter(static_cast<double>(seconds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ClockedPlays);

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/StandInPhases.h"

namespace {

// One instant game between two computer coaches of a generated league, from
// the quick start to the end: the real play box, snap driver and formulas,
// with the stand-ins of the tests for the clock, kicks, credits and calls.
// The teams are loaded once; each game starts from a copy of them.
void InstantGame(benchmark::State& state) {
  fb::test::PreparedLeague league;
  fb::test::GameLedger ledger;
  league.environment.program->setup.record.DisplaySpeed = "INSTANT";
  league.environment.standInSnap.ledger = &ledger;
  fb::test::FillStandInGamePhases(league.environment.phases, ledger);
  auto loaded = std::make_unique<fb::Game>();
  if (!league.Load(*loaded, 1, 2)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  loaded->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  fb::GameEnvironment& env = league.Env();
  std::uint64_t seed = 1;
  long snaps = 0;
  auto game = std::make_unique<fb::Game>();
  for (auto _ : state) {
    *game = *loaded;
    fb::SeedRandom(seed++);
    ledger = {};
    fb::StartQuickAutoplayGame(*game, env, nullptr);
    fb::GameFlow flow(*game, env);
    benchmark::DoNotOptimize(fb::SetPlaybox(flow));
    snaps += ledger.snaps;
  }
  state.counters["snaps/game"] = benchmark::Counter(static_cast<double>(snaps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(InstantGame)->Unit(benchmark::kMillisecond);

}  // namespace

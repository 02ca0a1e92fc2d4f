#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"
#include "support/TackleSample.h"

namespace {

// Tackles on runs of 0 to 3 yards between two teams of a generated 2017
// league: tackles per second, and the exact share the linemen and
// linebackers make.
void ShortRunTackles(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::GameEnvironment& env = league.Env();
  fb::SeedRandom(2017);
  fb::test::TackleShares total;
  for (auto _ : state) {
    const fb::test::TackleShares one = fb::test::SampleShortRunTackles(*game, env, 1, total.runs);
    total.runs += one.runs;
    total.byFront += one.byFront;
    total.byBacks += one.byBacks;
    total.nobody += one.nobody;
  }
  state.SetItemsProcessed(state.iterations());
  const double runs = total.runs > 0 ? total.runs : 1;
  state.counters["front share"] = total.byFront / runs;
  state.counters["backs share"] = total.byBacks / runs;
  state.counters["nobody share"] = total.nobody / runs;
}
BENCHMARK(ShortRunTackles);

}  // namespace

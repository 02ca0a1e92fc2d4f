/*
 * Times one fixed off-tackle run to the right in the two modes of the run formula. Both benchmarks
 * build the same inputs once and resolve them repeatedly; the real run seeds the generator and
 * fills a result, while the preview has its own draws object and passes no result.
 */
#include <benchmark/benchmark.h>

#include "engine/formulas/RunFormula.h"
#include "store/RandomDraw.h"

namespace {

fb::RunPlayInputs BenchRun() {
  fb::RunPlayInputs in;
  in.Call = "OFFTACKLE";
  in.PlayDirection = "R";
  for (int k = 1; k <= 6; ++k) in.Slots[static_cast<std::size_t>(k)].OffensePosition = k == 6 ? "QB" : "RB";
  in.Slots[1].Label = "RB";
  in.Slots[6].Label = "QB";
  in.Carrier.SeasonYear = 2017;
  in.Carrier.Real.Games = 16;
  in.Carrier.Real.RushAttempts = 250;
  in.Carrier.Real.RushYards = 1050;
  in.Carrier.Real.RushLong = 45;
  in.Carrier.Breakaway = 5;
  in.Carrier.ShortYardage = 5.5;
  // This agrees with the season figures above, 1050 yards / 250 attempts = 4.2, as the long run
  // does with 45; change them together.
  in.RunnerYardsPerCarry = 4.2;
  in.RunnerLongRun = 45;
  return in;
}

void BM_RealRun(benchmark::State& state) {
  const fb::RunPlayInputs in = BenchRun();
  fb::SeedRandom(1);
  fb::GameDraws draws;
  fb::RunResult result;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fb::ResolveRunPlay(in, fb::RunMode::Real, draws, &result));
    benchmark::DoNotOptimize(result.Yards);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RealRun);

void BM_RunPreview(benchmark::State& state) {
  const fb::RunPlayInputs in = BenchRun();
  fb::LocalDraws draws;
  for (auto _ : state) benchmark::DoNotOptimize(fb::ResolveRunPlay(in, fb::RunMode::Preview, draws, nullptr));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunPreview);

}  // namespace

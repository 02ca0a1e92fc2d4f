#include <benchmark/benchmark.h>

#include <memory>

#include "store/RandomDraw.h"

static void BM_RollNumber(benchmark::State& state) {
  fb::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(fb::RollNumber(100));
}
BENCHMARK(BM_RollNumber);

// One batch of reals by each way this processor offers (0 the refill's own,
// the last the one-by-one fill), batch after batch as a game makes them.
static void BM_FillBatch(benchmark::State& state) {
  using fb::random_detail::ThreadGenerator;
  const auto fills = fb::random_detail::BatchFillsOfThisProcessor();
  const auto way = static_cast<std::size_t>(state.range(0));
  if (way >= fills.size()) {
    state.SkipWithError("this processor has fewer ways of making a batch");
    return;
  }
  auto g = std::make_unique<ThreadGenerator>();
  for (auto _ : state) {
    fills[way](*g);
    benchmark::DoNotOptimize(g->batch[0]);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(ThreadGenerator::kBatch));
}
BENCHMARK(BM_FillBatch)->Arg(0)->Arg(1)->Arg(2);

#include <benchmark/benchmark.h>

#include <memory>

#include "store/RandomDraw.h"

static void BM_RollNumber(benchmark::State& state) {
  fb::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(fb::RollNumber(100));
}
BENCHMARK(BM_RollNumber);

// One batch of reals by each way this processor offers, batch after batch as
// a game makes them: 0 the refill's own, 1 the four-wide fill of 256-bit
// registers without the 512-bit instructions, 2 the one-by-one fill, 3 the
// other fill of a processor with 512-bit instructions, the one the refill
// passes over.
static void BM_FillBatch(benchmark::State& state) {
  using fb::random_detail::ThreadGenerator;
  const auto fills = fb::random_detail::BatchFillsOfThisProcessor();
  // The list runs fastest first and ends with the four-wide and the
  // one-by-one fills.
  std::size_t way = fills.size();
  switch (state.range(0)) {
    case 0: way = 0; break;
    case 1: way = fills.size() >= 2 ? fills.size() - 2 : fills.size(); break;
    case 2: way = fills.size() >= 2 ? fills.size() - 1 : fills.size(); break;
    case 3: way = fills.size() == 4 ? 1 : fills.size(); break;
    default: break;
  }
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
BENCHMARK(BM_FillBatch)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

#include <benchmark/benchmark.h>

#include "store/RandomDraw.h"

static void BM_RollNumber(benchmark::State& state) {
  fb::SeedRandom(1);
  for (auto _ : state) benchmark::DoNotOptimize(fb::RollNumber(100));
}
BENCHMARK(BM_RollNumber);

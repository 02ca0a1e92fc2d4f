#include <benchmark/benchmark.h>

#include <memory>

#include "roster/DepthChart.h"
#include "roster/LineupAutofill.h"
#include "store/RandomDraw.h"
#include "support/FixtureSide.h"

namespace {

std::unique_ptr<fb::PlaySide> ChartedSide() {
  auto side = std::make_unique<fb::PlaySide>(fb::test::MakeFixtureSide());
  fb::ComputerDepth(*side, fb::EraTables{});
  return side;
}

// The whole fill of one side from empty: 13 offensive and 16 defensive
// formations, the special-teams jobs and the formation ratings, as before
// every game.
void BM_AutofillWholeSide(benchmark::State& state) {
  fb::SeedRandom(1);
  auto side = ChartedSide();
  fb::LineupFillSituation situation;
  situation.computerCoached = true;
  for (auto _ : state) {
    fb::EraseLineups(*side);
    fb::AutofillLineups(*side, situation);
    benchmark::DoNotOptimize(side->offenseLineups.data());
  }
}
BENCHMARK(BM_AutofillWholeSide);

// An in-game quick refill after one player went out: one place per
// formation he stood in.
void BM_QuickRefillOnePlayer(benchmark::State& state) {
  fb::SeedRandom(1);
  auto side = ChartedSide();
  fb::LineupFillSituation situation;
  situation.computerCoached = true;
  fb::AutofillLineups(*side, situation);
  const auto full = side->offenseLineups;
  const int out = fb::test::FixtureSlot("Pike");
  situation.gameInProgress = true;
  situation.gameStarted = true;
  situation.quickRefill = true;
  side->fatigueMeter.fill(100);
  side->gameStartFatigueMeter.fill(100);
  for (auto _ : state) {
    side->offenseLineups = full;
    for (auto& lineup : side->offenseLineups)
      for (auto& place : lineup)
        if (place == out) place = 0;
    side->playsOut[static_cast<std::size_t>(out)] = 1;
    fb::AutofillOffensiveLineups(*side, situation);
    benchmark::DoNotOptimize(side->offenseLineups.data());
  }
}
BENCHMARK(BM_QuickRefillOnePlayer);

void BM_ComputerDepth(benchmark::State& state) {
  auto side = ChartedSide();
  for (auto _ : state) {
    fb::ComputerDepth(*side, fb::EraTables{});
    benchmark::DoNotOptimize(side->players.data());
  }
}
BENCHMARK(BM_ComputerDepth);

}  // namespace

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "reports/compare/TeamRatingsAnalysis.h"
#include "support/DemoSeason.h"

namespace {

// The team ratings analysis of the demo league, as its window computes it
// when it opens: every team loaded once, its lineups built and rated.
void BM_TeamRatingsAnalysisOfTheDemoLeague(benchmark::State& state) {
  fb::test::DemoSeason demo;
  for (auto _ : state) {
    auto analysis = fb::AnalyseTeamRatings(demo.program, demo.season, demo.prompt);
    if (!analysis) throw std::runtime_error("the analysis could not load a team");
    benchmark::DoNotOptimize(analysis->teams.data());
  }
}
BENCHMARK(BM_TeamRatingsAnalysisOfTheDemoLeague)->Unit(benchmark::kMillisecond);

}  // namespace

// Time to generate the demo league: the teams in memory alone, and the
// whole season folder written, loaded, rated and saved.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "office/DemoLeague.h"
#include "store/EraTable.h"

namespace {

// Only makes up a name, with two random numbers to keep runs apart; creating the folder is left to
// the caller.
std::filesystem::path FreshRoot() {
  std::random_device rd;
  return std::filesystem::temp_directory_path() / ("fb-bench-" + std::to_string(rd()) + std::to_string(rd()));
}

void BM_BuildDemoTeams(benchmark::State& state) {
  // The folder serves the loading of the era table, outside the timed loop; the loop itself builds
  // teams from the options and the tables.
  const auto root = FreshRoot();
  std::filesystem::create_directories(root);
  fb::EraTables era;
  fb::LoadLeagueEraTable(root, era);
  fb::DemoLeagueOptions options;
  options.teamCount = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(fb::BuildDemoTeams(options, era));
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_BuildDemoTeams)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_GenerateDemoLeague(benchmark::State& state) {
  for (auto _ : state) {
    // Each pass gets a new root, so no league is written over an earlier one. Naming and removing
    // the folder stay off the clock.
    state.PauseTiming();
    const auto root = FreshRoot();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fb::MakeTestLeague(root, static_cast<int>(state.range(0)), fb::kDemoLeagueSeed));
    state.PauseTiming();
    std::filesystem::remove_all(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateDemoLeague)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

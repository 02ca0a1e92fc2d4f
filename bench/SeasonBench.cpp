#include <benchmark/benchmark.h>

#include <chrono>

#include "support/DemoSeason.h"
#include "support/SavingLeague.h"

namespace {

// The demo league's whole regular season autoplayed headless on one core,
// every game with all its end-of-game saves and the run's own saves of the
// schedule and the leaders. The folder is put back between seasons, outside
// the timing.
void WholeDemoSeason(benchmark::State& state) {
  fb::test::DemoSeason demo;
  const fb::test::FolderSnapshot before = fb::test::SnapshotFolder(demo.Folder());
  std::int64_t games = 0;
  double seconds = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    fb::test::RestoreFolder(demo.Folder(), before);
    demo.Open();
    const int marked = demo.MarkWholeSeason();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const fb::AutoplayRunner::HeadlessRun run = demo.Play(seed++);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.played != marked || run.last != fb::AutoplayStart::RunEnded) {
      state.SkipWithError("the season did not play through");
      return;
    }
    games += run.played;
  }
  if (!demo.prompt.History().empty()) state.SkipWithError(demo.prompt.History().front().text.c_str());
  state.counters["ms per game"] = games > 0 ? 1000 * seconds / static_cast<double>(games) : 0;
}
BENCHMARK(WholeDemoSeason)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <chrono>

#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/SessionRun.h"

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

// The same season as the Scheduled Games window plays it, without the
// window: the session on the game thread, this thread taking its posted
// updates and building the window's grids after every game.
void WindowDemoSeason(benchmark::State& state) {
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
    fb::test::SessionRun run(demo);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const fb::test::SessionOutcome outcome = run.Play(seed++);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome.played != marked || outcome.last != fb::AutoplayStart::RunEnded) {
      state.SkipWithError("the season did not play through");
      return;
    }
    games += outcome.played;
  }
  for (const auto& told : demo.prompt.History())
    if (told.text != fb::kAllGamesPlayedMessage) state.SkipWithError(told.text.c_str());
  state.counters["ms per game"] = games > 0 ? 1000 * seconds / static_cast<double>(games) : 0;
}
BENCHMARK(WindowDemoSeason)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <utility>

#include "support/DemoSeason.h"
#include "support/SavingLeague.h"
#include "support/SessionRun.h"

namespace {

// What one season's run did: the games played and how the run ended.
using SeasonRun = std::function<std::pair<int, fb::AutoplayStart>(fb::test::DemoSeason&, std::uint64_t seed)>;

// The demo league's whole regular season played by `run`, every game with
// all its end-of-game saves and the run's own saves of the schedule and the
// leaders. The folder is put back between seasons, outside the timing.
void PlaySeasons(benchmark::State& state, const SeasonRun& run) {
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
    const auto [played, last] = run(demo, seed++);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (played != marked || last != fb::AutoplayStart::RunEnded) {
      state.SkipWithError("the season did not play through");
      return;
    }
    games += played;
  }
  for (const auto& told : demo.prompt.History())
    if (told.text != fb::kAllGamesPlayedMessage) state.SkipWithError(told.text.c_str());
  state.counters["ms per game"] = games > 0 ? 1000 * seconds / static_cast<double>(games) : 0;
}

// Headless, each week's games side by side on as many threads as the
// argument: one core's figure beside six cores' and eight cores'.
void WholeDemoSeason(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  PlaySeasons(state, [threads](fb::test::DemoSeason& demo, std::uint64_t seed) {
    const fb::AutoplayRunner::HeadlessRun run = demo.Play(seed, threads);
    return std::pair{run.played, run.last};
  });
}
BENCHMARK(WholeDemoSeason)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The season's first two weeks on eight threads, played once from a fresh
// league: small enough for callgrind to follow the thread that saves the
// games, --toggle-collect='fb::CommitEndOfGame*' giving what it spends on
// each game's saves.
void FirstWeeksOfDemoSeason(benchmark::State& state) {
  fb::test::DemoSeason demo;
  std::int64_t games = 0;
  for (auto _ : state) {
    const int marked = demo.MarkWeeks(2);
    const fb::AutoplayRunner::HeadlessRun run = demo.Play(1, 8);
    if (run.played != marked || run.last != fb::AutoplayStart::RunEnded) {
      state.SkipWithError("the weeks did not play through");
      return;
    }
    games += run.played;
  }
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(FirstWeeksOfDemoSeason)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// As the Scheduled Games window plays it, without the window: the session
// on the game thread, this thread taking its posted updates and building the
// window's grids after every game.
void WindowDemoSeason(benchmark::State& state) {
  PlaySeasons(state, [](fb::test::DemoSeason& demo, std::uint64_t seed) {
    fb::test::SessionRun session(demo);
    const fb::test::SessionOutcome outcome = session.Play(seed);
    return std::pair{outcome.played, outcome.last};
  });
}
BENCHMARK(WindowDemoSeason)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

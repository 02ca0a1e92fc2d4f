#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "platform/FileCalls.h"
#include "postgame/FinishGame.h"
#include "support/SavingLeague.h"

namespace {

// The folder's restore is put on the disk before the timing starts, so that
// the save's sync flushes the save's own writes, as it does in a season, where
// the save before it has synced already.
void SettleOnDisk(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::syncfs(fd));
  ::close(fd);
}

// The thread's time so far in the program's code and in the kernel's, in
// microseconds, as the kernel splits it.
struct ThreadTimes {
  double user = 0;
  double system = 0;
};

ThreadTimes ThreadTimesNow() {
  rusage usage{};
  if (::getrusage(RUSAGE_THREAD, &usage) != 0) return {};
  const auto micros = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
  };
  return {micros(usage.ru_utime), micros(usage.ru_stime)};
}

// One instant demo-league game between two computer coaches from the coin
// toss to the end, under the league's own rules, with every save at its
// end. The season folder is put back between games, outside the timing.
void GameWithItsSaves(benchmark::State& state) {
  fb::test::SavingLeague league;
  if (!league.real.league.UseLeagueRules()) {
    state.SkipWithError("the league's rules did not load");
    return;
  }
  const fb::test::FolderSnapshot before = fb::test::SnapshotFolder(league.Folder());
  // The test league makes its environment afresh, norms and all, each time
  // it is asked; the program makes it once for many games.
  fb::GameEnvironment& env = league.real.league.Env();
  for (auto _ : state) {
    state.PauseTiming();
    fb::test::RestoreFolder(league.Folder(), before);
    SettleOnDisk(league.Folder());
    std::unique_ptr<fb::Game> game = league.Start(1);
    state.ResumeTiming();
    fb::GameFlow flow(*game, env);
    if (fb::SetPlaybox(flow) != fb::PlayBoxStop::GameDone) {
      state.SkipWithError("the game did not finish");
      return;
    }
  }
  if (!league.prompt.History().empty()) state.SkipWithError("a save failed");
}
BENCHMARK(GameWithItsSaves)->Unit(benchmark::kMillisecond);

// The saves alone: the finished game is kept as it stood when the play box
// handed it to the end of the game, and saved again and again, the folder
// put back between saves outside the timing. Also counts the system calls
// of one save, and the share of its time spent in the kernel: most of a
// save's time is the commit's work there. With `earlierGames` the folder is
// first given the saves of that many other games of the season's first week,
// so the timed save finds the season's record book and leaders there, as
// every game of a season but its first does; without, it is the season's
// first save, which makes them.
void TimeSaves(benchmark::State& state, int earlierGames) {
  fb::test::SavingLeague league;
  if (!league.real.league.UseLeagueRules()) {
    state.SkipWithError("the league's rules did not load");
    return;
  }
  for (int earlier = 0; earlier < earlierGames; ++earlier)
    if (league.Play(2 + earlier) == nullptr) {
      state.SkipWithError("an earlier game did not finish");
      return;
    }
  const fb::test::FolderSnapshot before = fb::test::SnapshotFolder(league.Folder());
  auto finished = std::make_unique<fb::Game>();
  fb::GamePhases& phases = league.real.league.environment.phases;
  phases.FinishGame = [&finished](fb::GameFlow& f) { *finished = f.game; };
  {
    std::unique_ptr<fb::Game> game = league.Start(1);
    fb::GameFlow flow(*game, league.real.league.Env());
    if (fb::SetPlaybox(flow) != fb::PlayBoxStop::GameDone) {
      state.SkipWithError("the game did not finish");
      return;
    }
  }
  auto game = std::make_unique<fb::Game>();
  fb::GameEnvironment& env = league.real.league.Env();
  std::uint64_t calls = 0;
  std::uint64_t saves = 0;
  ThreadTimes spent;
  for (auto _ : state) {
    state.PauseTiming();
    fb::test::RestoreFolder(league.Folder(), before);
    SettleOnDisk(league.Folder());
    *game = *finished;
    const std::uint64_t start = fb::FileCalls().Total();
    const ThreadTimes timesBefore = ThreadTimesNow();
    state.ResumeTiming();
    fb::GameFlow flow(*game, env);
    fb::FinishGame(flow);
    state.PauseTiming();
    const ThreadTimes timesAfter = ThreadTimesNow();
    spent.user += timesAfter.user - timesBefore.user;
    spent.system += timesAfter.system - timesBefore.system;
    calls += fb::FileCalls().Total() - start;
    ++saves;
    state.ResumeTiming();
  }
  if (!league.prompt.History().empty()) state.SkipWithError("a save failed");
  state.counters["system calls"] = saves > 0 ? static_cast<double>(calls) / static_cast<double>(saves) : 0;
  // The kernel's own split: its two parts need not add up to the CPU time
  // measured, but their ratio holds.
  const double both = spent.user + spent.system;
  state.counters["kernel share"] = both > 0 ? spent.system / both : 0;
}

void EndOfGameSaves(benchmark::State& state) { TimeSaves(state, 0); }
BENCHMARK(EndOfGameSaves)->Unit(benchmark::kMillisecond);

// A game's saves into a season that has saved one game before.
void EndOfGameSavesMidSeason(benchmark::State& state) { TimeSaves(state, 1); }
BENCHMARK(EndOfGameSavesMidSeason)->Unit(benchmark::kMillisecond);

}  // namespace

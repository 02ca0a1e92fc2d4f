#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/RealLeague.h"

namespace {

// Whole instant games between two computer coaches of the ten-team demo
// league on the engine's own snap phases, kicks, try and toss, with the
// saves of every play: games per second, plays and points per team.
void WholeInstantGames(benchmark::State& state) {
  fb::test::RealLeague league;
  std::uint64_t seed = 0;
  long games = 0;
  long points = 0;
  for (auto _ : state) {
    ++seed;
    const int visitor = 1 + static_cast<int>(seed % fb::test::kFullSeasonTeams);
    const int home = 1 + static_cast<int>((seed + 3) % fb::test::kFullSeasonTeams);
    const fb::test::PlayedGame g = fb::test::Play(league, visitor, home, seed);
    if (!g.loaded || g.stop != fb::PlayBoxStop::GameDone) {
      state.SkipWithError("a game did not finish");
      return;
    }
    ++games;
    points += g.visitorScore + g.homeScore;
  }
  state.SetItemsProcessed(games);
  state.counters["points per team"] = games > 0 ? static_cast<double>(points) / (2.0 * static_cast<double>(games)) : 0;
}
BENCHMARK(WholeInstantGames)->Unit(benchmark::kMillisecond);

}  // namespace

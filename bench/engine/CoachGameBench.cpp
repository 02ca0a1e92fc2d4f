#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "store/RandomDraw.h"
#include "support/RealLeague.h"

namespace {

// One instant game of two demo-league teams whose computer coaches make
// every call, from the opening kickoff to the end, without the end-of-game
// saves: games per second and plays per game. The teams are loaded once;
// each game starts from a copy of them.
void ComputerCoachedGame(benchmark::State& state) {
  fb::test::RealLeague league(nullptr, true);
  auto loaded = std::make_unique<fb::Game>();
  if (!league.league.Load(*loaded, 1, 4)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  loaded->situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  league.league.environment.program->setup.record.DisplaySpeed = "INSTANT";
  fb::GameEnvironment& env = league.league.Env();
  auto game = std::make_unique<fb::Game>();
  std::uint64_t seed = 0;
  long games = 0;
  long plays = 0;
  for (auto _ : state) {
    *game = *loaded;
    fb::SeedRandom(++seed);
    fb::StartQuickAutoplayGame(*game, env, nullptr);
    fb::GameFlow flow(*game, env);
    if (fb::SetPlaybox(flow) != fb::PlayBoxStop::GameDone) {
      state.SkipWithError("a game did not finish");
      return;
    }
    ++games;
    plays += game->situation.DriveGridRowCount;
  }
  state.SetItemsProcessed(games);
  state.counters["plays/game"] = games > 0 ? static_cast<double>(plays) / static_cast<double>(games) : 0;
}
BENCHMARK(ComputerCoachedGame)->Unit(benchmark::kMillisecond);

}  // namespace

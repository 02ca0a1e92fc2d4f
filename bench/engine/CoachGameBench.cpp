#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/Game.h"
#include "engine/PlayBox.h"
#include "engine/QuickGameStart.h"
#include "store/RandomDraw.h"
#include "support/CoachedGames.h"
#include "support/RealLeague.h"

namespace {

// One instant game of two demo-league teams whose computer coaches make
// every call, from the opening kickoff to the end, without the end-of-game
// saves: games per second and plays per game. The game plays under the
// league's own rules, as a user's does, injuries and tiring men and all.
// The teams are loaded once; each game starts from a copy of them.
void ComputerCoachedGame(benchmark::State& state) {
  fb::test::RealLeague league(nullptr, true);
  if (!league.league.UseLeagueRules()) {
    state.SkipWithError("the league's rules did not load");
    return;
  }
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

// The demo league's first 200 scheduled games, each with its own seed, and
// the exact means a team makes in a game; run once, as the means are the
// point and not the time.
void DemoLeagueMeans(benchmark::State& state) {
  fb::test::CoachedDemoLeague league;
  if (league.ScheduledGames() < 200) {
    state.SkipWithError("the demo league has fewer than 200 scheduled games");
    return;
  }
  fb::test::TeamGameSums sums;
  for (auto _ : state) {
    sums = {};
    for (int g = 0; g < 200; ++g)
      if (!league.PlayScheduledGame(g, sums)) {
        state.SkipWithError("the teams of a scheduled game did not load");
        return;
      }
  }
  state.counters["points"] = sums.Points();
  state.counters["scrimmage plays"] = sums.ScrimmagePlays();
  state.counters["rushes"] = sums.Rushes();
  state.counters["passes"] = sums.Passes();
  state.counters["completion %"] = sums.CompletionPercent();
  state.counters["yards/rush"] = sums.YardsPerRush();
  state.counters["punts"] = sums.Punts();
  state.counters["field goals"] = sums.FieldGoalsMade();
  state.counters["unfinished"] = sums.unfinished;
}
BENCHMARK(DemoLeagueMeans)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

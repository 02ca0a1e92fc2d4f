#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "store/RandomDraw.h"
#include "support/InjurySample.h"
#include "support/PreparedLeague.h"

namespace {

// The injury check after scripted runs and passes between two teams of a
// generated ten-team 2017 league, at the rate the argument names (1 "Low",
// 2 "Normal", 3 "High"): checks per second, and the exact players hurt per
// 150 plays, with the breathers apart. Each round is a game's worth of
// plays: the sampler puts the game back after a play that hurt somebody.
constexpr int kPlaysPerGame = 150;

void InjuryCheckAtRate(benchmark::State& state) {
  fb::test::PreparedLeague league(10);
  league.rules.InjuryRate = static_cast<std::uint8_t>(state.range(0));
  league.rules.MultiGameInjuries = 1;
  league.rules.PartialGameInjuries = 1;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::SeedRandom(2017);
  long plays = 0;
  long hurt = 0;
  long breathers = 0;
  for (auto _ : state) {
    const fb::test::InjurySample one = fb::test::SampleInjuries(*game, league.Env(), kPlaysPerGame);
    plays += one.plays;
    hurt += one.Hurt();
    breathers += one.breathers;
  }
  state.SetItemsProcessed(plays);
  const double perPlays = plays > 0 ? 150.0 / static_cast<double>(plays) : 0;
  state.counters["hurt per 150"] = static_cast<double>(hurt) * perPlays;
  state.counters["breathers per 150"] = static_cast<double>(breathers) * perPlays;
}
BENCHMARK(InjuryCheckAtRate)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

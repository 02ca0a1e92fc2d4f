#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/credit/RunBlockCredit.h"
#include "store/RandomDraw.h"
#include "support/PreparedLeague.h"

namespace {

// Two teams of a generated 2017 league at their first snap, with the
// league's generator seeded so that the shares below are exact for a run.
bool PrepareSnap(benchmark::State& state, fb::test::PreparedLeague& league, fb::Game& game) {
  if (!league.LoadFirstSnap(game)) {
    state.SkipWithError("the teams did not load");
    return false;
  }
  fb::SeedRandom(2017);
  return true;
}

// Sacks named and charged: sacks per second, the share that charges no
// blocker and the share the down linemen make.
void SacksCredited(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!PrepareSnap(state, league, *game)) return;
  fb::GameEnvironment& env = league.Env();
  game->result.PlayKind = fb::kPlayKindPass;
  game->result.PassResult = "K";
  game->offense.BallCarrier = game->snap.Passer;
  const auto& lineup = game->Defense().defenseLineups[game->defense.DefenseFormation];
  long uncharged = 0;
  long byLinemen = 0;
  for (auto _ : state) {
    fb::FindSacker(*game, env);
    fb::FindSackAllowedBlocker(*game, env);
    if (game->result.SackAllowedBy == 0) ++uncharged;
    for (int k = 1; k <= 4; ++k)
      if (lineup[k] == game->result.Sacker) ++byLinemen;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["no blocker"] = benchmark::Counter(static_cast<double>(uncharged), benchmark::Counter::kAvgIterations);
  state.counters["by linemen"] = benchmark::Counter(static_cast<double>(byLinemen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SacksCredited);

// Hurries named, with the display's second rusher.
void HurriesCredited(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!PrepareSnap(state, league, *game)) return;
  fb::GameEnvironment& env = league.Env();
  for (auto _ : state) fb::FindHurryDefender(*game, env);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HurriesCredited);

// Stuffed runs and big holes over five run calls: the share of stuffed runs
// that charge nobody and of good gains that credit nobody.
void RunBlockersCredited(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!PrepareSnap(state, league, *game)) return;
  fb::GameEnvironment& env = league.Env();
  game->result.PlayKind = fb::kPlayKindRun;
  game->offense.BallCarrier = game->Offense().offenseLineups[1][1];
  const char* calls[][2] = {{"DIVE", ""}, {"SWEEP", "R"}, {"OFFTACKLE", "L"}, {"TRAP", "R"}, {"PITCH", "L"}};
  long run = 0;
  long nobodyCharged = 0;
  long nobodyCredited = 0;
  for (auto _ : state) {
    game->offense.OffensivePlayCall = calls[run % 5][0];
    game->offense.PlayDirection = calls[run % 5][1];
    ++run;
    fb::FindBadRunBlocker(*game, env);
    if (game->result.BadRunBy == 0) ++nobodyCharged;
    fb::FindBigHoleBlocker(*game, env);
    if (game->result.BigHoleBy == 0) ++nobodyCredited;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["stuffed, nobody"] =
      benchmark::Counter(static_cast<double>(nobodyCharged), benchmark::Counter::kAvgIterations);
  state.counters["big hole, nobody"] =
      benchmark::Counter(static_cast<double>(nobodyCredited), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RunBlockersCredited);

}  // namespace

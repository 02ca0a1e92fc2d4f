// The shares of the credit, loose-ball and foul routines on a generated
// league, each with its rate: what the plausibility tests bound loosely,
// printed exactly.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Game.h"
#include "engine/credit/PassRushCredit.h"
#include "engine/credit/RunBlockCredit.h"
#include "engine/fumbles/FumbleRecovery.h"
#include "store/RandomDraw.h"
#include "support/OffensiveFoulSample.h"
#include "support/PreparedLeague.h"
#include "support/TackleSample.h"

namespace {

// Tackles on runs of 0 to 3 yards between two teams of a generated 2017
// league: tackles per second, and the exact share the linemen and
// linebackers make.
void ShortRunTackles(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::GameEnvironment& env = league.Env();
  fb::SeedRandom(2017);
  fb::test::TackleShares total;
  for (auto _ : state) {
    const fb::test::TackleShares one = fb::test::SampleShortRunTackles(*game, env, 1, total.runs);
    total.runs += one.runs;
    total.byFront += one.byFront;
    total.byBacks += one.byBacks;
    total.nobody += one.nobody;
  }
  state.SetItemsProcessed(state.iterations());
  const double runs = total.runs > 0 ? total.runs : 1;
  state.counters["front share"] = total.byFront / runs;
  state.counters["backs share"] = total.byBacks / runs;
  state.counters["nobody share"] = total.nobody / runs;
}
BENCHMARK(ShortRunTackles);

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

// Loose balls after runs and passes of two teams of a generated 2017 league,
// spread over the four quarters: resolutions per second, and the exact
// shares of defensive recoveries and return touchdowns and the mean return.
void ScrimmageFumbles(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::LocalDraws draws(20);
  const fb::GameEnvironment& e = league.Env();
  fb::GameEnvironment env{e.program, e.league,   e.rules,  e.era,  e.parks, e.norms,
                          e.host,    e.computer, e.phases, e.snap, draws,   e.tallies};
  long defence = 0;
  long touchdowns = 0;
  long returnYards = 0;
  long plays = 0;
  for (auto _ : state) {
    fb::Game& g = *game;
    g.result = fb::PlayResult{};
    g.marks = fb::PlayMarks{};
    g.kick = fb::KickState{};
    g.situation.TouchdownFlag = false;
    g.snap.SafetyFlag = false;
    fb::ResetNarration(g);
    g.situation.Quarter = 1 + static_cast<int>(plays % 4);
    const bool pass = draws.Roll(2) == 1;
    g.result.PlayKind = pass ? fb::kPlayKindPass : fb::kPlayKindRun;
    g.result.PlayYards = draws.Roll(25) - 6;
    if (pass) g.result.PassResult = draws.Roll(8) == 1 ? "K" : "C";
    g.offense.BallCarrier = g.Side(1).offenseLineups[1][pass ? 1 + static_cast<int>(plays % 5) : 1];
    g.result.FumbleState = "Y";
    fb::ResolveFumble(g, env);
    ++plays;
    if (g.result.FumbleState == "D") ++defence;
    if (g.situation.TouchdownFlag) ++touchdowns;
    returnYards += g.result.FumbleReturnYards;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["defence share"] =
      benchmark::Counter(static_cast<double>(defence), benchmark::Counter::kAvgIterations);
  state.counters["touchdown share"] =
      benchmark::Counter(static_cast<double>(touchdowns), benchmark::Counter::kAvgIterations);
  state.counters["return yards"] =
      benchmark::Counter(static_cast<double>(returnYards), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ScrimmageFumbles);

// Offensive fouls flagged on ordinary passes, settled between two computer
// coaches: fouls per second, and the exact share the picker calls holding.
void OffensivePassFouls(benchmark::State& state) {
  fb::test::PreparedLeague league;
  auto game = std::make_unique<fb::Game>();
  if (!league.LoadFirstSnap(*game)) {
    state.SkipWithError("the teams did not load");
    return;
  }
  fb::GameEnvironment& env = league.Env();
  fb::SeedRandom(2017);
  fb::test::OffensiveFoulShares total;
  for (auto _ : state) {
    const fb::test::OffensiveFoulShares one = fb::test::SampleOffensivePassFouls(*game, env, 1);
    total.fouls += one.fouls;
    total.holding += one.holding;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["holding share"] = total.fouls > 0 ? static_cast<double>(total.holding) / total.fouls : 0.0;
}
BENCHMARK(OffensivePassFouls);

}  // namespace

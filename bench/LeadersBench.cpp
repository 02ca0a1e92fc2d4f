// The league leaders of a full 192-team league: the pool is read again on
// every change of scope, kind or view length, and each tab then sorts its
// category by the primary and all secondary statistics.

#include <benchmark/benchmark.h>

#include "platform/Prompt.h"
#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/LeaderPool.h"
#include "store/TeamList.h"
#include "support/TestLeague.h"

namespace {

constexpr int kFullLeagueTeams = 192;

struct FullLeague {
  fb::test::TestLeague league{kFullLeagueTeams, 11};
  fb::LeagueTeamList teams;

  FullLeague() {
    fb::ScriptedPrompt prompt;
    fb::LoadLeagueTeamList(league.Folder(), teams, prompt, {});
  }
};

FullLeague& TheLeague() {
  static FullLeague league;
  return league;
}

void BM_LeaderPoolOfFullLeague(benchmark::State& state) {
  FullLeague& full = TheLeague();
  fb::LeaderPool pool;
  for (auto _ : state) {
    fb::LoadLeaders(full.league.Folder(), full.teams.TeamCities, fb::LeaderStatsKind::Real, 0, pool);
    benchmark::DoNotOptimize(pool.entries.data());
  }
  state.counters["entries"] = static_cast<double>(pool.entries.size());
}
BENCHMARK(BM_LeaderPoolOfFullLeague)->Unit(benchmark::kMillisecond);

// The Tackles tab holds nearly every defender of the league: its
// exchange sorts are the longest the window runs.
void BM_TacklesTabOfFullLeague(benchmark::State& state) {
  FullLeague& full = TheLeague();
  fb::LeaderPool pool;
  fb::LoadLeaders(full.league.Folder(), full.teams.TeamCities, fb::LeaderStatsKind::Real, 0, pool);
  for (auto _ : state) {
    auto primary = fb::BuildPrimaryList(pool, fb::LeaderCategory::Tackles, 55);
    benchmark::DoNotOptimize(primary.lines.data());
    for (int s = 0; s < static_cast<int>(fb::SecondaryStatNames(fb::LeaderCategory::Tackles).size()); ++s) {
      auto lines = fb::BuildSecondaryList(pool, fb::LeaderCategory::Tackles, s);
      benchmark::DoNotOptimize(lines.data());
    }
  }
  state.counters["entries"] = static_cast<double>(pool.List(fb::LeaderCategory::Tackles).size());
}
BENCHMARK(BM_TacklesTabOfFullLeague)->Unit(benchmark::kMillisecond);

}  // namespace

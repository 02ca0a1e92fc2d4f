// The league leaders of a full 192-team league: the pool is read again on
// every change of scope, kind or view length, and each tab then sorts its
// category by the primary and all secondary statistics. And the box score
// search, which reads every box score of the season on each search.

#include <benchmark/benchmark.h>

#include <memory>

#include "reports/leaders/LeaderLists.h"
#include "reports/leaders/LeaderPool.h"
#include "reports/season/BoxSearch.h"
#include "support/DemoSeason.h"
#include "support/FullLeague.h"

namespace {

// The demo league after its whole season was autoplayed, with every slot
// past its own teams filled.
struct LeadersLeague {
  fb::test::DemoSeason demo;
  fb::BoxSearchRosters rosters;

  LeadersLeague() {
    demo.MarkWholeSeason();
    demo.Play(2063);
    fb::bench::FillEverySlot(demo);
    demo.Open();
    fb::ReadBoxSearchRosters(demo.Folder(), demo.season.teams.TeamCities, rosters);
  }
};

LeadersLeague& TheLeadersLeague() {
  static LeadersLeague* league = new LeadersLeague;
  return *league;
}

void BM_LeaderPoolOfFullLeague(benchmark::State& state) {
  LeadersLeague& full = TheLeadersLeague();
  fb::LeaderPool pool;
  for (auto _ : state) {
    fb::LoadLeaders(full.demo.Folder(), full.demo.season.teams.TeamCities, fb::LeaderStatsKind::Replay, 0, pool);
    benchmark::DoNotOptimize(pool.entries.data());
  }
  state.counters["entries"] = static_cast<double>(pool.entries.size());
}
BENCHMARK(BM_LeaderPoolOfFullLeague)->Unit(benchmark::kMillisecond);

// The Tackles tab holds nearly every defender of the league: its exchange
// sorts are the longest the window runs.
void BM_TacklesTabOfFullLeague(benchmark::State& state) {
  LeadersLeague& full = TheLeadersLeague();
  fb::LeaderPool pool;
  fb::LoadLeaders(full.demo.Folder(), full.demo.season.teams.TeamCities, fb::LeaderStatsKind::Replay, 0, pool);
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

void BM_BoxSearchOfPlayedDemo(benchmark::State& state) {
  LeadersLeague& played = TheLeadersLeague();
  fb::BoxSearchFilter filter;
  filter.minimums[1] = 10;  // rushing attempts
  std::size_t files = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    std::vector<fb::BoxSearchHit> found;
    const auto names = fb::BoxSearchFiles(played.demo.Folder());
    for (const auto& name : names)
      fb::SearchBoxFile(played.demo.Folder(), name, filter, fb::BoxSearchView::Rushing, played.rosters,
                        played.demo.season.teams.TeamCities, found);
    files = names.size();
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_BoxSearchOfPlayedDemo)->Unit(benchmark::kMillisecond);

}  // namespace

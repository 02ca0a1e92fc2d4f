// The news page on a full league of 192 teams: the rebuild of its tables
// from the season folder, and a paint of each panel as the view list's click
// makes it. The league is the demo league after two weeks of play, its 32
// teams copied into every other slot.

#include <benchmark/benchmark.h>

#include <string>

#include "mainscreen/NewsPage.h"
#include "mainscreen/NewsScreen.h"
#include "mainscreen/NewsTables.h"
#include "support/DemoSeason.h"
#include "support/FullLeague.h"

namespace {

constexpr int kPlayedWeeks = 2;

fb::test::DemoSeason& FullLeague() {
  static fb::test::DemoSeason* demo = [] {
    auto* d = new fb::test::DemoSeason;
    d->MarkWeeks(kPlayedWeeks);
    d->Play(1);
    // The autoplay leaves the flags of its last game; the main window meets
    // the league with none running.
    d->program.GameInProgress = false;
    d->program.InstantMode = false;
    fb::bench::FillEverySlot(*d);
    d->Open();
    return d;
  }();
  return *demo;
}

void BM_BuildNewsTables(benchmark::State& state) {
  fb::test::DemoSeason& demo = FullLeague();
  const fb::NewsTablesInputs inputs{demo.Folder(), demo.season.teams, demo.season.rules, demo.program.eraTables};
  for (auto _ : state) {
    const fb::NewsTables tables = fb::BuildNewsTables(inputs);
    if (static_cast<int>(tables.teams.size()) != fb::kTeamSlotCount || !tables.unreadableTeams.empty()) {
      state.SkipWithError("the league's teams were not all read");
      return;
    }
    benchmark::DoNotOptimize(tables.DatabaseCount());
  }
}
BENCHMARK(BM_BuildNewsTables)->Unit(benchmark::kMillisecond);

// Argument: the view position. 0..6 the fixed panels, 8 the first team's
// page, 200..202 the three team panels after the 192 teams.
void BM_PaintNewsPanel(benchmark::State& state) {
  fb::test::DemoSeason& demo = FullLeague();
  const fb::NewsGeometry geometry = fb::LayOutNewsArea(14850, 9000, 600);
  demo.program.NewsRebuildPending = true;
  fb::NewsScreen screen(demo.program, demo.season, demo.prompt);
  if (screen.SetNews(geometry) != fb::SetNewsOutcome::Rebuilt) {
    state.SkipWithError("the news page was not built");
    return;
  }
  const int position = static_cast<int>(state.range(0));
  for (auto _ : state) {
    screen.ChooseView(position, geometry);
    benchmark::DoNotOptimize(screen.Page().lines.size());
  }
}
BENCHMARK(BM_PaintNewsPanel)
    ->DenseRange(fb::kSnapshotView, fb::kTeamStatisticsView)
    ->Arg(fb::kFirstTeamView)
    ->DenseRange(fb::kFirstTeamView + fb::kTeamSlotCount, fb::kFirstTeamView + fb::kTeamSlotCount + 2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

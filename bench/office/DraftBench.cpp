// Time of a whole headless draft on the demo league: four teams released
// into the pool, then five rounds of computer picks, each booked on disk.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "office/DraftOrder.h"
#include "office/DraftRun.h"
#include "office/GeneralManagers.h"
#include "office/PlayerTools.h"
#include "store/RandomDraw.h"
#include "support/DemoSeason.h"

namespace {

fb::TeamLoadContext LoadContext(fb::test::DemoSeason& demo) {
  return fb::TeamLoadContext{demo.Folder(),      demo.season.rules,      demo.season.teams.TeamCities,
                             demo.program.parks, demo.program.eraTables, demo.prompt};
}

// A draft uses up its season, so each iteration makes a new one with the clock stopped, and only
// loading the pool and running the draft are timed.
void BM_HeadlessDraft(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto demo = std::make_unique<fb::test::DemoSeason>();
    // Seeding again in each iteration starts the releases and the random order from the same
    // point.
    fb::SeedRandom(2026);
    for (int team = 1; team <= 4; ++team) {
      auto side = std::make_unique<fb::PlaySide>();
      fb::TeamLoadContext load = LoadContext(*demo);
      fb::LoadTeam(*side, team, load);
      fb::PlayerToolContext tools{*side, LoadContext(*demo)};
      fb::ReleaseAllPlayers(tools);
    }
    fb::DraftInProgress draft;
    fb::LoadDraftLog(demo->Folder(), draft.log, demo->prompt);
    const std::vector<int> order = fb::BuildDraftTeamOrder(demo->season.teams.TeamCities);
    fb::DraftState& log = draft.log.state;
    // These settings replace whatever the loaded log held, and must be in place before the draft
    // runs.
    log.DraftMode = 2;
    log.DraftRounds = 5;
    log.DraftStyle = fb::kLoopDraftStyle;
    log.DraftPause = 3;
    fb::SetRandomDraftOrder(log, order);
    fb::SetEveryGeneralManager(log, order, fb::kComputerGeneralManager);
    state.ResumeTiming();

    // The pool is read after the releases above, which supply its players.
    fb::LoadAgents(demo->Folder(), false, demo->program.eraTables, draft.pool, demo->prompt);
    fb::TeamLoadContext load = LoadContext(*demo);
    fb::DraftRunContext context{load};
    if (fb::ContinueDraft(draft, context) != fb::DraftStop::Complete) state.SkipWithError("the draft did not finish");

    state.PauseTiming();
    demo.reset();
    state.ResumeTiming();
  }
}
// The count is fixed at three because the library would otherwise choose it from the timed part
// alone, repeating the untimed season building as often.
BENCHMARK(BM_HeadlessDraft)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "rosterscreen/PlayerViews.h"
#include "store/ProgramSetup.h"
#include "support/DemoSeason.h"
#include "team/TeamLoad.h"

namespace {

constexpr int kTeam = 2;

// A full roster: a team of a generated league loaded as the roster screen
// loads it, its free slots filled with copies of its own players so that
// every view lists as many rows as a 75-man team gives it.
std::unique_ptr<fb::PlaySide> FullTeam(fb::test::DemoSeason& season) {
  auto side = std::make_unique<fb::PlaySide>();
  fb::TeamLoadContext load{season.program.setup.LeagueFolder, season.season.rules,
                           season.season.teams.TeamCities,    season.program.parks,
                           season.program.eraTables,          season.prompt};
  if (!fb::LoadTeam(*side, kTeam, load)) throw std::runtime_error("the team could not be loaded");
  std::vector<int> rostered;
  for (int slot = 1; slot <= fb::kMaxPlayerSlot; ++slot)
    if (side->players[slot].player.teamNumber == side->teamNumber) rostered.push_back(slot);
  std::size_t next = 0;
  for (int slot = 1; slot <= fb::kMaxPlayerSlot; ++slot) {
    if (side->players[slot].player.teamNumber == side->teamNumber) continue;
    const int source = rostered[next++ % rostered.size()];
    side->players[slot] = side->players[source];
    side->shortNames[slot] = side->shortNames[source];
    side->firstNames[slot] = side->firstNames[source];
    side->lastNames[slot] = side->lastNames[source];
    side->fatigueMeter[slot] = side->fatigueMeter[source];
  }
  return side;
}

// One refresh of every player view in turn, as a user clicking through the
// tabs asks for them, with the options of a first start.
void BM_RefreshAllPlayerViews(benchmark::State& state) {
  fb::test::DemoSeason season(4, 11);
  const auto setup = fb::LoadProgramSetup(season.program.folders, season.program.screen, season.prompt);
  if (!setup) throw std::runtime_error("the set-up could not be read");
  season.program.setup.record = setup->record;
  auto side = FullTeam(season);
  fb::RosterContext context{season.program, season.season, season.prompt, *side, 1, nullptr, {}};
  const fb::PlayerViewFrame frame;
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (int tab = 0; tab < fb::kRosterPlayerViewCount; ++tab) {
      const fb::TextGrid grid = fb::BuildPlayerView(context, tab, frame);
      rows += grid.rows.size();
      benchmark::DoNotOptimize(grid.rows.data());
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RefreshAllPlayerViews)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileCalls.h"
#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/RandomDraw.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"
#include "team/TeamLoad.h"

namespace {

// One team loaded and written back: the 45-man fixture team in a season
// folder with all its files. With `afterGame` each save carries a game's
// figures (the team record, every player's replay season and his game data);
// without, the team is written back as it was loaded, as a roster screen
// does. Reports the file system calls of one load plus save.
void LoadAndSaveTeam(benchmark::State& state, bool afterGame) {
  fb::SeedRandom(1);
  fb::test::TempFolder folder;
  auto era = std::make_unique<fb::EraTables>();
  fb::LoadLeagueEraTable(folder.Path(), *era);
  fb::LeagueRulesRecord rules;
  rules.GamesPerSeason = 16;
  fb::TeamCityTable cities{};
  cities[fb::test::kFixtureTeamNumber] = "Fixture City";
  fb::ParkTable parks;
  parks.ParkCount = 1;
  parks.Park(1) = fb::NeutralPark();
  fb::ScriptedPrompt prompt;
  fb::TeamLoadContext context{folder.Path(), rules, cities, parks, *era, prompt};

  auto seed = std::make_unique<fb::PlaySide>(fb::test::MakeFixtureSide());
  fb::WriteTeamRecord(folder.Path(), seed->teamNumber, seed->team);
  fb::WriteRoster(folder.Path(), seed->teamNumber, seed->players);

  auto side = std::make_unique<fb::PlaySide>();
  const fb::FileCallCounts before = fb::FileCalls();
  int game = 0;
  for (auto _ : state) {
    fb::LoadTeam(*side, fb::test::kFixtureTeamNumber, context);
    if (afterGame) {
      ++game;
      side->team.won = static_cast<std::uint8_t>(game % 2);
      for (std::size_t slot = 1; slot <= 45; ++slot) {
        side->players[slot].replaySeason.rushingYards = static_cast<std::int16_t>(game % 100);
        side->load.gameData[slot].lastGameOpponent = static_cast<std::uint8_t>(game % 30 + 1);
      }
    }
    fb::SaveTeam(*side, context);
    benchmark::DoNotOptimize(side->players.data());
  }
  const fb::FileCallCounts& after = fb::FileCalls();
  const auto perIteration = [&](std::uint64_t now, std::uint64_t then) {
    return benchmark::Counter(static_cast<double>(now - then) / static_cast<double>(state.iterations()));
  };
  state.counters["fs_calls"] = perIteration(after.Total(), before.Total());
  state.counters["opens"] = perIteration(after.opens, before.opens);
  state.counters["closes"] = perIteration(after.closes, before.closes);
  state.counters["reads"] = perIteration(after.reads, before.reads);
  state.counters["writes"] = perIteration(after.writes, before.writes);
  state.counters["syncs"] = perIteration(after.syncs, before.syncs);
  state.counters["scans"] = perIteration(after.scans, before.scans);
}

// The disk synced once at the end of the run, as a season's autoplay saves.
void BM_LoadAndSaveTeam(benchmark::State& state) {
  const fb::DeferredSyncScope autoplay;
  LoadAndSaveTeam(state, false);
}
BENCHMARK(BM_LoadAndSaveTeam)->Unit(benchmark::kMillisecond);

void BM_LoadAndSaveTeamAfterGame(benchmark::State& state) {
  const fb::DeferredSyncScope autoplay;
  LoadAndSaveTeam(state, true);
}
BENCHMARK(BM_LoadAndSaveTeamAfterGame)->Unit(benchmark::kMillisecond);

// As one save from a window: the journal and the files reach the disk before
// the save returns.
void BM_LoadAndSaveTeamAfterGameSynced(benchmark::State& state) { LoadAndSaveTeam(state, true); }
BENCHMARK(BM_LoadAndSaveTeamAfterGameSynced)->Unit(benchmark::kMillisecond);

}  // namespace

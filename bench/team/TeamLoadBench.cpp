#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// One team as a roster screen or a game start loads it and writes it back:
// the 45-man fixture team in a season folder with all its files.
void BM_LoadAndSaveTeam(benchmark::State& state) {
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
  for (auto _ : state) {
    fb::LoadTeam(*side, fb::test::kFixtureTeamNumber, context);
    fb::SaveTeam(*side, context);
    benchmark::DoNotOptimize(side->players.data());
  }
}
BENCHMARK(BM_LoadAndSaveTeam)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/EraTable.h"
#include "app/LeagueRules.h"
#include "app/ParksFile.h"
#include "app/RandomDraw.h"
#include "app/RosterFile.h"
#include "app/TeamFiles.h"
#include "app/TeamList.h"
#include "app/TeamLoad.h"
#include "platform/Prompt.h"
#include "support/FixtureSide.h"
#include "support/TempFolder.h"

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

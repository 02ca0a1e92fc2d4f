// The encyclopedia's player-season search over a full file of 150,000
// seasons, and the player database's filter pass over 25,000 players: each
// runs again on every choice and, in the database, on every keystroke.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "history/DatabaseSearch.h"
#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaSearch.h"
#include "history/PlayerDatabase.h"
#include "platform/RecordFile.h"
#include "support/TempFolder.h"

namespace {

constexpr int kSeasons = 150000;
constexpr int kDatabasePlayers = 25000;

fb::PlayerBlock Season(int k) {
  static constexpr std::array<const char*, 6> kPositions = {"QB", "RB", "WR", "TE", "G", "T"};
  fb::PlayerBlock block;
  block.player.fullName = "Player" + std::to_string(k % 12000) + ",Some";
  block.player.shortName = "Player" + std::to_string(k % 12000);
  block.player.teamNumber = static_cast<std::uint8_t>(1 + k % 28);
  block.player.offensePosition = kPositions[static_cast<std::size_t>(k) % kPositions.size()];
  block.player.age = static_cast<std::uint8_t>(21 + k % 15);
  block.player.salary = 500 + k % 4000;
  block.ratings.currentTeam = "T" + std::to_string(10 + k % 28);
  for (fb::PlayerStatLine* line : {&block.realSeason, &block.replaySeason}) {
    line->seasonYearByte = static_cast<std::uint8_t>(100 + k % 70);
    line->games = 16;
    line->rushingAttempts = static_cast<std::int16_t>(k % 300);
    line->rushingYards = static_cast<std::int16_t>(k % 1200);
    line->receptions = static_cast<std::uint8_t>(k % 90);
    line->receivingYards = static_cast<std::int16_t>(k % 1100);
  }
  return block;
}

struct Encyclopedia {
  fb::test::TempFolder root;
  fb::EncyclopediaFileSet files = fb::EncyclopediaFilesNamed("Bench Enc", root.Path());

  Encyclopedia() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kSeasons) * fb::kPlayerBlockBytes);
    for (int k = 0; k < kSeasons; ++k) {
      const auto image = fb::PlayerSeasonImage(Season(k));
      bytes.insert(bytes.end(), image.begin(), image.end());
    }
    fb::ReplaceFileAtomically(files.player, bytes);
  }
};

Encyclopedia& TheEncyclopedia() {
  static Encyclopedia encyclopedia;
  return encyclopedia;
}

// A name that the search must test in every season: most are read and
// dropped, as on a typical search.
void BM_PlayerSeasonSearch(benchmark::State& state) {
  fb::EncyclopediaDisplayRequest request;
  request.reportText = "Rushing";
  request.files = TheEncyclopedia().files;
  request.filter.name = "Player11";
  for (auto _ : state) {
    const fb::EncyclopediaDisplay display = fb::DisplayGrid(request);
    benchmark::DoNotOptimize(display.grid.rows.size());
  }
}
BENCHMARK(BM_PlayerSeasonSearch)->Unit(benchmark::kMillisecond);

fb::PlayerDatabase Database() {
  fb::PlayerDatabase database;
  database.entries.reserve(kDatabasePlayers);
  for (int i = 0; i < kDatabasePlayers; ++i) {
    fb::DatabaseEntry entry;
    entry.block = Season(i);
    entry.teamNumber = i < 24000 ? 1 + i / 75 % 192 : fb::kDatabaseFreeAgentTeam;
    entry.teamAbbreviation = entry.FreeAgent() ? std::string(fb::kDatabaseFreeAgentAbbreviation) : "ABC";
    entry.slot = 1 + i % 75;
    database.entries.push_back(entry);
  }
  database.teamPlayerCount = 24000;
  return database;
}

// One keystroke in the name box with "Rushing" (the first report) shown:
// every player is filtered, a few dozen listed.
void BM_DatabaseFilterPass(benchmark::State& state) {
  fb::PlayerDatabase database = Database();
  fb::DatabaseChoices choices;
  choices.searchText = "Player11";
  choices.freeAgents = true;
  choices.position = true;
  choices.value = true;
  for (auto _ : state) {
    const fb::DatabaseDisplay display = fb::DisplayDatabaseGrid(database, choices);
    benchmark::DoNotOptimize(display.grid.rows.size());
  }
}
BENCHMARK(BM_DatabaseFilterPass)->Unit(benchmark::kMillisecond);

// The whole league in the Rushing report: every row built and sorted.
void BM_DatabaseWholeLeague(benchmark::State& state) {
  fb::PlayerDatabase database = Database();
  const fb::DatabaseChoices choices;
  for (auto _ : state) {
    const fb::DatabaseDisplay display = fb::DisplayDatabaseGrid(database, choices);
    benchmark::DoNotOptimize(display.grid.rows.size());
  }
}
BENCHMARK(BM_DatabaseWholeLeague)->Unit(benchmark::kMillisecond);

}  // namespace

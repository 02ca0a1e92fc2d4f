// The player database's search over 25,000 players, as every keystroke in a
// filter box runs it: a name prefix that keeps a few rows, and the whole
// league in the Rushing report.

#include <benchmark/benchmark.h>

#include <string>

#include "history/DatabaseReports.h"
#include "history/DatabaseSearch.h"

namespace {

constexpr int kPlayers = 25000;

// Every player has a name of his own, and each third one is a running back. Both benchmarks build
// the database before their loops, so its cost is not timed.
fb::PlayerDatabase Database() {
  fb::PlayerDatabase db;
  db.entries.resize(kPlayers);
  for (int k = 0; k < kPlayers; ++k) {
    fb::DatabaseEntry& e = db.entries[static_cast<std::size_t>(k)];
    e.block.player.fullName = "Player" + std::to_string(k) + ",Some";
    e.block.player.offensePosition = k % 3 == 0 ? "RB" : "WR";
    e.block.realSeason.seasonYearByte = static_cast<std::uint8_t>(100 + k % 70);
    e.block.realSeason.rushingAttempts = static_cast<std::int16_t>(k % 300);
    e.block.realSeason.rushingYards = static_cast<std::int16_t>(k % 1200);
    e.teamNumber = 1 + k % 192;
    e.teamAbbreviation = "ABC";
    e.slot = 1 + k % 75;
  }
  return db;
}

// Finds the report by its title, so reordering the list does no harm. If the title is missing, the
// first report is used.
int RushingIndex() {
  for (std::size_t i = 0; i < fb::kDatabaseReports.size(); ++i)
    if (fb::kDatabaseReports[i] == "Rushing") return static_cast<int>(i);
  return 0;
}

void BM_DatabaseSearchNamePrefix(benchmark::State& state) {
  fb::PlayerDatabase db = Database();
  fb::DatabaseChoices choices;
  choices.reportIndex = RushingIndex();
  // Apart from case, eleven of the names begin this way: Player2499 and Player24990 to
  // Player24999.
  choices.searchText = "player2499";
  for (auto _ : state) benchmark::DoNotOptimize(fb::DisplayDatabaseGrid(db, choices));
}
BENCHMARK(BM_DatabaseSearchNamePrefix)->Unit(benchmark::kMillisecond);

void BM_DatabaseSearchWholeLeague(benchmark::State& state) {
  fb::PlayerDatabase db = Database();
  // No search text is set here, in contrast to the prefix benchmark, so no name narrows the list.
  fb::DatabaseChoices choices;
  choices.reportIndex = RushingIndex();
  for (auto _ : state) benchmark::DoNotOptimize(fb::DisplayDatabaseGrid(db, choices));
}
BENCHMARK(BM_DatabaseSearchWholeLeague)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Times the pass formulas on one fixed down between two fixture sides. Each benchmark builds its
 * own copy of that down, seeds the random draws once, and then runs the formulas over and over on
 * the same game and tallies. The first resolves a whole pass and goes on to the yardage only when
 * the pass is complete; the second sets the completion by hand and times the yardage alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/formulas/PassFormula.h"
#include "store/RandomDraw.h"
#include "support/FixtureSide.h"

namespace fb {
namespace {

// A typical down between two fixture sides.
struct PassBenchGame {
  PassBenchGame() {
    // The folder is needed only while the era table loads; the tables then live in memory, so it
    // is gone before any timing starts.
    const auto folder = std::filesystem::temp_directory_path() / "fb-pass-bench";
    std::filesystem::create_directories(folder);
    LoadLeagueEraTable(folder, *era);
    std::filesystem::remove_all(folder);
    for (int s = 1; s <= 2; ++s) {
      auto fixture = std::make_unique<PlaySide>(test::MakeFixtureSide(s));
      game->Side(s) = *fixture;
      for (int f = 1; f <= 11; ++f) {
        game->Side(s).offenseLineups[1][static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(f + 3);
        game->Side(s).defenseLineups[1][static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(f + 24);
      }
      // The loop above put slot 9 in place 6; slot 1 replaces it there to match the passer set
      // below. Place 5 keeps 5 + 3 = 8, which agrees with ball carrier 8 and carrier slot 5.
      game->Side(s).offenseLineups[1][6] = 1;
    }
    game->situation.BallSpot = 70;
    game->snap.Passer = 1;
    game->offense.BallCarrier = 8;
    game->defense.DefensivePlayCall = "BASIC";
    game->defense.CoverageKind = "ZONE";
    matchups.CarrierSlot = 5;
    // The league figures only borrow the tables that era owns, so they must not outlast this
    // struct.
    league.era = era.get();
  }

  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  std::unique_ptr<Game> game = std::make_unique<Game>();
  PassMatchupFigures matchups;
  PassLeagueFigures league;
};

// Live passes: the five stages, the draw and, for completions, the yardage.
void BM_LivePass(benchmark::State& state) {
  PassBenchGame bench;
  Game* game = bench.game.get();
  const PassMatchupFigures& matchups = bench.matchups;
  const PassLeagueFigures& league = bench.league;
  PassCalibrationTallies tallies;
  GameDraws draws;
  SeedRandom(1);
  for (auto _ : state) {
    PassWorkFigures five;
    PassOutcomeFigures out;
    std::string result = ResolvePassOutcome(*game, {matchups, league}, five, "MEDIUM", out, tallies, draws);
    // Only completions pay for the yardage, so the time per item is an average over both kinds of
    // pass.
    if (result == "C") {
      PassYardageFigures yards;
      PassYardageInputs in;
      in.CompletionChance = out.CompletionChance;
      benchmark::DoNotOptimize(ComputePassYardage(*game, {matchups, league}, in, 11, 40, yards, tallies, draws));
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LivePass);

// The yards of live completions alone: both phases of the yardage formula.
void BM_LivePassYardage(benchmark::State& state) {
  PassBenchGame bench;
  bench.game->offense.OffensivePlayCall = "MEDIUM";
  bench.game->result.PassResult = "C";
  PassCalibrationTallies tallies;
  GameDraws draws;
  SeedRandom(1);
  PassYardageInputs in;
  in.CompletionChance = 0.6;
  for (auto _ : state) {
    PassYardageFigures yards;
    benchmark::DoNotOptimize(
        ComputePassYardage(*bench.game, {bench.matchups, bench.league}, in, 11, 40, yards, tallies, draws));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LivePassYardage);

}  // namespace
}  // namespace fb

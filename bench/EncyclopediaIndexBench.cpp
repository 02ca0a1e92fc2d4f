// The player card's encyclopedia index: one read of a full encyclopedia of
// 150,000 seasons, and a history page once the index stands.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/playercard/CareerHistory.h"
#include "reports/playercard/EncyclopediaIndex.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"

namespace {

constexpr int kIndexedSeasons = fb::kMostEncyclopediaSeasons;
// Far fewer names than seasons, so names repeat: 150,000 seasons give each name 12 or 13 of them.
constexpr int kNames = 12000;

// Everything follows from k by remainders, so the file is the same on each run. Season 77 is
// Player77 on team 22, aged 23; season 12077 has the same name but team 10.
fb::PlayerBlock IndexedSeason(int k) {
  fb::PlayerBlock block;
  block.player.fullName = "Player" + std::to_string(k % kNames) + ",Some";
  block.player.teamNumber = static_cast<std::uint8_t>(1 + k % 28);
  block.player.age = static_cast<std::uint8_t>(21 + k % 15);
  block.realSeason.seasonYearByte = static_cast<std::uint8_t>(100 + k % 70);
  block.realSeason.games = 16;
  block.realSeason.rushingAttempts = static_cast<std::int16_t>(k % 300);
  block.realSeason.rushingYards = static_cast<std::int16_t>(k % 1200);
  return block;
}

// The encyclopedia, written once for every benchmark of the run.
struct IndexedEncyclopedia {
  fb::test::TempFolder root;
  // Must stay declared after root, whose path it uses while the members are initialised in order.
  std::filesystem::path file = root.Path() / "Bench Enc";

  IndexedEncyclopedia() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kIndexedSeasons) * fb::kPlayerBlockBytes);
    // Both buffers are refilled for each season, but only the first goes into the file.
    std::array<std::uint8_t, fb::kPlayerBlockBytes> seven{};
    std::array<std::uint8_t, fb::kPlayerRecordLength> profile{};
    for (int k = 0; k < kIndexedSeasons; ++k) {
      fb::EncodePlayerBlock(IndexedSeason(k), seven, profile);
      bytes.insert(bytes.end(), seven.begin(), seven.end());
    }
    fb::ReplaceFileAtomically(file, bytes);
  }
};

IndexedEncyclopedia& TheIndexedEncyclopedia() {
  // Written on the first call, which both benchmarks make ahead of their timed loops.
  static IndexedEncyclopedia encyclopedia;
  return encyclopedia;
}

void BM_BuildNameIndex(benchmark::State& state) {
  const IndexedEncyclopedia& encyclopedia = TheIndexedEncyclopedia();
  fb::ScriptedPrompt prompt;
  for (auto _ : state) {
    // A new index for each pass, so that no pass can profit from what an earlier one has read.
    fb::EncyclopediaIndex index;
    index.Refresh(encyclopedia.file, prompt);
    benchmark::DoNotOptimize(index.SeasonCount());
  }
  state.SetItemsProcessed(state.iterations() * kIndexedSeasons);
}
BENCHMARK(BM_BuildNameIndex)->Unit(benchmark::kMillisecond);

void BM_HistoryPageWithTheIndexStanding(benchmark::State& state) {
  const IndexedEncyclopedia& encyclopedia = TheIndexedEncyclopedia();
  auto program = std::make_unique<fb::ProgramState>();
  auto league = std::make_unique<fb::League>();
  auto side = std::make_unique<fb::PlaySide>();
  program->DataRootFolder = encyclopedia.root.Path();
  program->setup.record.CurrentEncyclopedia = 1;
  // Has to match the file name in IndexedEncyclopedia, as the root folder above has to match its
  // folder.
  program->setup.record.EncName[0] = "Bench Enc";
  // Player77 occurs in 13 of the 150,000 seasons, from 77 to 144077.
  side->players[1] = IndexedSeason(77);
  fb::ScriptedPrompt prompt;
  const fb::PlayerCardContext context{*program, *league, prompt, *side};
  const std::vector<fb::TextGrid> statGrids(14);
  fb::CareerHistoryOptions options;
  options.tabWidth = 15000;
  // Kept outside the loop, unlike in BM_BuildNameIndex, so that later passes find it standing.
  fb::EncyclopediaIndex index;
  for (auto _ : state) benchmark::DoNotOptimize(fb::BuildCareerHistory(context, options, statGrids, index));
}
BENCHMARK(BM_HistoryPageWithTheIndexStanding)->Unit(benchmark::kMicrosecond);

}  // namespace

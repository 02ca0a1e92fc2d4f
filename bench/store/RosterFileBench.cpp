/*
 * Times a whole roster's way to and from disk in a temporary folder. The read case writes one full
 * roster before its loop and then reads it again and again, while the write case saves one
 * prepared roster over and over.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "store/RosterFile.h"
#include "support/TempFolder.h"

namespace {

// A full roster: every slot named, so the text fields take the slow path of
// being written rather than kept.
std::unique_ptr<fb::RosterBlocks> FullRoster() {
  auto roster = std::make_unique<fb::RosterBlocks>();
  for (int p = 1; p <= fb::kMaxPlayerSlot; ++p) {
    auto& b = (*roster)[static_cast<std::size_t>(p)];
    b.player.teamNumber = 1;
    b.player.fullName = "Player," + std::to_string(p);
    b.ratings.photoFileName = "photo" + std::to_string(p) + ".jpg";
    b.profile.college = "College";
  }
  return roster;
}

void BM_ReadWholeRoster(benchmark::State& state) {
  fb::test::TempFolder dir;
  fb::WriteRoster(dir.Path(), 1, *FullRoster());
  // One set of blocks serves all iterations, which keeps its allocation out of the timing.
  auto roster = std::make_unique<fb::RosterBlocks>();
  for (auto _ : state) {
    fb::ReadRoster(dir.Path(), 1, fb::kSevenRecordRosterFormat, *roster);
    benchmark::DoNotOptimize(roster->data());
  }
}
BENCHMARK(BM_ReadWholeRoster);

void BM_WriteWholeRoster(benchmark::State& state) {
  fb::test::TempFolder dir;
  const auto roster = FullRoster();
  for (auto _ : state) fb::WriteRoster(dir.Path(), 1, *roster);
}
BENCHMARK(BM_WriteWholeRoster);

}  // namespace

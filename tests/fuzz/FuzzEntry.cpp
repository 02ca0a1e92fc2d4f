// The entry libFuzzer drives. One program holds every target; the variable
// FB_FUZZ_TARGET names the one a campaign runs.
//
// Every input must be read within 100 ms. libFuzzer's own timeout counts
// whole seconds, so the entry times each input itself: at the end of the
// campaign it prints the slowest input's time and how many took longer than
// the bound, and keeps each of those under FB_FUZZ_SLOW_DIR when it is set.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"

namespace {

constexpr double kBoundMs = 100;

const fb::fuzz::Target& ChosenTarget() {
  static const fb::fuzz::Target* target = [] {
    const char* name = std::getenv("FB_FUZZ_TARGET");
    if (name == nullptr) fb::fuzz::Fail("(none)", "set FB_FUZZ_TARGET to the target to run");
    for (const auto& t : fb::fuzz::Targets())
      if (t.name == name) return &t;
    fb::fuzz::Fail(name, "no such target in this build");
  }();
  return *target;
}

struct Timing {
  std::string target;
  double slowestMs = 0;
  long inputs = 0;
  long overBound = 0;
  ~Timing() {
    if (inputs == 0) return;
    std::fprintf(stderr, "fuzz target %s: %ld inputs, slowest %.2f ms, %ld over %.0f ms\n", target.c_str(), inputs,
                 slowestMs, overBound, kBoundMs);
  }
};

Timing timing;

void KeepSlowInput(fb::fuzz::Input input, long number) {
  const char* dir = std::getenv("FB_FUZZ_SLOW_DIR");
  if (dir == nullptr) return;
  std::filesystem::create_directories(dir);
  // The workers of one campaign share the folder: the process number keeps
  // one worker's inputs from overwriting another's.
  const std::string name = "slow-" + std::to_string(getpid()) + "-" + std::to_string(number);
  fb::fuzz::WriteFileBytes(std::filesystem::path(dir) / name, input);
}

}  // namespace

// The seed league and each target's own tables are made before the first
// input, so that no input's time includes them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fb::fuzz::Target& target = ChosenTarget();
  for (const auto& seed : target.seeds(fb::fuzz::SeedLeague())) target.run(seed);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fb::fuzz::Target& target = ChosenTarget();
  const fb::fuzz::Input input(data, size);
  const auto start = std::chrono::steady_clock::now();
  target.run(input);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (timing.inputs++ == 0) timing.target = target.name;
  if (ms > timing.slowestMs) timing.slowestMs = ms;
  if (ms > kBoundMs) KeepSlowInput(input, ++timing.overBound);
  return 0;
}

// Replays fuzz targets without a fuzzer: each target runs over seed inputs
// made from a generated league, the regression inputs kept in the
// repository, and a fixed number of mutations of the seeds. Built with any
// compiler, so the tests run every target under the sanitizers.
//
//   fb_fuzz TARGET|all [--mutations N] [--seed S] [--write-seeds DIR] [FILE|DIR ...]
//
// A folder given holds one subfolder of inputs per target, named after it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/Mutator.h"

namespace fs = std::filesystem;
using namespace fb::fuzz;

namespace {

struct Options {
  std::string target;
  long mutations = 0;
  std::uint64_t seed = 1;
  std::optional<fs::path> writeSeeds;
  std::vector<fs::path> inputs;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Options o;
  o.target = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--mutations" && hasValue) {
      o.mutations = std::stol(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      o.seed = std::stoull(argv[++i]);
    } else if (arg == "--write-seeds" && hasValue) {
      o.writeSeeds = argv[++i];
    } else {
      o.inputs.emplace_back(arg);
    }
  }
  return o;
}

// The inputs kept for `target` among the files and folders given.
std::vector<Bytes> KeptInputs(const Options& o, const std::string& target) {
  std::vector<Bytes> kept;
  for (const fs::path& input : o.inputs) {
    if (fs::is_regular_file(input)) {
      kept.push_back(ReadFileBytes(input));
      continue;
    }
    const fs::path folder = input / target;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) kept.push_back(ReadFileBytes(entry.path()));
  }
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: fb_fuzz TARGET|all [--mutations N] [--seed S] [--write-seeds DIR] [FILE|DIR ...]\n");
    return 2;
  }
  const SeedSource& source = SeedLeague();

  int ran = 0;
  for (std::size_t t = 0; t < Targets().size(); ++t) {
    const Target& target = Targets()[t];
    if (options->target != "all" && options->target != target.name) continue;
    ++ran;
    std::vector<Bytes> seeds = target.seeds(source);
    if (options->writeSeeds) {
      const fs::path folder = *options->writeSeeds / target.name;
      fs::create_directories(folder);
      for (std::size_t k = 0; k < seeds.size(); ++k) WriteFileBytes(folder / ("seed-" + std::to_string(k)), seeds[k]);
      continue;
    }
    std::vector<Bytes> kept = KeptInputs(*options, target.name);
    for (const Bytes& input : seeds) target.run(input);
    for (const Bytes& input : kept) target.run(input);
    Mutator mutator(options->seed * 1000003 + t);
    const long mutations = options->mutations / std::max(target.replayDivisor, 1);
    for (long m = 0; m < mutations && !seeds.empty(); ++m) {
      const Bytes input = mutator.Mutate(seeds[static_cast<std::size_t>(m) % seeds.size()]);
      target.run(input);
    }
    std::printf("%-14s %zu seeds, %zu kept inputs, %ld mutations: no fault\n", target.name.c_str(), seeds.size(),
                kept.size(), mutations);
  }
  if (ran == 0) {
    std::fprintf(stderr, "no fuzz target named %s\n", options->target.c_str());
    return 2;
  }
  return 0;
}

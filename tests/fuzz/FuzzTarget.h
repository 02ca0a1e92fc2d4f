#pragma once
// A fuzz target takes one input (the bytes of a file from outside) and hands
// it to one reader, then checks what the reader left: it either read values
// in their ranges or reported the damage and changed nothing. A check that
// fails aborts with its message, so libFuzzer keeps the input as a crash and
// the replay driver stops the test run.
//
// Targets register themselves by name; the replay driver (FuzzMain.cpp) runs
// one or all of them over seed inputs made from a generated league and
// mutations of those, and a libFuzzer build wraps one target by name.
//
// Each target keeps its helpers in a namespace of its own (fb::fuzz::<target>),
// so that the targets compile eight to a batch without their names meeting.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fb::fuzz {

using Bytes = std::vector<std::uint8_t>;
using Input = std::span<const std::uint8_t>;

// The generated league the seeds come from: its season folder and the
// program folder beside it.
struct SeedSource {
  std::filesystem::path leagueFolder;
  std::filesystem::path programFolder;
};

// The generated league, made once per process (a libFuzzer run has no other
// start-up); targets copy the files around the one they damage from it.
const SeedSource& SeedLeague();

struct Target {
  std::string name;
  std::function<void(Input)> run;
  // Valid inputs to start mutating from.
  std::function<std::vector<Bytes>(const SeedSource&)> seeds;
  // A target whose input costs a whole load takes this share of the
  // replay's mutations; campaigns run it as long as any other.
  int replayDivisor = 1;
};

std::vector<Target>& Targets();

struct Registration {
  explicit Registration(Target target) { Targets().push_back(std::move(target)); }
};

[[noreturn]] inline void Fail(const char* target, const std::string& what) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
  std::abort();
}

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, Input bytes);
// Copies every file below `from` into `to`.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Every file below a folder with its length and a 128-bit digest of its
// bytes, to compare before and after. A digest, not a copy: copies of the
// larger files cost more under the sanitizers than the reads they check.
struct FileImage {
  std::string name;
  std::uint64_t length = 0;
  std::uint64_t digest[2] = {};
  bool operator==(const FileImage&) const = default;
  auto operator<=>(const FileImage&) const = default;
};
struct FolderImage {
  std::vector<FileImage> files;
  bool operator==(const FolderImage&) const = default;
};
FolderImage TakeImage(const std::filesystem::path& folder);

// A fresh folder for one input, removed afterwards.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fb::fuzz

#pragma once
// The name index of an encyclopedia's player-season file. The file can hold
// a hundred thousand seasons and more, so it is read once, front to back,
// into one upper-cased name per season; a season's records are read only
// when its name is asked for. The index stays while the file keeps its path,
// length and time, so stepping through a roster reads nothing twice.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Prompt.h"
#include "store/PlayerRecords.h"
#include "store/ProgramSetup.h"

namespace fb {

namespace fs = std::filesystem;

// Seasons past this count are never looked at.
inline constexpr int kMostEncyclopediaSeasons = 150000;

// The chosen encyclopedia's player file: the set-up's `EncName` of
// `CurrentEncyclopedia`, reduced to a bare name inside `dataRoot`. None for
// a blank or unusable name, or a choice outside the ten.
std::optional<fs::path> EncyclopediaPlayerFile(const ProgramSetupRecord& setup, const fs::path& dataRoot);

// Seasons a file of `length` bytes holds: a part of a season from half of
// one on counts, its missing bytes reading as zeros.
int EncyclopediaSeasonCount(std::uintmax_t length);

// The key a player is looked up by: his full name in capitals.
std::string EncyclopediaNameKey(std::string_view fullName);

class EncyclopediaIndex {
 public:
  // Makes the index describe `file` (none: an empty index). It is read again
  // only when the path, length or time differ from the last read; a missing
  // file gives an empty index. A file that cannot be read is told through
  // `prompt` and gives an empty index too.
  void Refresh(const std::optional<fs::path>& file, Prompt& prompt);

  // Numbers (from 1, in file order) of the seasons whose player has `key`.
  const std::vector<int>& SeasonsOf(const std::string& key) const;
  // The whole blocks of those seasons, in the same order; the profile record
  // is not part of an encyclopedia and stays empty. A read that fails is
  // told through `prompt` and gives none.
  std::vector<PlayerBlock> ReadSeasons(const std::string& key, Prompt& prompt) const;

  int SeasonCount() const { return seasonCount_; }
  // How many times the file has been read whole: the index's cost.
  int Reads() const { return reads_; }

 private:
  struct FileIdentity {
    fs::path path;
    std::uintmax_t length = 0;
    fs::file_time_type time{};
    bool operator==(const FileIdentity&) const = default;
  };

  void Build(const FileIdentity& identity, Prompt& prompt);

  std::optional<FileIdentity> identity_;
  std::unordered_map<std::string, std::vector<int>> seasonsByName_;
  int seasonCount_ = 0;
  int reads_ = 0;
};

}  // namespace fb

#pragma once
// The three files of an encyclopedia in the data root: the player-season
// file (seven 100-byte records a season, the image of a roster slot), the
// team-season file (one team record a season) and the career file, which is
// only ever emptied. Entries have no key but their position; they are
// appended, blanked in place, and go only when the whole file is emptied.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/PlayerRecords.h"
#include "store/ProgramSetup.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr int kEncyclopediaCount = 10;
inline constexpr int kEncyclopediaTeamRecordLength = TeamRecord::kLength;

struct EncyclopediaFileSet {
  std::string name;  // the trimmed name, a safe bare file name
  fs::path player;   // the name itself
  fs::path team;     // the name followed by "-TEAM"
  fs::path career;   // "Career-" followed by the name
};

// The name with its blanks trimmed when it can stand alone as one file name
// in the data root (not blank, "." or "..", no separator or control
// character); none otherwise, so that a name can never reach another folder.
std::optional<std::string> EncyclopediaBareName(std::string_view name);

// What the user is told when a name cannot be used.
std::string UnusableEncyclopediaNameMessage(std::string_view name);

// The files of the encyclopedia called `bareName` (already checked), each
// found without regard to letter case.
EncyclopediaFileSet EncyclopediaFilesNamed(const std::string& bareName, const fs::path& dataRoot);

// The files of the set-up's current encyclopedia; none when its number is
// outside 1..10 or its name cannot be used.
std::optional<EncyclopediaFileSet> CurrentEncyclopediaFiles(const ProgramSetupRecord& setup, const fs::path& dataRoot);

// Entry counts from a file length, each rule as its users take it.
int PlayerSeasonCount(std::uintmax_t length);              // whole part of length / 700 + 0.9
int PlayerSeasonCountRoundingHalf(std::uintmax_t length);  // whole part of length / 700 + 0.5
int TeamSeasonCount(std::uintmax_t length);                // whole part of length / 420 + 0.9

// A century of every league's seasons is a small part of these: a longer
// file is not an encyclopedia, and a scan of it would read a whole disk.
inline constexpr std::uintmax_t kMostPlayerSeasons = 1'000'000;
inline constexpr std::uintmax_t kMostTeamSeasons = 200'000;
// The length of an encyclopedia player or team file; throws FileError,
// naming the file, past the most seasons it can hold.
std::uintmax_t PlayerFileLength(const fs::path& file);
std::uintmax_t TeamFileLength(const fs::path& file);

// Calls `visit` with k = 1, 2, ... and the 700 bytes of each player-season in
// file order, reading the file in long runs; a partial last block reads its
// missing bytes as zeros. Stops when `visit` returns false. A missing file
// has no seasons. Throws FileError when the file cannot be read.
void ForEachPlayerSeason(const fs::path& file,
                         const std::function<bool(int k, std::span<const std::uint8_t> block)>& visit);

// Every team-season of the file in order, a partial last record padded with
// zeros. Throws FileError.
std::vector<TeamRecord> ReadTeamSeasons(const fs::path& file);

// Appends whole player-seasons (a multiple of 700 bytes, each block in the
// order of a roster slot) in one write after the file's last record; a write
// that fails leaves the file at its old length. Throws FileError.
void AppendPlayerSeasons(const fs::path& file, std::span<const std::uint8_t> blocks);
// The same for team records of 420 bytes.
void AppendTeamSeasons(const fs::path& file, std::span<const std::uint8_t> records);

// The seven records of player-season k as they stand in a roster file.
std::array<std::uint8_t, kPlayerBlockBytes> PlayerSeasonImage(const PlayerBlock& block);

// Blanks player-seasons in place: in the first record the full name becomes
// 20 blanks, the team number 0 and the three positions blank; in the second
// the season byte becomes 0. Every other byte is kept. Throws FileError.
void BlankPlayerSeasons(const fs::path& file, std::span<const int> seasons);
// Sets the season year of team-seasons to 0. Throws FileError.
void BlankTeamSeasons(const fs::path& file, std::span<const int> seasons);

// Runs `change` on a copy of `file` beside it and renames the copy over the
// file, so that a change that fails part-way leaves the file whole. A
// missing file starts the copy empty. Throws FileError.
void ChangeThroughCopy(const fs::path& file, const std::function<void(const fs::path& copy)>& change);

// Copies `from` over `to` through a temporary file beside `to`. Throws
// FileError.
void CopyFileAtomically(const fs::path& from, const fs::path& to);

// Empties the player, team and career files (each created when missing).
// Throws FileError.
void EmptyEncyclopedia(const EncyclopediaFileSet& files);

// `EncyclopediaYears`: a flag per season byte, year 1850 + index.
using EncyclopediaYears = std::array<bool, 256>;

struct SeasonsIncluded {
  EncyclopediaYears years{};
  // The seasons box: each year from 1876 to 2100 present, then
  // "Seasons: All " and the count; "None" alone when no year is present.
  std::vector<std::string> entries;
  // The text the box shows: "Seasons: " and the count; empty with "None".
  std::string shownText;
  int count = 0;
};

// `BuildSeasonsIncludedList`: the years of the counted player-seasons (games
// played, team 1..192, season byte 50..250). A missing file is created empty.
// Throws FileError.
SeasonsIncluded BuildSeasonsIncludedList(const fs::path& playerFile);

}  // namespace fb

/*
 * Locates, reads and changes the player, team and career files of an encyclopedia; the first two
 * are runs of fixed-length records numbered from 1. The number of seasons is derived from a file's
 * length, and ForEachPlayerSeason walks the player file in bounded runs for callers such as
 * BuildSeasonsIncludedList. Appending and blanking write straight to the path they are given, so a
 * caller that needs all or nothing runs them on the copy that ChangeThroughCopy hands out.
 */
#include "history/EncyclopediaFiles.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

// Byte offsets inside a player-season block that the files themselves touch.
constexpr int kTeamNumberOffset = 2;
constexpr int kEncyclopediaFilesFullNameOffset = 10;
constexpr int kEncyclopediaFilesFullNameWidth = 20;
constexpr int kPositionsOffset = 50;
constexpr int kPositionsWidth = 15;
// This offset and the season byte's lie in the block's second record, which is why
// BlankPlayerSeasons handles two records at a time.
constexpr int kGamesOffset = kPlayerRecordLength;
constexpr int kEncyclopediaFilesSeasonByteOffset = kPlayerRecordLength + 91;
constexpr int kTeamSeasonYearOffset = 56;

// Runs of this many seasons keep a search of the largest file to a few
// dozen reads without holding the whole file in memory.
constexpr int kSeasonsPerRead = 2048;

// The temporary stays in the target's own folder because a rename cannot be relied on across file
// systems. The random number keeps two runs on the same file from sharing a name.
fs::path TemporaryBeside(const fs::path& path) {
  std::random_device rd;
  return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(rd()) + ".tmp");
}

// Replaces an existing `path`. On failure the temporary is still there, and the caller has to
// remove it.
void RenameOver(const fs::path& temp, const fs::path& path) {
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) throw FileError(path, "Could not be replaced (" + ec.message() + ")");
}

int WholePart(double value) { return static_cast<int>(std::floor(value)); }

// `k` must be at least 1: k - 1 is made unsigned, so 0 would wrap to a huge offset. Both factors
// are widened first, which keeps the product in 64 bits.
std::uint64_t TeamOffset(int k) {
  return static_cast<std::uint64_t>(k - 1) * static_cast<std::uint64_t>(kEncyclopediaTeamRecordLength);
}

}  // namespace

// The check runs on the trimmed name, and that same trimmed text is returned, so paths are built
// from exactly what was checked.
std::optional<std::string> EncyclopediaBareName(std::string_view name) {
  const std::string trimmed(TrimBlanks(name));
  if (!IsSafeBareName(trimmed)) return std::nullopt;
  return trimmed;
}

std::string UnusableEncyclopediaNameMessage(std::string_view name) {
  return "'" + std::string(TrimBlanks(name)) +
         "' cannot be used as an encyclopedia name: it must be a plain file name, without \\ or /.";
}

EncyclopediaFileSet EncyclopediaFilesNamed(const std::string& bareName, const fs::path& dataRoot) {
  return {bareName, ResolveInFolder(dataRoot, bareName), ResolveInFolder(dataRoot, bareName + "-TEAM"),
          ResolveInFolder(dataRoot, "Career-" + bareName)};
}

// The record counts encyclopedias from 1 while EncName is indexed from 0. A number outside the
// range or an unusable name gives no files at all.
std::optional<EncyclopediaFileSet> CurrentEncyclopediaFiles(const ProgramSetupRecord& setup, const fs::path& dataRoot) {
  const int current = setup.CurrentEncyclopedia;
  if (current < 1 || current > kEncyclopediaCount) return std::nullopt;
  const auto name = EncyclopediaBareName(setup.EncName[static_cast<std::size_t>(current - 1)]);
  if (!name) return std::nullopt;
  return EncyclopediaFilesNamed(*name, dataRoot);
}

// A last block that is cut short counts once about a tenth of it is there: 2.05 blocks give
// floor(2.95) = 2, but 2.2 give floor(3.1) = 3. An empty file gives 0.
int PlayerSeasonCount(std::uintmax_t length) {
  return WholePart(static_cast<double>(length) / kPlayerBlockBytes + 0.9);
}

// Here the tail needs half a block: a length of 2.2 blocks gives floor(2.7) = 2, where
// PlayerSeasonCount gives 3. The two are not interchangeable on a file with a partial tail.
int PlayerSeasonCountRoundingHalf(std::uintmax_t length) {
  return WholePart(static_cast<double>(length) / kPlayerBlockBytes + 0.5);
}

int TeamSeasonCount(std::uintmax_t length) {
  return WholePart(static_cast<double>(length) / kEncyclopediaTeamRecordLength + 0.9);
}

std::uintmax_t PlayerFileLength(const fs::path& file) {
  const std::uintmax_t length = FileLength(file);
  CheckWholeFileLength(length, kMostPlayerSeasons * static_cast<std::uintmax_t>(kPlayerBlockBytes), file);
  return length;
}

std::uintmax_t TeamFileLength(const fs::path& file) {
  const std::uintmax_t length = FileLength(file);
  CheckWholeFileLength(length, kMostTeamSeasons * static_cast<std::uintmax_t>(kEncyclopediaTeamRecordLength), file);
  return length;
}

// `k` runs on across the reads; 5000 seasons are read as 2048, 2048 and 904. The block points into
// the current run's buffer, so `visit` must copy whatever it wants to keep. Returning false ends
// the walk without further reads.
void ForEachPlayerSeason(const fs::path& file,
                         const std::function<bool(int k, std::span<const std::uint8_t> block)>& visit) {
  const int count = PlayerSeasonCount(PlayerFileLength(file));
  for (int first = 1; first <= count; first += kSeasonsPerRead) {
    const int run = std::min(kSeasonsPerRead, count - first + 1);
    const auto bytes = ReadRecords(file, kPlayerBlockBytes, first, run);
    for (int i = 0; i < run; ++i) {
      const std::span<const std::uint8_t> block(bytes.data() + static_cast<std::size_t>(i) * kPlayerBlockBytes,
                                                kPlayerBlockBytes);
      if (!visit(first + i, block)) return;
    }
  }
}

std::vector<TeamRecord> ReadTeamSeasons(const fs::path& file) {
  const int count = TeamSeasonCount(TeamFileLength(file));
  std::vector<TeamRecord> seasons;
  if (count <= 0) return seasons;
  const auto bytes = ReadRecords(file, kEncyclopediaTeamRecordLength, 1, count);
  seasons.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k)
    seasons.push_back(DecodeRecord<TeamRecord>(std::span<const std::uint8_t>(bytes).subspan(
        static_cast<std::size_t>(TeamOffset(k)), kEncyclopediaTeamRecordLength)));
  return seasons;
}

// The end is counted in records, not in blocks of seven: a file of two whole blocks has 14
// records, and the new blocks start at 14 record lengths.
void AppendPlayerSeasons(const fs::path& file, std::span<const std::uint8_t> blocks) {
  if (blocks.size() % kPlayerBlockBytes != 0) throw std::invalid_argument("append of a partial player-season");
  // After the last record, a part of one from a tenth on counting as whole.
  const auto records = WholePart(static_cast<double>(FileLength(file)) / kPlayerRecordLength + 0.9);
  WriteAtCuttingBack(file, static_cast<std::uintmax_t>(records) * kPlayerRecordLength, blocks);
}

void AppendTeamSeasons(const fs::path& file, std::span<const std::uint8_t> records) {
  if (records.size() % kEncyclopediaTeamRecordLength != 0)
    throw std::invalid_argument("append of a partial team-season");
  // Rounds at half a record, unlike TeamSeasonCount. With 3.4 records on file, floor(3.9) + 1 = 4,
  // so writing starts at 3 record lengths, over the partial tail; an empty file gives k = 1 and
  // offset 0.
  const int k = WholePart(static_cast<double>(FileLength(file)) / kEncyclopediaTeamRecordLength + 0.5) + 1;
  WriteAtCuttingBack(file, TeamOffset(k), records);
}

// EncodePlayerBlock fills both the season block and a separate profile record; only the block is
// wanted here, and the profile is dropped.
std::array<std::uint8_t, kPlayerBlockBytes> PlayerSeasonImage(const PlayerBlock& block) {
  std::array<std::uint8_t, kPlayerBlockBytes> seven{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  EncodePlayerBlock(block, seven, profile);
  return seven;
}

// The block keeps its place in the file, so the numbers of later seasons do not shift. With team
// number 0 it no longer passes the team test in BuildSeasonsIncludedList. Numbers below 1 are
// passed over.
void BlankPlayerSeasons(const fs::path& file, std::span<const int> seasons) {
  for (int k : seasons) {
    if (k < 1) continue;
    // A block is seven records, so season 1 starts at record 1 and season 2 at 7 * 2 - 6 = 8.
    const int first = 7 * k - 6;
    auto two = ReadRecords(file, kPlayerRecordLength, first, 2);
    two[kTeamNumberOffset] = 0;
    std::fill_n(two.begin() + kEncyclopediaFilesFullNameOffset, kEncyclopediaFilesFullNameWidth,
                static_cast<std::uint8_t>(' '));
    std::fill_n(two.begin() + kPositionsOffset, kPositionsWidth, static_cast<std::uint8_t>(' '));
    two[kEncyclopediaFilesSeasonByteOffset] = 0;
    WriteRecords(file, kPlayerRecordLength, first, two);
  }
}

// Only the year is cleared; the other fields of the record go back as they were read.
void BlankTeamSeasons(const fs::path& file, std::span<const int> seasons) {
  for (int k : seasons) {
    if (k < 1) continue;
    auto record = ReadRecords(file, kEncyclopediaTeamRecordLength, k, 1);
    StoreInteger(record.data() + kTeamSeasonYearOffset, 0);
    WriteRecords(file, kEncyclopediaTeamRecordLength, k, record);
  }
}

// `file` is untouched until the final rename, so an exception from `change` leaves it as it was.
// When `file` does not exist nothing is copied, and `change` must create the copy itself or the
// rename fails.
void ChangeThroughCopy(const fs::path& file, const std::function<void(const fs::path& copy)>& change) {
  const fs::path temp = TemporaryBeside(file);
  try {
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::copy_file(file, temp, ec))
      throw FileError(file, "Could not be copied (" + ec.message() + ")");
    change(temp);
    RenameOver(temp, file);
  } catch (...) {
    // A separate error code keeps a failed removal from replacing the exception being passed on.
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
}

// `to` is replaced only once the whole copy stands beside it, so a copy that breaks off leaves the
// old contents in place.
void CopyFileAtomically(const fs::path& from, const fs::path& to) {
  const fs::path temp = TemporaryBeside(to);
  std::error_code ec;
  if (!fs::copy_file(from, temp, ec)) {
    fs::remove(temp, ec);
    throw FileError(from, "Could not be copied (" + ec.message() + ")");
  }
  try {
    RenameOver(temp, to);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
}

// The files are cut in place one after another, not through temporaries, so a failure partway
// leaves the earlier ones already empty.
void EmptyEncyclopedia(const EncyclopediaFileSet& files) {
  for (const fs::path* path : {&files.player, &files.team, &files.career}) ResizeFile(*path, 0);
}

SeasonsIncluded BuildSeasonsIncludedList(const fs::path& playerFile) {
  SeasonsIncluded seasons;
  if (!fs::exists(playerFile)) ResizeFile(playerFile, 0);
  ForEachPlayerSeason(playerFile, [&](int, std::span<const std::uint8_t> block) {
    const int team = block[kTeamNumberOffset];
    const int seasonByte = block[kEncyclopediaFilesSeasonByteOffset];
    // Flags are indexed by the raw season byte, so any number of players from one season count
    // once. Blocks whose games byte is 0 or whose team or season byte is out of range add nothing.
    if (block[kGamesOffset] != 0 && team >= 1 && team <= 192 && seasonByte >= 50 && seasonByte <= 250)
      seasons.years[static_cast<std::size_t>(seasonByte)] = true;
    return true;
  });
  for (int year = 1876; year <= 2100; ++year) {
    if (!seasons.years[static_cast<std::size_t>(year - kSeasonYearByteBase)]) continue;
    seasons.entries.push_back(std::to_string(year));
    ++seasons.count;
  }
  // With 1998 and 1999 found, the entries are "1998", "1999" and "Seasons: All 2", and the shown
  // text is "Seasons: 2". With none found, the list holds just "None" and shownText is not set.
  if (seasons.count > 0) {
    seasons.entries.push_back("Seasons: All " + std::to_string(seasons.count));
    seasons.shownText = "Seasons: " + std::to_string(seasons.count);
  } else {
    seasons.entries.push_back("None");
  }
  return seasons;
}

}  // namespace fb

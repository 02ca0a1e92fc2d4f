/*
 * Looks up a player's seasons by name in a file of fixed-length player blocks. Refresh compares
 * the file's path, length and time with those of the last build, and Build scans the blocks in
 * batches to map upper-cased names to block numbers. ReadSeasons later opens the file again and
 * goes straight to the blocks of one name, so Refresh has to run before a lookup can find
 * anything. A FileError on the way ends as a message through the prompt and an empty result.
 */
#include "reports/playercard/EncyclopediaIndex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/FileCalls.h"
#include "platform/FileIo.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/TeamList.h"

namespace fb {
namespace {

constexpr std::string_view kReadFailureTitle = "Encyclopedia";
// Where the player's name and team sit in the first record of a season.
constexpr std::size_t kTeamNumberOffset = 2;
constexpr std::size_t kFullNameOffset = 10;
constexpr int kFullNameWidth = 20;
// Seasons read per call while the index is built: a few megabytes.
constexpr int kSeasonsPerRead = 4096;

// Closes the descriptor on every way out of a scope, a throw from a read included. Copying is
// deleted because two owners would close the same descriptor twice.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const fs::path& path) : fd_(sys::Open(path.c_str(), O_RDONLY)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) sys::Close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

FileError OpenFailure(const fs::path& path) {
  return FileError(path, std::string("Could not open (") + std::strerror(errno) + ")");
}

bool IsLeagueTeam(std::uint8_t teamNumber) { return teamNumber >= 1 && teamNumber <= kTeamSlotCount; }

void TellReadFailure(Prompt& prompt, const FileError& e) {
  prompt.Inform(std::string("The encyclopedia could not be read.\n") + e.what(), kReadFailureTitle);
}

// Gives SeasonsOf something lasting to return a reference to when a key is unknown.
const std::vector<int> kNoSeasons;

}  // namespace

std::optional<fs::path> EncyclopediaPlayerFile(const ProgramSetupRecord& setup, const fs::path& dataRoot) {
  const int chosen = setup.CurrentEncyclopedia;
  if (chosen < 1 || chosen > static_cast<int>(setup.EncName.size())) return std::nullopt;
  const auto bare = ReduceToBareName(TrimBlanks(setup.EncName[static_cast<std::size_t>(chosen - 1)]));
  if (!bare) return std::nullopt;
  return ResolveInFolder(dataRoot, *bare);
}

int EncyclopediaSeasonCount(std::uintmax_t length) {
  // Adding half a block before the division rounds to the nearest count: 2.6 blocks give 3, 2.3
  // give 2. The cap is applied before the cast, so a huge length cannot overflow the int.
  const std::uintmax_t seasons = (length + kPlayerBlockBytes / 2) / kPlayerBlockBytes;
  return static_cast<int>(std::min<std::uintmax_t>(seasons, kMostEncyclopediaSeasons));
}

std::string EncyclopediaNameKey(std::string_view fullName) {
  // The cut to 20 characters comes first, so a longer name gets the same key as its stored,
  // shortened form.
  std::string key(TrimRightBlanks(fullName.substr(0, std::min<std::size_t>(fullName.size(), kFullNameWidth))));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

void EncyclopediaIndex::Refresh(const std::optional<fs::path>& file, Prompt& prompt) {
  FileIdentity identity;
  if (file) {
    identity.path = *file;
    std::error_code ec;
    const auto status = fs::status(*file, ec);
    // Anything but a regular file keeps length 0, which Build turns into an empty index.
    if (!ec && fs::is_regular_file(status)) {
      identity.length = fs::file_size(*file, ec);
      if (ec) identity.length = 0;
      identity.time = fs::last_write_time(*file, ec);
      if (ec) identity.time = {};
    }
  }
  if (identity_ && *identity_ == identity) return;
  Build(identity, prompt);
}

void EncyclopediaIndex::Build(const FileIdentity& identity, Prompt& prompt) {
  seasonsByName_.clear();
  seasonCount_ = 0;
  // Stored before the read, so a file that fails is not tried and reported again until its path,
  // length or time changes.
  identity_ = identity;
  if (identity.path.empty() || identity.length == 0) return;

  ++reads_;
  const int seasons = EncyclopediaSeasonCount(identity.length);
  try {
    ReadOnlyFile file(identity.path);
    if (!file.Ok()) {
      // The file can vanish between the status check and the open; that counts as missing and
      // gives no message.
      if (errno == ENOENT) return;
      throw OpenFailure(identity.path);
    }
    std::vector<std::uint8_t> chunk;
    for (int first = 0; first < seasons; first += kSeasonsPerRead) {
      const int count = std::min(kSeasonsPerRead, seasons - first);
      chunk.assign(static_cast<std::size_t>(count) * kPlayerBlockBytes, 0);
      const std::size_t got = ReadAt(file.Get(), chunk.data(), chunk.size(),
                                     static_cast<std::uint64_t>(first) * kPlayerBlockBytes, identity.path);
      // After a short read the rest of the batch is zeros, so a block wholly past the end has team
      // 0 and is skipped below.
      std::fill(chunk.begin() + static_cast<std::ptrdiff_t>(got), chunk.end(), std::uint8_t{0});
      for (int k = 0; k < count; ++k) {
        const std::uint8_t* block = chunk.data() + static_cast<std::size_t>(k) * kPlayerBlockBytes;
        if (!IsLeagueTeam(block[kTeamNumberOffset])) continue;
        // Numbers count from 1 across batches: the first block of the second batch is 4096 + 0 + 1
        // = 4097.
        seasonsByName_[EncyclopediaNameKey(TextView(block + kFullNameOffset, kFullNameWidth))].push_back(first + k + 1);
      }
    }
    seasonCount_ = seasons;
  } catch (const FileError& e) {
    seasonsByName_.clear();
    TellReadFailure(prompt, e);
  }
}

const std::vector<int>& EncyclopediaIndex::SeasonsOf(const std::string& key) const {
  const auto found = seasonsByName_.find(key);
  return found == seasonsByName_.end() ? kNoSeasons : found->second;
}

std::vector<PlayerBlock> EncyclopediaIndex::ReadSeasons(const std::string& key, Prompt& prompt) const {
  const std::vector<int>& numbers = SeasonsOf(key);
  if (numbers.empty() || !identity_) return {};
  std::vector<PlayerBlock> blocks;
  try {
    ReadOnlyFile file(identity_->path);
    if (!file.Ok()) throw OpenFailure(identity_->path);
    std::vector<std::uint8_t> bytes(kPlayerBlockBytes);
    for (const int number : numbers) {
      // The buffer is reused; without this a short read would leave bytes of the season before in
      // the block.
      std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
      ReadAt(file.Get(), bytes.data(), bytes.size(), static_cast<std::uint64_t>(number - 1) * kPlayerBlockBytes,
             identity_->path);
      PlayerBlock block = DecodePlayerBlock(bytes, {});
      // A file rewritten within the time's resolution keeps its identity;
      // a season that no longer is the player's is not his.
      if (!IsLeagueTeam(block.player.teamNumber) || EncyclopediaNameKey(block.player.fullName) != key) continue;
      blocks.push_back(std::move(block));
    }
  } catch (const FileError& e) {
    TellReadFailure(prompt, e);
    return {};
  }
  return blocks;
}

}  // namespace fb

#include "store/RosterFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

constexpr std::size_t kRosterBytes = static_cast<std::size_t>(kRosterRecordCount) * kRosterRecordLength;

void CheckSlot(int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot) throw std::out_of_range("player slot outside 1..75");
}

bool IsSevenRecordFormat(int rosterFormat) { return rosterFormat == kSevenRecordRosterFormat; }

fs::path RosterPath(const fs::path& seasonFolder, int teamNumber) {
  return ResolveInFolder(seasonFolder, RosterFileName(teamNumber));
}

std::size_t ByteOffset(int recordNumber) { return static_cast<std::size_t>(recordNumber - 1) * kRosterRecordLength; }

// Slot `slot` out of a whole roster image in the given format.
PlayerBlock BlockFromImage(std::span<const std::uint8_t> image, int slot, int rosterFormat) {
  const int first = RosterRecordNumber(slot, 0, rosterFormat);
  const int count = IsSevenRecordFormat(rosterFormat) ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  return DecodePlayerBlock(image.subspan(ByteOffset(first), static_cast<std::size_t>(count) * kRosterRecordLength),
                           image.subspan(ByteOffset(ProfileRecordNumber(slot)), kRosterRecordLength));
}

// A seven-record roster is written whole, its blocks and its profiles; an old
// one holds at least its blocks, and its profiles only once written.
constexpr std::size_t kOldFormatBlockBytes =
    static_cast<std::size_t>(kOldFormatRecordsPerSlot) * kMaxPlayerSlot * kRosterRecordLength;
// Records 226..525: slots 33..75 of a seven-record roster, never written by
// the old format.
constexpr std::size_t kSevenRecordOnlyEnd = static_cast<std::size_t>(kRosterProfileBase) * kRosterRecordLength;

// Throws when `image` (the first kRosterBytes of a file `length` bytes long)
// cannot be a roster of `rosterFormat`. Reading a roster by the wrong format
// and saving it back would lose most of its players, so the team's format
// word in TEAMS is held against what the file shows.
void CheckRosterFormat(FolderSession& folder, const std::string& name, std::uintmax_t length,
                       std::span<const std::uint8_t> image, int rosterFormat) {
  if (length == 0) return;  // a team not saved yet
  const bool seven = IsSevenRecordFormat(rosterFormat);
  const std::size_t needed = seven ? kRosterBytes : kOldFormatBlockBytes;
  const std::string kind = seven ? "seven records per player" : "three records per player";
  if (length < needed)
    throw FileError(folder.PathOf(name), "The roster file " + name + " is " + std::to_string(length) +
                                             " bytes long, shorter than the " + std::to_string(needed) +
                                             " bytes of a roster of " + kind + ": it is damaged");
  if (!seven && std::any_of(image.begin() + kOldFormatBlockBytes, image.begin() + kSevenRecordOnlyEnd,
                            [](std::uint8_t b) { return b != 0; }))
    throw FileError(folder.PathOf(name), "The roster file " + name +
                                             " holds players where only a roster of seven records per player "
                                             "keeps them, but TEAMS gives its team the roster format " +
                                             std::to_string(rosterFormat) + " of three records per player");
}

}  // namespace

std::string RosterFileName(int teamNumber) {
  if (teamNumber < 1 || teamNumber > kLastTeamNumber) throw std::out_of_range("team number outside 1..193");
  return "FB3." + std::to_string(teamNumber);
}

int RosterRecordNumber(int slot, int k, int rosterFormat) {
  CheckSlot(slot);
  if (k < 0 || k >= kPlayerBlockRecordCount) throw std::out_of_range("player block record outside 0..6");
  if (IsSevenRecordFormat(rosterFormat)) return kPlayerBlockRecordCount * slot - (kPlayerBlockRecordCount - 1) + k;
  if (k >= kOldFormatRecordsPerSlot) return 0;
  return kOldFormatRecordsPerSlot * slot - (kOldFormatRecordsPerSlot - 1) + k;
}

int ProfileRecordNumber(int slot) {
  CheckSlot(slot);
  return kRosterProfileBase + slot;
}

PlayerBlock ReadPlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, int rosterFormat) {
  CheckSlot(slot);
  const auto path = RosterPath(seasonFolder, teamNumber);
  const int count = IsSevenRecordFormat(rosterFormat) ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  const auto records = ReadRecords(path, kRosterRecordLength, RosterRecordNumber(slot, 0, rosterFormat), count);
  const auto profile = ReadRecords(path, kRosterRecordLength, ProfileRecordNumber(slot), 1);
  return DecodePlayerBlock(records, profile);
}

void ReadRoster(FolderSession& folder, int teamNumber, int rosterFormat, RosterBlocks& out) {
  const std::string name = RosterFileName(teamNumber);
  const auto image = folder.Read(name, 0, kRosterBytes);
  CheckRosterFormat(folder, name, folder.Length(name), image, rosterFormat);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) out[slot] = BlockFromImage(image, slot, rosterFormat);
}

void ReadRoster(const fs::path& seasonFolder, int teamNumber, int rosterFormat, RosterBlocks& out) {
  FolderSession folder(seasonFolder);
  ReadRoster(folder, teamNumber, rosterFormat, out);
}

int WritePlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, const PlayerBlock& block,
                     int rosterFormat) {
  CheckSlot(slot);
  if (!IsSevenRecordFormat(rosterFormat)) {
    // A roster is about 150 KB in memory: keep it off the stack.
    auto blocks = std::make_unique<RosterBlocks>();
    ReadRoster(seasonFolder, teamNumber, rosterFormat, *blocks);
    (*blocks)[slot] = block;
    WriteRoster(seasonFolder, teamNumber, *blocks);
    return kSevenRecordRosterFormat;
  }
  std::array<std::uint8_t, kPlayerBlockBytes> records{};
  std::array<std::uint8_t, kPlayerRecordLength> profile{};
  EncodePlayerBlock(block, records, profile);
  const auto path = RosterPath(seasonFolder, teamNumber);
  WriteRecords(path, kRosterRecordLength, RosterRecordNumber(slot, 0, kSevenRecordRosterFormat), records);
  WriteRecords(path, kRosterRecordLength, ProfileRecordNumber(slot), profile);
  return kSevenRecordRosterFormat;
}

void WriteRoster(FolderSession& folder, int teamNumber, const RosterBlocks& blocks) {
  const std::string name = RosterFileName(teamNumber);
  std::vector<std::uint8_t> image(kRosterBytes, 0);
  // Nothing of ours lies past record 600, but whatever does is not ours to drop.
  if (const auto length = folder.Length(name); length > kRosterBytes) {
    const auto rest = folder.Read(name, kRosterBytes, static_cast<std::size_t>(length - kRosterBytes));
    image.insert(image.end(), rest.begin(), rest.end());
  }
  const std::span<std::uint8_t> out(image);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    EncodePlayerBlock(blocks[slot],
                      out.subspan(ByteOffset(RosterRecordNumber(slot, 0, kSevenRecordRosterFormat)), kPlayerBlockBytes),
                      out.subspan(ByteOffset(ProfileRecordNumber(slot)), kRosterRecordLength));
  }
  folder.ReplaceWhole(name, image);
}

void WriteRoster(const fs::path& seasonFolder, int teamNumber, const RosterBlocks& blocks) {
  FolderSession folder(seasonFolder);
  WriteRoster(folder, teamNumber, blocks);
  folder.Commit();
}

}  // namespace fb

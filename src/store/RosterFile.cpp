#include "store/RosterFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "store/PlayerSlotCheck.h"
#include "store/RosterSeasonLines.h"

namespace fb {

namespace {

// Any format word but the seven-record one means the old layout.
constexpr int kOldFormatRoster = 0;

bool IsSevenRecordFormat(int rosterFormat) { return rosterFormat == kSevenRecordRosterFormat; }

fs::path RosterPath(const fs::path& seasonFolder, int teamNumber) {
  return ResolveInFolder(seasonFolder, RosterFileName(teamNumber));
}

std::size_t ByteOffset(int recordNumber) { return static_cast<std::size_t>(recordNumber - 1) * kRosterRecordLength; }

// Slot `slot` out of a whole roster image in the given format.
void BlockFromImage(std::span<const std::uint8_t> image, int slot, int rosterFormat, PlayerBlock& block) {
  const int first = RosterRecordNumber(slot, 0, rosterFormat);
  const int count = IsSevenRecordFormat(rosterFormat) ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  DecodePlayerBlock(image.subspan(ByteOffset(first), static_cast<std::size_t>(count) * kRosterRecordLength),
                    image.subspan(ByteOffset(ProfileRecordNumber(slot)), kRosterRecordLength), block);
}
PlayerBlock BlockFromImage(std::span<const std::uint8_t> image, int slot, int rosterFormat) {
  PlayerBlock block;
  BlockFromImage(image, slot, rosterFormat, block);
  return block;
}

// A seven-record roster is written whole, its blocks and its profiles; an old
// one holds at least its blocks, and its profiles only once written.
constexpr std::size_t kOldFormatBlockBytes =
    static_cast<std::size_t>(kOldFormatRecordsPerSlot) * kMaxPlayerSlot * kRosterRecordLength;
// Records 226..525: slots 33..75 of a seven-record roster, never written by
// the old format.
constexpr std::size_t kSevenRecordOnlyEnd = static_cast<std::size_t>(kRosterProfileBase) * kRosterRecordLength;

// Slots 33..75 of a seven-record roster lie where an old one keeps nothing,
// so a roster of up to 32 players fits both layouts by its length. What its
// records hold tells them apart: read by the right layout every player's
// own record lands where a player's record is expected; read by the wrong
// one, only about every third does, and statistics lines take the rest.
struct RosterEvidence {
  int sevenPlayers = 0;
  int oldPlayers = 0;
  // A player's ratings record carries the mark every rated player has. Only
  // the seven-record layout has that record; the old one leaves it zero.
  bool sevenMarks = false;
  // The records the seven-record layout adds hold anything at all: read by
  // the old layout they would be lost, so the two readings differ.
  bool sevenRecordsFilled = false;
};

constexpr std::size_t kNameOffset = 10;
constexpr std::size_t kNameBytes = 30;  // full name and short name
constexpr std::size_t kTeamByteOffset = 2;
constexpr std::size_t kRatingsMarkerOffset = 86;
constexpr int kFirstAddedRecord = 3;
constexpr int kRatingsRecord = 5;

// The record of slot `slot` read in the given format, as raw bytes.
std::span<const std::uint8_t> SlotRecord(std::span<const std::uint8_t> image, int slot, int k, int rosterFormat) {
  return image.subspan(ByteOffset(RosterRecordNumber(slot, k, rosterFormat)), kRosterRecordLength);
}

// A record that names the team and whose names are text.
bool IsTeamPlayer(std::span<const std::uint8_t> playerRecord, int teamNumber) {
  if (playerRecord[kTeamByteOffset] != teamNumber) return false;
  const auto name = playerRecord.subspan(kNameOffset, kNameBytes);
  return std::none_of(name.begin(), name.end(), [](std::uint8_t b) { return b != 0 && b < 0x20; });
}

RosterEvidence WeighRoster(std::span<const std::uint8_t> image, int teamNumber) {
  RosterEvidence evidence;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (IsTeamPlayer(SlotRecord(image, slot, 0, kOldFormatRoster), teamNumber)) ++evidence.oldPlayers;
    if (!IsTeamPlayer(SlotRecord(image, slot, 0, kSevenRecordRosterFormat), teamNumber)) continue;
    ++evidence.sevenPlayers;
    const auto ratings = SlotRecord(image, slot, kRatingsRecord, kSevenRecordRosterFormat);
    if (LoadInteger(&ratings[kRatingsMarkerOffset]) == kRatingsStandMarker) evidence.sevenMarks = true;
    for (int k = kFirstAddedRecord; k < kPlayerBlockRecordCount; ++k) {
      const auto added = SlotRecord(image, slot, k, kSevenRecordRosterFormat);
      if (std::any_of(added.begin(), added.end(), [](std::uint8_t b) { return b != 0; }))
        evidence.sevenRecordsFilled = true;
    }
  }
  return evidence;
}

// The file's first kRosterFileBytes, those past its end as zeros, shown
// where the session keeps them once read rather than copied out.
std::span<const std::uint8_t> ReadRosterBytes(FolderSession& folder, const std::string& name,
                                              std::vector<std::uint8_t>& room) {
  return folder.ReadForLook(name, 0, kRosterFileBytes, room);
}

std::size_t NeededBytes(int rosterFormat) {
  return IsSevenRecordFormat(rosterFormat) ? kRosterFileBytes : kOldFormatBlockBytes;
}

std::string KindOf(int rosterFormat) {
  return IsSevenRecordFormat(rosterFormat) ? "seven records per player" : "three records per player";
}

// The file a roster was read from outside any folder session, named in the
// errors as a session names it.
struct RosterFilePath {
  const fs::path& path;
  const fs::path& PathOf(std::string_view /*name*/) const { return path; }
};

// `Folder` gives the file's path for the message: a FolderSession, or a
// RosterFilePath.
template <class Folder>
FileError ShortRoster(Folder& folder, int teamNumber, std::uintmax_t length, int rosterFormat) {
  const std::string name = RosterFileName(teamNumber);
  return FileError(folder.PathOf(name), "The roster file " + name + " is " + std::to_string(length) +
                                            " bytes long, shorter than the " +
                                            std::to_string(NeededBytes(rosterFormat)) + " bytes of a roster of " +
                                            KindOf(rosterFormat) + ": it is damaged");
}

// Throws when `image` (the first kRosterFileBytes of a file `length` bytes
// long) cannot be a roster of `rosterFormat`. Reading a roster by the wrong
// format and saving it back would lose most of its players, so the team's
// format word in TEAMS is held against what the file shows.
template <class Folder>
void CheckRosterFormat(Folder& folder, int teamNumber, std::uintmax_t length,
                       std::span<const std::uint8_t> image, int rosterFormat) {
  if (length == 0) return;  // a team not saved yet
  const std::string name = RosterFileName(teamNumber);
  const bool seven = IsSevenRecordFormat(rosterFormat);
  const std::string kind = KindOf(rosterFormat);
  const std::string otherKind = seven ? "three records per player" : "seven records per player";
  if (length < NeededBytes(rosterFormat)) throw ShortRoster(folder, teamNumber, length, rosterFormat);
  const bool oldLayoutFits = length >= kOldFormatBlockBytes &&
                             std::all_of(image.begin() + kOldFormatBlockBytes, image.begin() + kSevenRecordOnlyEnd,
                                         [](std::uint8_t b) { return b == 0; });
  if (!seven && !oldLayoutFits)
    throw FileError(folder.PathOf(name), "The roster file " + name +
                                             " holds players where only a roster of seven records per player "
                                             "keeps them, but TEAMS gives its team the roster format " +
                                             std::to_string(rosterFormat) + " of three records per player");
  // Up to 32 players both layouts fit the file's length; what the records
  // hold tells them apart.
  if (!oldLayoutFits || length < kRosterFileBytes) return;
  const RosterEvidence e = WeighRoster(image, teamNumber);
  const bool sevenShown = e.sevenPlayers > e.oldPlayers || (e.sevenPlayers == e.oldPlayers && e.sevenMarks);
  const bool oldShown = e.oldPlayers > e.sevenPlayers;
  if (!sevenShown && !oldShown && e.sevenPlayers > 0 && e.sevenRecordsFilled)
    throw FileError(folder.PathOf(name), "The roster file " + name +
                                             " reads as well as a roster of three records per player as one of "
                                             "seven, and the two readings differ: it is damaged");
  if (seven ? oldShown : sevenShown)
    throw FileError(folder.PathOf(name), "The roster file " + name + " holds the records of a roster of " + otherKind +
                                             ", but TEAMS gives its team the roster format " +
                                             std::to_string(rosterFormat) + " of " + kind);
}

}  // namespace

std::string RosterFileName(int teamNumber) {
  if (teamNumber < 1 || teamNumber > kLastTeamNumber) throw std::out_of_range("team number outside 1..193");
  return "FB3." + std::to_string(teamNumber);
}

int RosterRecordNumber(int slot, int k, int rosterFormat) {
  CheckPlayerSlot(slot);
  if (k < 0 || k >= kPlayerBlockRecordCount) throw std::out_of_range("player block record outside 0..6");
  if (IsSevenRecordFormat(rosterFormat)) return kPlayerBlockRecordCount * slot - (kPlayerBlockRecordCount - 1) + k;
  if (k >= kOldFormatRecordsPerSlot) return 0;
  return kOldFormatRecordsPerSlot * slot - (kOldFormatRecordsPerSlot - 1) + k;
}

int ProfileRecordNumber(int slot) {
  CheckPlayerSlot(slot);
  return kRosterProfileBase + slot;
}

PlayerBlock ReadPlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, int rosterFormat) {
  CheckPlayerSlot(slot);
  const auto path = RosterPath(seasonFolder, teamNumber);
  const int count = IsSevenRecordFormat(rosterFormat) ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  const auto records = ReadRecords(path, kRosterRecordLength, RosterRecordNumber(slot, 0, rosterFormat), count);
  const auto profile = ReadRecords(path, kRosterRecordLength, ProfileRecordNumber(slot), 1);
  return DecodePlayerBlock(records, profile);
}

std::span<const std::uint8_t> LookAtRoster(FolderSession& folder, int teamNumber, int rosterFormat,
                                           std::vector<std::uint8_t>& room) {
  const std::string name = RosterFileName(teamNumber);
  const std::span<const std::uint8_t> image = ReadRosterBytes(folder, name, room);
  // What lies past the roster's records does not count.
  CheckRosterFormat(folder, teamNumber, folder.LengthUpTo(name, kRosterFileBytes), image, rosterFormat);
  return image;
}

void DecodeRoster(std::span<const std::uint8_t> image, int rosterFormat, RosterBlocks& out) {
  if (image.size() != kRosterFileBytes) throw std::invalid_argument("a roster decoded from bytes of another length");
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) BlockFromImage(image, slot, rosterFormat, out[slot]);
}

void ReadRoster(FolderSession& folder, int teamNumber, int rosterFormat, RosterBlocks& out) {
  std::vector<std::uint8_t> room;
  DecodeRoster(LookAtRoster(folder, teamNumber, rosterFormat, room), rosterFormat, out);
}

std::vector<RosterSeasonLines> ReadTeamSeasonLines(const fs::path& seasonFolder, int teamNumber, int rosterFormat) {
  // Read outside a folder session, as the other readers by path are: a
  // session lists the folder and keeps what it read, which this needs not.
  const fs::path path = RosterPath(seasonFolder, teamNumber);
  const auto bytes = ReadRecords(path, kRosterRecordLength, 1, kRosterRecordCount);
  const std::span<const std::uint8_t> image(bytes);
  const RosterFilePath file{path};
  CheckRosterFormat(file, teamNumber, std::min<std::uintmax_t>(FileLength(path), kRosterFileBytes), image,
                    rosterFormat);
  std::vector<RosterSeasonLines> lines;
  lines.reserve(kMaxPlayerSlot);
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    // The team byte alone tells whose the slot is; the other slots are not
    // decoded at all.
    const auto player = SlotRecord(image, slot, 0, rosterFormat);
    if (player[kTeamByteOffset] != teamNumber) continue;
    lines.push_back({DecodeRecord<PlayerRecord>(player),
                     DecodeRecord<PlayerStatLine>(SlotRecord(image, slot, 1, rosterFormat)),
                     DecodeRecord<PlayerStatLine>(SlotRecord(image, slot, 2, rosterFormat))});
  }
  return lines;
}

void RequireRoster(FolderSession& folder, int teamNumber, int rosterFormat) {
  if (folder.LengthUpTo(RosterFileName(teamNumber), 1) == 0) throw ShortRoster(folder, teamNumber, 0, rosterFormat);
}

void ReadRoster(const fs::path& seasonFolder, int teamNumber, int rosterFormat, RosterBlocks& out) {
  FolderSession folder(seasonFolder);
  ReadRoster(folder, teamNumber, rosterFormat, out);
}

int WritePlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, const PlayerBlock& block,
                     int rosterFormat) {
  CheckPlayerSlot(slot);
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

// The image is appended in file order, the blocks slot by slot and then the
// profiles, so that no byte is filled first only to be written over: every
// record of an encoded block is written whole.
static_assert(PlayerRecord::kLength == kRosterRecordLength && PlayerStatLine::kLength == kRosterRecordLength &&
              PlayerLineStats::kLength == kRosterRecordLength && PlayerPlayKindStats::kLength == kRosterRecordLength &&
              PlayerRatingsRecord::kLength == kRosterRecordLength &&
              PlayerDepthRecord::kLength == kRosterRecordLength && PlayerProfile::kLength == kRosterRecordLength);
static_assert(static_cast<std::size_t>(kRosterProfileBase) * kRosterRecordLength ==
                  static_cast<std::size_t>(kMaxPlayerSlot) * kPlayerBlockBytes &&
              kRosterFileBytes == static_cast<std::size_t>(kMaxPlayerSlot) * (kPlayerBlockBytes + kRosterRecordLength));

std::vector<std::uint8_t> EncodeRosterImage(const RosterBlockSources& blocks) {
  std::vector<std::uint8_t> image;
  image.reserve(kRosterFileBytes);
  std::array<std::array<std::uint8_t, kRosterRecordLength>, kMaxPlayerSlot> profiles;
  std::array<std::uint8_t, kPlayerBlockBytes> records;
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    auto& profile = profiles[static_cast<std::size_t>(slot - 1)];
    if (blocks[slot] == nullptr) {
      image.insert(image.end(), records.size(), std::uint8_t{0});
      profile.fill(0);
      continue;
    }
    EncodePlayerBlock(*blocks[slot], records, profile);
    image.insert(image.end(), records.begin(), records.end());
  }
  for (const auto& profile : profiles) image.insert(image.end(), profile.begin(), profile.end());
  return image;
}

namespace {

// The slots not in `encoded` taken from `source`, the first bytes of a roster
// file in `rosterFormat`. Every record of a block reads and writes back to the
// bytes it came from (the codec keeps each record's stored bytes, and the
// record sweep holds every record to it), so a seven-record slot is copied as
// it stands; an old-format slot is converted through its block.
void TakeUnencodedSlots(std::span<std::uint8_t> out, const RosterSlotMask& encoded,
                        std::span<const std::uint8_t> source, int rosterFormat) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (encoded[slot]) continue;
    const std::size_t blockAt = ByteOffset(RosterRecordNumber(slot, 0, kSevenRecordRosterFormat));
    const std::size_t profileAt = ByteOffset(ProfileRecordNumber(slot));
    const auto blockOut = out.subspan(blockAt, kPlayerBlockBytes);
    const auto profileOut = out.subspan(profileAt, kRosterRecordLength);
    if (IsSevenRecordFormat(rosterFormat)) {
      const auto block = source.subspan(blockAt, kPlayerBlockBytes);
      const auto profile = source.subspan(profileAt, kRosterRecordLength);
      std::copy(block.begin(), block.end(), blockOut.begin());
      std::copy(profile.begin(), profile.end(), profileOut.begin());
      continue;
    }
    std::fill(blockOut.begin(), blockOut.end(), std::uint8_t{0});
    std::fill(profileOut.begin(), profileOut.end(), std::uint8_t{0});
    EncodePlayerBlock(BlockFromImage(source, slot, rosterFormat), blockOut, profileOut);
  }
}

// Whether the slots not in `encoded` hold the same bytes in `now` as in
// `before`, two images of a roster file in `rosterFormat`: what
// TakeUnencodedSlots takes from either is then the same. A seven-record
// slot is its block and its profile, and a run of such slots one stretch of
// blocks and one of profiles; an old-format roster is held whole.
bool UnencodedSlotsStand(std::span<const std::uint8_t> now, std::span<const std::uint8_t> before,
                         const RosterSlotMask& encoded, int rosterFormat) {
  if (!IsSevenRecordFormat(rosterFormat)) return std::equal(now.begin(), now.end(), before.begin());
  const auto same = [&](std::size_t at, std::size_t size) {
    return std::memcmp(now.data() + at, before.data() + at, size) == 0;
  };
  for (int first = 1; first <= kMaxPlayerSlot;) {
    if (encoded[first]) {
      ++first;
      continue;
    }
    int end = first;
    while (end <= kMaxPlayerSlot && !encoded[end]) ++end;
    const auto slots = static_cast<std::size_t>(end - first);
    if (!same(ByteOffset(RosterRecordNumber(first, 0, kSevenRecordRosterFormat)), slots * kPlayerBlockBytes) ||
        !same(ByteOffset(ProfileRecordNumber(first)), slots * kRosterRecordLength))
      return false;
    first = end;
  }
  return true;
}

bool AllEncoded(const RosterSlotMask& encoded) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
    if (!encoded[slot]) return false;
  return true;
}

}  // namespace

void FillRosterImageFrom(std::vector<std::uint8_t>& image, const RosterSlotMask& encoded,
                         std::span<const std::uint8_t> readImage, int rosterFormatOnDisk) {
  if (image.size() != kRosterFileBytes || readImage.size() != kRosterFileBytes)
    throw std::invalid_argument("a roster image is exactly its records");
  TakeUnencodedSlots(image, encoded, readImage, rosterFormatOnDisk);
}

void WriteRosterImageOver(FolderSession& folder, int teamNumber, int rosterFormatOnDisk,
                          std::vector<std::uint8_t> image, const RosterSlotMask& encoded,
                          std::span<const std::uint8_t> filledFrom) {
  const std::string name = RosterFileName(teamNumber);
  if (image.size() != kRosterFileBytes) throw std::invalid_argument("a roster image is exactly its records");
  if (!AllEncoded(encoded)) {
    std::vector<std::uint8_t> room;
    const std::span<const std::uint8_t> onDisk = ReadRosterBytes(folder, name, room);
    const std::uintmax_t length = folder.LengthUpTo(name, kRosterFileBytes);
    CheckRosterFormat(folder, teamNumber, length, onDisk, rosterFormatOnDisk);
    // Slots filled from bytes the file no longer holds are taken again from
    // what it holds now.
    const bool stands = filledFrom.size() == kRosterFileBytes && length == kRosterFileBytes &&
                        UnencodedSlotsStand(onDisk, filledFrom, encoded, rosterFormatOnDisk);
    if (!stands) TakeUnencodedSlots(image, encoded, onDisk, rosterFormatOnDisk);
  }
  folder.ReplaceWhole(name, std::move(image));
}

void WriteRosterOver(FolderSession& folder, int teamNumber, int rosterFormatOnDisk, const RosterBlockSources& blocks) {
  RosterSlotMask encoded{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) encoded[slot] = blocks[slot] != nullptr;
  WriteRosterImageOver(folder, teamNumber, rosterFormatOnDisk, EncodeRosterImage(blocks), encoded);
}

void WriteRoster(FolderSession& folder, int teamNumber, const RosterBlocks& blocks) {
  RosterBlockSources sources{};
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) sources[slot] = &blocks[slot];
  WriteRosterOver(folder, teamNumber, kSevenRecordRosterFormat, sources);
}

void WriteRoster(const fs::path& seasonFolder, int teamNumber, const RosterBlocks& blocks) {
  FolderSession folder(seasonFolder);
  WriteRoster(folder, teamNumber, blocks);
  folder.Commit();
}

}  // namespace fb

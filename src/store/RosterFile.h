#pragma once
// A team's roster file, "FB3." followed by the team number: 75 player blocks
// of seven 100-byte records (records 7p - 6 .. 7p for slot p), then the 75
// profiles (record 525 + p). Teams saved before the seven-record block keep
// three records per slot (3p - 2 .. 3p) and their profiles in the same place;
// the first save converts them.

#include <filesystem>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/FolderSession.h"
#include "store/LeagueTypes.h"
#include "store/PlayerRecords.h"

namespace fb {

namespace fs = std::filesystem;

constexpr int kRosterRecordLength = kPlayerRecordLength;
constexpr int kRosterProfileBase = 525;
constexpr int kRosterRecordCount = kRosterProfileBase + kMaxPlayerSlot;
constexpr int kOldFormatRecordsPerSlot = 3;
// A roster file is exactly its records, in either format: anything past
// them is not part of the roster.
constexpr std::size_t kRosterFileBytes = static_cast<std::size_t>(kRosterRecordCount) * kRosterRecordLength;

// "FB3.7" for team 7. Throws std::out_of_range outside 1..kLastTeamNumber.
std::string RosterFileName(int teamNumber);

// Record number of record k (0 = PlayerRecord .. 6 = PlayerDepthRecord) of
// `slot` in a roster of the given format; 0 when that format does not store
// record k (the old format keeps only the first three).
int RosterRecordNumber(int slot, int k, int rosterFormat);
int ProfileRecordNumber(int slot);

// The functions below open the roster in `seasonFolder` through the
// case-insensitive lookup, validate the slot (1..75) and the team number
// (std::out_of_range), and throw FileError when the file cannot be read or
// written; a missing or short file reads as zeros.

// Records the format does not store read as zeros, so the loader fills them.
PlayerBlock ReadPlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, int rosterFormat);

// Fills out[1..75] from one read of the file's records. A file that does
// not fit `rosterFormat` throws FileError: one shorter than its format's
// records (a seven-record roster holds 600, an old one at least its 225
// block records); an old one holding anything in records 226..525, where
// only the seven-record format stores players; and, for the rosters of up to
// 32 players that fit both layouts, one whose records show the other format,
// or both. A missing or empty file reads as an empty roster. `out` is left as
// it was when the read fails.
// Throws FileError, worded as for a short roster, when the team's roster file
// is missing or empty: a team in the league always has its roster, and
// saving a team read from nothing would write a team of no players.
void RequireRoster(FolderSession& folder, int teamNumber, int rosterFormat);

void ReadRoster(FolderSession& folder, int teamNumber, int rosterFormat, RosterBlocks& out);
// ReadRoster in two halves, for a load that reads and checks every file
// before it changes anything: the file's first kRosterFileBytes, checked as
// ReadRoster checks them and shown where the session keeps them (or in
// `room`); then the blocks decoded from them, which cannot fail.
std::span<const std::uint8_t> LookAtRoster(FolderSession& folder, int teamNumber, int rosterFormat,
                                           std::vector<std::uint8_t>& room);
void DecodeRoster(std::span<const std::uint8_t> image, int rosterFormat, RosterBlocks& out);
void ReadRoster(const fs::path& seasonFolder, int teamNumber, int rosterFormat, RosterBlocks& out);

// Writes `slot` as seven records and its profile. An old-format roster cannot
// take a seven-record block in place (it would overwrite the neighbouring
// slots), so the whole roster is converted first. Returns the roster format
// now on disk, always kSevenRecordRosterFormat: the caller stores it in the
// team's record.
int WritePlayerBlock(const fs::path& seasonFolder, int teamNumber, int slot, const PlayerBlock& block,
                     int rosterFormat);

// Replaces the file with blocks[1..75] in the seven-record format and their
// profiles: exactly 600 records, whatever the file held past them. The
// caller sets the team's roster format to kSevenRecordRosterFormat.
void WriteRoster(FolderSession& folder, int teamNumber, const RosterBlocks& blocks);

// Where each slot's block is held; null for a slot whose block stays as the
// file holds it.
using RosterBlockSources = OneBased<const PlayerBlock*, kMaxPlayerSlot>;
// As WriteRoster, taking the null slots from the file, which is read (and
// checked against `rosterFormatOnDisk`, as ReadRoster does) only when there
// is one.
void WriteRosterOver(FolderSession& folder, int teamNumber, int rosterFormatOnDisk, const RosterBlockSources& blocks);
// WriteRosterOver in two halves, so that the encoding can be done on another
// thread than the write: the seven-record image of the slots held in
// `blocks`, zeros elsewhere; then that image written with the slots not
// encoded (false in `encoded`) taken from the file.
using RosterSlotMask = OneBased<bool, kMaxPlayerSlot>;
std::vector<std::uint8_t> EncodeRosterImage(const RosterBlockSources& blocks);
// The slots not encoded filled in ahead of the write from `readImage`, the
// file's first kRosterFileBytes as a load read them (and checked them against
// `rosterFormatOnDisk`): the write then only has to find the file unchanged.
void FillRosterImageFrom(std::vector<std::uint8_t>& image, const RosterSlotMask& encoded,
                         std::span<const std::uint8_t> readImage, int rosterFormatOnDisk);
// `filledFrom` is the read image an earlier FillRosterImageFrom took the
// slots from; the file is read in any case, and holding other bytes by now,
// the slots are taken from it again.
void WriteRosterImageOver(FolderSession& folder, int teamNumber, int rosterFormatOnDisk,
                          std::vector<std::uint8_t> image, const RosterSlotMask& encoded,
                          std::span<const std::uint8_t> filledFrom = {});
void WriteRoster(const fs::path& seasonFolder, int teamNumber, const RosterBlocks& blocks);

}  // namespace fb

/*
 * Reads the team list and single rosters of a season folder into fresh objects, without writing to
 * the folder. ReadSeasonTeams pairs the city and team records slot by slot and sorts the result by
 * city. ReadSeasonRoster reads the team's record first, since its roster format decides how the
 * roster file is checked and cut into player blocks. File errors from either path become one
 * message to the user and an empty result, so callers never get a half-read list or roster.
 */
#include "office/SeasonBrowse.h"

#include <algorithm>
#include <span>
#include <system_error>

#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "store/TeamList.h"

namespace fb {

namespace {

constexpr std::string_view kCityFileName = "CITY";

constexpr std::size_t kRecordBytes = kRosterRecordLength;
constexpr std::size_t kSevenRecordBytes = static_cast<std::size_t>(kRosterRecordCount) * kRecordBytes;
constexpr std::size_t kOldFormatBlockBytes =
    static_cast<std::size_t>(kOldFormatRecordsPerSlot) * kMaxPlayerSlot * kRecordBytes;
// Records past the old format's blocks and before the profiles hold players
// only in the seven-record format.
constexpr std::size_t kSevenRecordOnlyEnd = static_cast<std::size_t>(kRosterProfileBase) * kRecordBytes;

bool IsFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

// Record numbers start at 1, so record 1 lies at byte 0 and record 3 at two record lengths.
std::size_t Offset(int recordNumber) { return static_cast<std::size_t>(recordNumber - 1) * kRecordBytes; }

// A roster read by the wrong format would hand over another player's records
// under his name, so the file is held against the format its team names.
void CheckRosterImage(const fs::path& path, std::uintmax_t length, std::span<const std::uint8_t> image,
                      bool sevenRecords) {
  // Length 0 passes as an empty roster, which is how a team without a roster file can still be
  // browsed.
  if (length == 0) return;
  const std::size_t needed = sevenRecords ? kSevenRecordBytes : kOldFormatBlockBytes;
  if (length < needed)
    throw FileError(path, "The roster file is " + std::to_string(length) + " bytes long, shorter than the " +
                              std::to_string(needed) + " bytes its team's roster format needs: it is damaged");
  // In the three-record format this stretch must be all zero. A nonzero byte there means the
  // records were laid out for seven per slot, and decoding by threes would mix up the players.
  if (!sevenRecords && std::any_of(image.begin() + kOldFormatBlockBytes, image.begin() + kSevenRecordOnlyEnd,
                                   [](std::uint8_t b) { return b != 0; }))
    throw FileError(path,
                    "The roster file holds players where only the seven-record roster format keeps "
                    "them, but its team's record names the three-record format");
}

// The block's length follows the format, but the profile is a single record at its own place in
// both formats, so it is passed separately.
PlayerBlock BlockOf(std::span<const std::uint8_t> image, int slot, int rosterFormat) {
  const bool seven = rosterFormat == kSevenRecordRosterFormat;
  const int count = seven ? kPlayerBlockRecordCount : kOldFormatRecordsPerSlot;
  return DecodePlayerBlock(
      image.subspan(Offset(RosterRecordNumber(slot, 0, rosterFormat)), static_cast<std::size_t>(count) * kRecordBytes),
      image.subspan(Offset(ProfileRecordNumber(slot)), kRecordBytes));
}

}  // namespace

std::optional<std::vector<BrowsedTeam>> ReadSeasonTeams(const fs::path& folder, Prompt& prompt) {
  std::vector<BrowsedTeam> teams;
  // An empty list says there are no teams here; nullopt is kept for a read failure that the user
  // has been told about.
  if (!IsFolder(folder)) return teams;
  try {
    const auto cities = ReadRecords(ResolveInFolder(folder, kCityFileName), CityRecord::kLength, 1, kTeamSlotCount);
    const auto records = ReadRecords(ResolveInFolder(folder, kTeamsFileName), TeamRecord::kLength, 1, kTeamSlotCount);
    const std::span<const std::uint8_t> cityBytes(cities);
    const std::span<const std::uint8_t> teamBytes(records);
    for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
      const auto s = static_cast<std::size_t>(slot - 1);
      const auto city = DecodeRecord<CityRecord>(cityBytes.subspan(s * CityRecord::kLength, CityRecord::kLength)).City;
      // A city of blanks or NULs marks an unused slot. Skipping it means a list position is not a
      // team number, so the slot is stored with each entry.
      if (TrimBlanksAndNuls(std::string_view(city)).empty()) continue;
      const std::string trimmed(TrimRightBlanks(std::string_view(city)));
      const auto team = DecodeRecord<TeamRecord>(teamBytes.subspan(s * TeamRecord::kLength, TeamRecord::kLength));
      teams.push_back({slot, trimmed, team.seasonYear});
    }
  } catch (const FileError& e) {
    prompt.Inform("The team list of " + folder.string() + " could not be read.\n" + e.what(), "Teams");
    return std::nullopt;
  }
  // The return type is spelled out so that the key is a reference to the stored city; a plain
  // lambda would copy the string at every comparison.
  ExchangeSort(teams, [](const BrowsedTeam& t) -> const std::string& { return t.city; });
  return teams;
}

std::unique_ptr<BrowsedRoster> ReadSeasonRoster(const fs::path& folder, int teamNumber, Prompt& prompt) {
  // A number out of range gives null without any message, unlike a failed read.
  if (teamNumber < 1 || teamNumber > kTeamSlotCount) return nullptr;
  auto roster = std::make_unique<BrowsedRoster>();
  roster->teamNumber = teamNumber;
  const auto rosterPath = ResolveInFolder(folder, RosterFileName(teamNumber));
  try {
    // Only this team's record is fetched, starting at record `teamNumber` with a count of 1.
    const auto teamBytes = ReadRecords(ResolveInFolder(folder, kTeamsFileName), TeamRecord::kLength, teamNumber, 1);
    roster->team = DecodeRecord<TeamRecord>(teamBytes);
    const bool seven = roster->team.rosterFormat == kSevenRecordRosterFormat;
    const auto image = ReadRecords(rosterPath, kRosterRecordLength, 1, kRosterRecordCount);
    // The check has to pass before any block is decoded. It gets the file's real length beside the
    // image, because the image is requested at the full record count whatever the file holds.
    CheckRosterImage(rosterPath, FileLength(rosterPath), image, seven);
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot)
      roster->players[slot] = BlockOf(image, slot, roster->team.rosterFormat);
  } catch (const FileError& e) {
    prompt.Inform("The roster of team " + std::to_string(teamNumber) + " in " + folder.string() +
                      " could not be read.\n" + e.what(),
                  "Teams");
    // Blocks filled before the failure are dropped with the roster object.
    return nullptr;
  }
  return roster;
}

// A slot can hold records of a player who belongs elsewhere, so the team number inside the block
// decides. `slot` must be a valid slot, as it is not checked here.
bool PlaysForBrowsedTeam(const BrowsedRoster& roster, int slot) {
  return roster.players[slot].player.teamNumber == roster.teamNumber;
}

}  // namespace fb

#pragma once
// The records of the per-team files of a season folder, read or written by
// team number (and player slot for the per-player files), through the folder
// session of one operation: the files are found under any spelling of their
// names, a new file gets the program's spelling, and writes wait for the
// session's commit. A record past the end of a file, or in a missing file,
// reads as zeros. The forms taking a folder path make a session of their own
// for the one record.
//
// Team numbers and slots are checked before any file is touched: a number
// outside its range would otherwise address another team's record.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/OneBased.h"
#include "store/GamePlanRecord.h"
#include "store/LeagueTypes.h"
#include "store/TeamRecords.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kTeamsFileName = "TEAMS";
inline constexpr std::string_view kTeamMiscFileName = "TEAMMISC";
inline constexpr std::string_view kCoachesFileName = "FbCoaches";
// Older leagues spell it "FbGamePlan"; the case-blind lookup finds either.
inline constexpr std::string_view kGamePlanFileName = "FbGameplan";
inline constexpr std::string_view kScoutOffenseFileName = "FbScoutOffense";
inline constexpr std::string_view kScoutDefenseFileName = "FbScoutDefense";
inline constexpr std::string_view kGameDataFileName = "FbGameData";
inline constexpr std::string_view kNicknamesFileName = "FBNicknames";
inline constexpr std::string_view kAlternateFileName = "FBAlternate";

// Record numbers of the per-player files; both throw std::out_of_range for a
// team outside 1..193 or a slot outside 1..75.
int GameDataRecordNumber(int teamNumber, int slot);      // 100 records per team
int PlayerByTeamRecordNumber(int teamNumber, int slot);  // 192 records per team

// By player slot 1..75.
template <class T>
using PlayerSlotTable = OneBased<T, kMaxPlayerSlot>;

TeamRecord ReadTeamRecord(FolderSession& folder, int teamNumber);
void WriteTeamRecord(FolderSession& folder, int teamNumber, const TeamRecord& record);
TeamMiscRecord ReadTeamMiscRecord(FolderSession& folder, int teamNumber);
void WriteTeamMiscRecord(FolderSession& folder, int teamNumber, const TeamMiscRecord& record);
CoachRecord ReadCoachRecord(FolderSession& folder, int teamNumber);
void WriteCoachRecord(FolderSession& folder, int teamNumber, const CoachRecord& record);
TeamGamePlan ReadGamePlan(FolderSession& folder, int teamNumber);
// As ReadGamePlan, read over `plan` in place: every member of a plan is a
// field its layout reads whole, so nothing of what it held before is left,
// and its texts keep the room they had.
void ReadGamePlan(FolderSession& folder, int teamNumber, TeamGamePlan& plan);
void WriteGamePlan(FolderSession& folder, int teamNumber, const TeamGamePlan& plan);

enum class ScoutingSide { kOffense, kDefense };
ScoutingLog ReadScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber);
// The same read into `log` in place: a log is 60 kB, which a load would
// otherwise copy three times over.
void ReadScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber, ScoutingLog& log);
void WriteScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber, const ScoutingLog& log);

// The 75 slots of a team, each file read in one go.
PlayerSlotTable<PlayerGameDataRecord> ReadTeamGameData(FolderSession& folder, int teamNumber);
// The same into `records` in place.
void ReadTeamGameData(FolderSession& folder, int teamNumber, PlayerSlotTable<PlayerGameDataRecord>& records);
PlayerSlotTable<NicknameRecord> ReadTeamNicknames(FolderSession& folder, int teamNumber);
PlayerSlotTable<AlternateRealityRecord> ReadTeamAlternateReality(FolderSession& folder, int teamNumber);
// The bytes the reads above take of the team's scouting log and per-slot
// tables, shown where the session keeps them once read (or in `room`), and
// decoded apart from the read: a load reads every file before it changes
// anything, so that one that fails leaves the side as it was. Looked at
// and decoded, they give what the reads give, and the session logs and
// keeps the same bytes.
std::span<const std::uint8_t> LookAtScoutingLog(FolderSession& folder, ScoutingSide side, int teamNumber,
                                                std::vector<std::uint8_t>& room);
std::span<const std::uint8_t> LookAtTeamGameData(FolderSession& folder, int teamNumber,
                                                 std::vector<std::uint8_t>& room);
std::span<const std::uint8_t> LookAtTeamNicknames(FolderSession& folder, int teamNumber,
                                                  std::vector<std::uint8_t>& room);
std::span<const std::uint8_t> LookAtTeamAlternateReality(FolderSession& folder, int teamNumber,
                                                         std::vector<std::uint8_t>& room);
void DecodeScoutingLog(std::span<const std::uint8_t> bytes, ScoutingLog& log);
void DecodeTeamGameData(std::span<const std::uint8_t> bytes, PlayerSlotTable<PlayerGameDataRecord>& records);
PlayerSlotTable<NicknameRecord> DecodeTeamNicknames(std::span<const std::uint8_t> bytes);
PlayerSlotTable<AlternateRealityRecord> DecodeTeamAlternateReality(std::span<const std::uint8_t> bytes);
void WritePlayerGameData(FolderSession& folder, int teamNumber, int slot, const PlayerGameDataRecord& record);
// All 75 slots of the team, which lie one after another, in one write.
void WriteTeamGameData(FolderSession& folder, int teamNumber, const PlayerSlotTable<PlayerGameDataRecord>& records);
void WriteNickname(FolderSession& folder, int teamNumber, int slot, const NicknameRecord& record);
void WriteAlternateReality(FolderSession& folder, int teamNumber, int slot, const AlternateRealityRecord& record);

// A record encoded ahead of its write, so that a save can encode on the
// thread that prepares it and only stage the bytes in its turn.
struct EncodedRecord {
  std::string_view fileName;  // one of the names above
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};
void StageEncoded(FolderSession& folder, const EncodedRecord& record);
// The record's bytes are handed to the session, not copied.
void StageEncoded(FolderSession& folder, EncodedRecord&& record);
EncodedRecord EncodeTeamRecord(int teamNumber, const TeamRecord& record);
EncodedRecord EncodeTeamMiscRecord(int teamNumber, const TeamMiscRecord& record);
EncodedRecord EncodeCoachRecord(int teamNumber, const CoachRecord& record);
EncodedRecord EncodeGamePlan(int teamNumber, const TeamGamePlan& plan);
EncodedRecord EncodeTeamGameData(int teamNumber, const PlayerSlotTable<PlayerGameDataRecord>& records);
EncodedRecord EncodeNickname(int teamNumber, int slot, const NicknameRecord& record);
EncodedRecord EncodeAlternateReality(int teamNumber, int slot, const AlternateRealityRecord& record);
EncodedRecord EncodeScoutingLog(ScoutingSide side, int teamNumber, const ScoutingLog& log);
// As the encoders of one slot above, put at the end of `records`: a slot
// whose record follows the last one's in the file is appended to its bytes,
// as the session would join the two writes anyway, so a team's slots take
// an allocation a run of them rather than one each. A new run has room for
// every slot after it.
void AddNickname(std::vector<EncodedRecord>& records, int teamNumber, int slot, const NicknameRecord& record);
void AddAlternateReality(std::vector<EncodedRecord>& records, int teamNumber, int slot,
                         const AlternateRealityRecord& record);

// Team records and misc records of one team, each its own operation.
TeamRecord ReadTeamRecord(const fs::path& seasonFolder, int teamNumber);
void WriteTeamRecord(const fs::path& seasonFolder, int teamNumber, const TeamRecord& record);
TeamMiscRecord ReadTeamMiscRecord(const fs::path& seasonFolder, int teamNumber);
void WriteTeamMiscRecord(const fs::path& seasonFolder, int teamNumber, const TeamMiscRecord& record);

}  // namespace fb

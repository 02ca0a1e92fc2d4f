#pragma once
// One record of a per-team file of a season folder, read or written by team
// number (and player slot for the per-player files). Every call opens the
// file found under any spelling of its name, moves one record and closes it;
// a new file gets the program's spelling. A record past the end of a file,
// or in a missing file, reads as zeros.
//
// Team numbers and slots are checked before any file is touched: a number
// outside its range would otherwise address another team's record.

#include <filesystem>
#include <string_view>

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

TeamRecord ReadTeamRecord(const fs::path& seasonFolder, int teamNumber);
void WriteTeamRecord(const fs::path& seasonFolder, int teamNumber, const TeamRecord& record);

TeamMiscRecord ReadTeamMiscRecord(const fs::path& seasonFolder, int teamNumber);
void WriteTeamMiscRecord(const fs::path& seasonFolder, int teamNumber, const TeamMiscRecord& record);

CoachRecord ReadCoachRecord(const fs::path& seasonFolder, int teamNumber);
void WriteCoachRecord(const fs::path& seasonFolder, int teamNumber, const CoachRecord& record);

TeamGamePlan ReadGamePlan(const fs::path& seasonFolder, int teamNumber);
void WriteGamePlan(const fs::path& seasonFolder, int teamNumber, const TeamGamePlan& plan);

enum class ScoutingSide { kOffense, kDefense };
ScoutingLog ReadScoutingLog(const fs::path& seasonFolder, ScoutingSide side, int teamNumber);
void WriteScoutingLog(const fs::path& seasonFolder, ScoutingSide side, int teamNumber, const ScoutingLog& log);

PlayerGameDataRecord ReadPlayerGameData(const fs::path& seasonFolder, int teamNumber, int slot);
void WritePlayerGameData(const fs::path& seasonFolder, int teamNumber, int slot, const PlayerGameDataRecord& record);

NicknameRecord ReadNickname(const fs::path& seasonFolder, int teamNumber, int slot);
void WriteNickname(const fs::path& seasonFolder, int teamNumber, int slot, const NicknameRecord& record);

AlternateRealityRecord ReadAlternateReality(const fs::path& seasonFolder, int teamNumber, int slot);
void WriteAlternateReality(const fs::path& seasonFolder, int teamNumber, int slot,
                           const AlternateRealityRecord& record);

}  // namespace fb

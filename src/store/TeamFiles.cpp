#include "store/TeamFiles.h"

#include <stdexcept>
#include <string>

#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace fb {

namespace {

int CheckedTeam(int teamNumber) {
  if (teamNumber < kFirstTeamNumber || teamNumber > kLastTeamNumber)
    throw std::out_of_range("team number " + std::to_string(teamNumber) + " outside 1..193");
  return teamNumber;
}

int CheckedSlot(int slot) {
  if (slot < 1 || slot > kMaxPlayerSlot)
    throw std::out_of_range("player slot " + std::to_string(slot) + " outside 1..75");
  return slot;
}

template <class R>
R ReadOne(const fs::path& folder, std::string_view fileName, int recordNumber) {
  std::array<std::uint8_t, R::kLength> bytes{};
  ReadRecord(ResolveInFolder(folder, fileName), R::kLength, recordNumber, bytes);
  return DecodeRecord<R>(bytes);
}

template <class R>
void WriteOne(const fs::path& folder, std::string_view fileName, int recordNumber, const R& record) {
  const auto bytes = EncodeRecord(record);
  WriteRecord(ResolveInFolder(folder, fileName), R::kLength, recordNumber, bytes);
}

std::string_view ScoutingFileName(ScoutingSide side) {
  return side == ScoutingSide::kOffense ? kScoutOffenseFileName : kScoutDefenseFileName;
}

}  // namespace

int GameDataRecordNumber(int teamNumber, int slot) { return CheckedTeam(teamNumber) * 100 + CheckedSlot(slot) - 100; }

int PlayerByTeamRecordNumber(int teamNumber, int slot) {
  return CheckedTeam(teamNumber) * 192 + CheckedSlot(slot) - 192;
}

TeamRecord ReadTeamRecord(const fs::path& seasonFolder, int teamNumber) {
  return ReadOne<TeamRecord>(seasonFolder, kTeamsFileName, CheckedTeam(teamNumber));
}
void WriteTeamRecord(const fs::path& seasonFolder, int teamNumber, const TeamRecord& record) {
  WriteOne(seasonFolder, kTeamsFileName, CheckedTeam(teamNumber), record);
}

TeamMiscRecord ReadTeamMiscRecord(const fs::path& seasonFolder, int teamNumber) {
  return ReadOne<TeamMiscRecord>(seasonFolder, kTeamMiscFileName, CheckedTeam(teamNumber));
}
void WriteTeamMiscRecord(const fs::path& seasonFolder, int teamNumber, const TeamMiscRecord& record) {
  WriteOne(seasonFolder, kTeamMiscFileName, CheckedTeam(teamNumber), record);
}

CoachRecord ReadCoachRecord(const fs::path& seasonFolder, int teamNumber) {
  return ReadOne<CoachRecord>(seasonFolder, kCoachesFileName, CheckedTeam(teamNumber));
}
void WriteCoachRecord(const fs::path& seasonFolder, int teamNumber, const CoachRecord& record) {
  WriteOne(seasonFolder, kCoachesFileName, CheckedTeam(teamNumber), record);
}

TeamGamePlan ReadGamePlan(const fs::path& seasonFolder, int teamNumber) {
  return ReadOne<TeamGamePlan>(seasonFolder, kGamePlanFileName, CheckedTeam(teamNumber));
}
void WriteGamePlan(const fs::path& seasonFolder, int teamNumber, const TeamGamePlan& plan) {
  WriteOne(seasonFolder, kGamePlanFileName, CheckedTeam(teamNumber), plan);
}

ScoutingLog ReadScoutingLog(const fs::path& seasonFolder, ScoutingSide side, int teamNumber) {
  return ReadOne<ScoutingLog>(seasonFolder, ScoutingFileName(side), CheckedTeam(teamNumber));
}
void WriteScoutingLog(const fs::path& seasonFolder, ScoutingSide side, int teamNumber, const ScoutingLog& log) {
  WriteOne(seasonFolder, ScoutingFileName(side), CheckedTeam(teamNumber), log);
}

PlayerGameDataRecord ReadPlayerGameData(const fs::path& seasonFolder, int teamNumber, int slot) {
  return ReadOne<PlayerGameDataRecord>(seasonFolder, kGameDataFileName, GameDataRecordNumber(teamNumber, slot));
}
void WritePlayerGameData(const fs::path& seasonFolder, int teamNumber, int slot, const PlayerGameDataRecord& record) {
  WriteOne(seasonFolder, kGameDataFileName, GameDataRecordNumber(teamNumber, slot), record);
}

NicknameRecord ReadNickname(const fs::path& seasonFolder, int teamNumber, int slot) {
  return ReadOne<NicknameRecord>(seasonFolder, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, slot));
}
void WriteNickname(const fs::path& seasonFolder, int teamNumber, int slot, const NicknameRecord& record) {
  WriteOne(seasonFolder, kNicknamesFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}

AlternateRealityRecord ReadAlternateReality(const fs::path& seasonFolder, int teamNumber, int slot) {
  return ReadOne<AlternateRealityRecord>(seasonFolder, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, slot));
}
void WriteAlternateReality(const fs::path& seasonFolder, int teamNumber, int slot,
                           const AlternateRealityRecord& record) {
  WriteOne(seasonFolder, kAlternateFileName, PlayerByTeamRecordNumber(teamNumber, slot), record);
}

}  // namespace fb

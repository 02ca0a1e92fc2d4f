/*
 * Copies one team from a browsed season folder into an empty slot of the current league.
 * ImportTeam first reads the whole team into memory, then renumbers what refers to its old slot,
 * then writes everything through one folder session. The league held in memory is changed only
 * after the commit, so a failed import leaves it matching the files.
 */
#include "office/TeamImport.h"

#include <algorithm>
#include <memory>
#include <span>

#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr std::string_view kTeamImportImportTitle = "Import Team";

// Reads one record straight from the file, without a session: a session
// would finish a journal left in the folder, and the browsed folder must
// not change.
template <class R>
R ReadBrowsedRecord(const fs::path& folder, std::string_view file, int recordNumber) {
  return DecodeRecord<R>(ReadRecords(ResolveInFolder(folder, file), R::kLength, recordNumber, 1));
}

// Holds the complete team between reading and writing. The roster pointer stays null until
// ReadSeasonRoster has delivered, so it must be tested before use.
struct ImportedTeam {
  std::unique_ptr<BrowsedRoster> roster;
  TeamMiscRecord misc;
  CoachRecord coach;
  TeamGamePlan plan;
  ScoutingLog scoutOffense;
  ScoutingLog scoutDefense;
  PlayerSlotTable<PlayerGameDataRecord> gameData{};
  PlayerSlotTable<NicknameRecord> nicknames{};
  PlayerSlotTable<AlternateRealityRecord> alternates{};
};

// A team's 75 per-player records lie back to back.
template <class R>
PlayerSlotTable<R> ReadBrowsedSlots(const fs::path& folder, std::string_view file, int firstRecord) {
  // All the slots are read in one call and then cut apart. Slots count from 1 and bytes from 0, so
  // slot 1 starts at offset 0 and slot 2 at R::kLength.
  const auto bytes = ReadRecords(ResolveInFolder(folder, file), R::kLength, firstRecord, kMaxPlayerSlot);
  const std::span<const std::uint8_t> all(bytes);
  PlayerSlotTable<R> out{};
  for (int p = 1; p <= kMaxPlayerSlot; ++p)
    out[p] = DecodeRecord<R>(all.subspan(static_cast<std::size_t>(p - 1) * R::kLength, R::kLength));
  return out;
}

// The first unreadable file ends this with a FileError and leaves `team` partly filled; ImportTeam
// catches it and drops the team. The per-player files are entered at the record number of the
// team's slot 1.
void ReadTeamRecords(const fs::path& folder, int slot, ImportedTeam& team) {
  team.misc = ReadBrowsedRecord<TeamMiscRecord>(folder, kTeamMiscFileName, slot);
  team.coach = ReadBrowsedRecord<CoachRecord>(folder, kCoachesFileName, slot);
  team.plan = ReadBrowsedRecord<TeamGamePlan>(folder, kGamePlanFileName, slot);
  team.scoutOffense = ReadBrowsedRecord<ScoutingLog>(folder, kScoutOffenseFileName, slot);
  team.scoutDefense = ReadBrowsedRecord<ScoutingLog>(folder, kScoutDefenseFileName, slot);
  team.gameData = ReadBrowsedSlots<PlayerGameDataRecord>(folder, kGameDataFileName, GameDataRecordNumber(slot, 1));
  team.nicknames = ReadBrowsedSlots<NicknameRecord>(folder, kNicknamesFileName, PlayerByTeamRecordNumber(slot, 1));
  team.alternates =
      ReadBrowsedSlots<AlternateRealityRecord>(folder, kAlternateFileName, PlayerByTeamRecordNumber(slot, 1));
}

// The result is exactly three characters: "GB" becomes "GB " and "DALL" becomes "DAL".
std::string TeamImportPaddedAbbreviation(std::string_view abbreviation) {
  std::string out(abbreviation.substr(0, 3));
  out.resize(3, ' ');
  return out;
}

}  // namespace

// The range is tested before the league is asked about the slot, so SlotHoldsTeam is only given
// numbers from 1 to kTeamSlotCount.
bool CheckImportTeamSlot(const League& league, int slot, Prompt& prompt) {
  if (slot < 1 || slot > kTeamSlotCount) {
    prompt.Inform("You must select a location for an imported team!", kTeamImportImportTitle);
    return false;
  }
  if (SlotHoldsTeam(league, slot)) {
    prompt.Inform("There is already a team here!", kTeamImportImportTitle);
    return false;
  }
  return true;
}

std::optional<std::vector<BrowsedTeam>> ImportTeamChoices(const fs::path& folder, Prompt& prompt) {
  auto teams = ReadSeasonTeams(folder, prompt);
  // The sort is stable, so entries with the same team number keep the order they were read in. A
  // nullopt from the reader is passed on as it is.
  if (teams)
    std::stable_sort(teams->begin(), teams->end(),
                     [](const BrowsedTeam& a, const BrowsedTeam& b) { return a.teamNumber < b.teamNumber; });
  return teams;
}

bool ImportTeam(const fs::path& sourceFolder, const BrowsedTeam& source, TeamSlotContext& context, int targetSlot) {
  if (!CheckImportTeamSlot(context.league, targetSlot, context.prompt)) return false;
  const int sourceSlot = source.teamNumber;
  const std::string city(TrimRightBlanks(std::string_view(source.city)));
  // A source slot out of range or a blank city ends the import without a message. A blank city
  // could not be taken over, as it would leave the target without a name.
  if (sourceSlot < 1 || sourceSlot > kTeamSlotCount || TrimBlanks(city).empty()) return false;

  // Everything is read and checked before anything is staged.
  ImportedTeam team;
  team.roster = ReadSeasonRoster(sourceFolder, sourceSlot, context.prompt);
  if (!team.roster) return false;
  try {
    ReadTeamRecords(sourceFolder, sourceSlot, team);
  } catch (const FileError& e) {
    context.prompt.Inform("The team could not be read. Nothing was changed.\n" + std::string(e.what()),
                          kTeamImportImportTitle);
    return false;
  }

  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    PlayerRecord& player = team.roster->players[p].player;
    // Player records carry their team's number, which differs between the leagues. Going from slot
    // 5 to slot 12, a player marked 5 becomes 12, and one with another number becomes kNoTeam, so
    // he is not tied to an unrelated team here.
    player.teamNumber = player.teamNumber == sourceSlot ? static_cast<std::uint8_t>(targetSlot) : kNoTeam;
  }
  TeamRecord record = team.roster->team;
  // The format is set to match the roster as it is written below, whatever the source season's
  // record said.
  record.rosterFormat = kSevenRecordRosterFormat;
  team.plan.PlanTeamNumber = static_cast<std::uint8_t>(targetSlot);

  try {
    // The writes are gathered in one session and take effect together at Commit, so an error on
    // the way leaves the league without half a team.
    FolderSession folder(context.program.setup.LeagueFolder);
    // The roster goes before the record that says how it is laid out.
    WriteRoster(folder, targetSlot, team.roster->players);
    for (int p = 1; p <= kMaxPlayerSlot; ++p) {
      WritePlayerGameData(folder, targetSlot, p, team.gameData[p]);
      WriteNickname(folder, targetSlot, p, team.nicknames[p]);
      WriteAlternateReality(folder, targetSlot, p, team.alternates[p]);
    }
    WriteScoutingLog(folder, ScoutingSide::kOffense, targetSlot, team.scoutOffense);
    WriteScoutingLog(folder, ScoutingSide::kDefense, targetSlot, team.scoutDefense);
    WriteCoachRecord(folder, targetSlot, team.coach);
    WriteGamePlan(folder, targetSlot, team.plan);
    WriteTeamMiscRecord(folder, targetSlot, team.misc);
    WriteTeamRecord(folder, targetSlot, record);
    StageCity(folder, targetSlot, city);
    folder.Commit();
  } catch (const FileError& e) {
    context.prompt.Inform("The team could not be imported. Nothing was changed.\n" + std::string(e.what()),
                          kTeamImportImportTitle);
    return false;
  }

  // Reached only after a successful commit. The tables get the same city and the same adjusted
  // `record` that went to disk, not the source's original record.
  auto& teams = context.league.teams;
  teams.TeamCities[targetSlot] = city;
  teams.CompareTeams[static_cast<std::size_t>(targetSlot)] = record;
  teams.TeamAbbreviations[targetSlot] = TeamImportPaddedAbbreviation(record.abbreviation);
  context.league.changes.TeamWritten(targetSlot);
  context.program.NewsRebuildPending = true;
  return true;
}

}  // namespace fb

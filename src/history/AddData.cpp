#include "history/AddData.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb {

namespace {

constexpr std::string_view kProgramCaption = "Tolvane";
constexpr int kFirstIncludedYear = 1920;
constexpr int kLastIncludedYear = 2100;
// A team whose players mostly carry its own season is taken as a season
// team: every slot, empty ones too, is stamped with that season.
constexpr int kSeasonStampPlayers = 20;
constexpr int kRealSeasonRecord = 1;
constexpr int kSeasonByteOffset = kRealSeasonRecord * kPlayerRecordLength + 91;

// What one season folder gives: its player-seasons and its team-seasons, in
// the file images they are appended as.
struct FolderSeasons {
  std::vector<std::uint8_t> playerBlocks;
  std::vector<std::uint8_t> teamRecords;
};

// The team load's own test of a slot it does not take as a player.
bool EmptySlot(const PlayerRecord& p) {
  return p.teamNumber == 0 || p.teamNumber == 255 || TrimBlanks(p.shortName).empty() ||
         (TrimBlanks(p.offensePosition).empty() && TrimBlanks(p.defensePosition).empty() &&
          TrimBlanks(p.specialTeamsPosition).empty());
}

// The 75 player-seasons of the team in `side`, with the season stamp. An
// empty slot keeps its player record; its other six records are stored as
// zeros rather than whatever the roster file held behind it.
void AppendTeamPlayers(const PlaySide& side, int team, std::vector<std::uint8_t>& out) {
  int ownSeason = 0;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    if (b.player.teamNumber == team && kSeasonYearByteBase + b.realSeason.seasonYearByte == side.team.seasonYear)
      ++ownSeason;
  }
  const bool stamp = ownSeason >= kSeasonStampPlayers;
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    const PlayerBlock& b = side.players[p];
    auto image = PlayerSeasonImage(b);
    if (EmptySlot(b.player)) std::fill(image.begin() + kPlayerRecordLength, image.end(), std::uint8_t{0});
    if (stamp) image[kSeasonByteOffset] = static_cast<std::uint8_t>(side.team.seasonYear - kSeasonYearByteBase);
    out.insert(out.end(), image.begin(), image.end());
  }
}

struct FolderRead {
  const AddDataChoices& choices;
  const LeagueRulesRecord& rules;
  EncyclopediaWork& work;
  const AddDataProgressFn& progress;
  PlaySide& side;
};

// Reads every team of one season folder once; none when the folder or one of
// its teams cannot be read (the load has said why).
std::optional<FolderSeasons> ReadSeasonFolder(FolderRead& read, int index) {
  const std::string& name = read.choices.folders[static_cast<std::size_t>(index)];
  const auto folder = JoinInside(read.choices.seasonsFolder, name);
  // A folder gone since it was listed is left out, not made anew by the
  // team list's question.
  std::error_code ec;
  if (!folder || !fs::is_directory(*folder, ec)) return std::nullopt;

  auto list = std::make_unique<LeagueTeamList>();
  TeamListLoadOptions options;
  options.teamsOnly = true;
  if (LoadLeagueTeamList(*folder, *list, read.work.prompt, options) != TeamListLoadResult::TeamsOnly)
    return std::nullopt;

  AddDataProgress where{index + 1, static_cast<int>(read.choices.folders.size()), 0, 0};
  for (int t = 1; t <= kTeamSlotCount; ++t)
    if (!TrimBlanks(list->TeamCities[t]).empty()) ++where.teamCount;
  if (read.progress) read.progress(where);

  FolderSeasons seasons;
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (TrimBlanks(list->TeamCities[t]).empty()) continue;
    // The load raises some rules in place; the open league's stay as they are.
    LeagueRulesRecord rules = read.rules;
    ProgramState& program = read.work.program;
    TeamLoadContext load{*folder, rules, list->TeamCities, program.parks, program.eraTables, read.work.prompt};
    if (!LoadTeam(read.side, t, load)) return std::nullopt;
    if (read.choices.addPlayerData) AppendTeamPlayers(read.side, t, seasons.playerBlocks);
    const TeamRecord& team = read.side.team;
    if (read.choices.addTeamData && team.won + team.lost + team.tied > 0) {
      const auto record = EncodeRecord(team);
      seasons.teamRecords.insert(seasons.teamRecords.end(), record.begin(), record.end());
    }
    ++where.team;
    if (read.progress) read.progress(where);
  }
  return seasons;
}

// Player data of every folder goes in as each folder is read; team data of
// every folder follows once all player data is in.
void AddSeasonFolders(FolderRead& read, const EncyclopediaFileSet& files, AddDataResult& result) {
  std::vector<std::vector<std::uint8_t>> teamData;
  const int count = static_cast<int>(read.choices.folders.size());
  for (int i = 0; i < count; ++i) {
    const auto seasons = ReadSeasonFolder(read, i);
    if (!seasons) {
      const std::string& name = read.choices.folders[static_cast<std::size_t>(i)];
      result.foldersLeftOut.push_back(name);
      read.work.prompt.Inform("The season folder " + Cp1252ToUtf8(name) +
                                  " could not be read and was not added; the other folders are added.",
                              "Add Data");
      continue;
    }
    if (!seasons->playerBlocks.empty()) {
      AppendPlayerSeasons(files.player, seasons->playerBlocks);
      result.playerSeasonsAdded += static_cast<int>(seasons->playerBlocks.size() / kPlayerBlockBytes);
    }
    teamData.push_back(seasons->teamRecords);
  }
  for (const auto& records : teamData) {
    if (records.empty()) continue;
    AppendTeamSeasons(files.team, records);
    result.teamSeasonsAdded += static_cast<int>(records.size() / kEncyclopediaTeamRecordLength);
  }
}

}  // namespace

std::vector<std::string> ListSeasonFolders(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kindError;
    if (it->is_directory(kindError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> IncludedYearsList(const EncyclopediaYears& years) {
  std::vector<std::string> entries;
  for (int year = kFirstIncludedYear; year <= kLastIncludedYear; ++year)
    if (years[static_cast<std::size_t>(year - kSeasonYearByteBase)])
      entries.push_back(std::to_string(year) + " (Player)");
  return entries;
}

AddDataResult AddDataToEncyclopedia(const AddDataChoices& choices, const LeagueRulesRecord& rules,
                                    EncyclopediaWork& work, const AddDataProgressFn& progress) {
  AddDataResult result;
  Prompt& prompt = work.prompt;

  if (choices.folders.empty()) {
    prompt.Inform("You must select at least one season folder.", kProgramCaption);
    return result;
  }
  if (!choices.addPlayerData && !choices.addTeamData) {
    prompt.Inform("You must select player data, team data, or both!", "Invalid Choice!");
    return result;
  }
  const auto files = CurrentFilesOrSay(work);
  if (!files) return result;

  const std::string kind = !choices.addTeamData ? "PLAYER" : !choices.addPlayerData ? "TEAM" : "PLAYER and TEAM";
  if (!prompt.AskYesNo("Add " + kind + " data to the encyclopedia " + Cp1252ToUtf8(files->name) + "?",
                       "Confirm Data Addition.")) {
    result.outcome = MaintenanceOutcome::Declined;
    return result;
  }

  try {
    if (choices.deleteCurrentFirst) {
      if (!prompt.AskYesNo("Delete Current Encyclopedia?", "Please Confirm!", PromptKind::Critical)) {
        result.outcome = MaintenanceOutcome::Declined;
        return result;
      }
      EmptyEncyclopedia(*files);
      result.emptied = true;
      SaveProgramSetup(work.program.setup, prompt);
    }

    auto side = std::make_unique<PlaySide>();
    FolderRead read{choices, rules, work, progress, *side};
    AddSeasonFolders(read, *files, result);
  } catch (const FileError& error) {
    prompt.Inform("The encyclopedia file " + error.Path().string() +
                      " could not be written. What was added before stays whole; the adding stopped.\n" + error.what(),
                  "Add Data");
    result.outcome = MaintenanceOutcome::Failed;
  }

  if (result.outcome != MaintenanceOutcome::Failed) {
    prompt.Inform("Encyclopedia Update Complete!", kProgramCaption);
    result.outcome = MaintenanceOutcome::Done;
  }
  try {
    result.seasons = BuildSeasonsIncludedList(files->player);
    result.includedYears = IncludedYearsList(result.seasons->years);
  } catch (const FileError& error) {
    prompt.Inform("The encyclopedia file " + error.Path().string() + " could not be read.\n" + error.what(),
                  "Add Data");
  }
  return result;
}

}  // namespace fb

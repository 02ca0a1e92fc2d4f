// Encyclopedia files from outside, as the seasons list, the searches' scans
// and the two corrections read them: whatever the bytes, every count follows
// from the length, no entry is made up, the seasons list names only years it
// may list, and a correction rewrites only its own field and never changes a
// file's length.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "history/EncyclopediaFiles.h"
#include "history/EncyclopediaMaintenance.h"
#include "history/EncyclopediaNames.h"
#include "platform/Prompt.h"
#include "platform/RecordCodec.h"
#include "store/ProgramState.h"

namespace fb::fuzz::encyclopedia_files {
namespace {

constexpr const char* kName = "encyclopediafiles";
constexpr std::string_view kEncyclopedia = "Fuzz Enc";
constexpr std::string_view kPlayer = "Fuzz,Fred";
constexpr std::string_view kTeam = "FZC";

void CheckAscendingWithin(const std::vector<int>& entries, int count, const char* what) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] < 1 || entries[i] > count || (i > 0 && entries[i] <= entries[i - 1])) Fail(kName, what);
}

void CheckSeasons(const SeasonsIncluded& seasons) {
  if (seasons.count == 0) {
    if (seasons.entries != std::vector<std::string>{"None"}) Fail(kName, "an empty list without \"None\" alone");
    return;
  }
  if (seasons.entries.size() != static_cast<std::size_t>(seasons.count) + 1 ||
      seasons.entries.back() != "Seasons: All " + std::to_string(seasons.count))
    Fail(kName, "the summary entry does not count the years");
  for (int i = 0; i < seasons.count; ++i) {
    const int year = std::stoi(seasons.entries[static_cast<std::size_t>(i)]);
    if (year < 1900 || year > 2100) Fail(kName, "a year the list may not show");
  }
}

// Every byte outside the fields a correction may write is as it was.
void CheckOnlyFields(const Bytes& before, const Bytes& after, int record, int offset, int width) {
  if (after.size() != before.size()) Fail(kName, "a correction changed the file's length");
  for (std::size_t i = 0; i < after.size(); ++i) {
    const int at = static_cast<int>(i % kPlayerBlockBytes) - record * kPlayerRecordLength - offset;
    if ((at < 0 || at >= width) && after[i] != before[i]) Fail(kName, "a correction wrote outside its field");
  }
}

void Run(Input input) {
  Scratch folder;
  static const auto program = std::make_unique<ProgramState>();
  program->DataRootFolder = folder.Path();
  program->setup.ProgramFolder = folder.Path();
  program->setup.record.CurrentEncyclopedia = 1;
  program->setup.record.EncName[0] = std::string(kEncyclopedia);
  const EncyclopediaFileSet files = EncyclopediaFilesNamed(std::string(kEncyclopedia), folder.Path());
  WriteFileBytes(files.player, input);
  WriteFileBytes(files.team, input);

  int visited = 0;
  ForEachPlayerSeason(files.player, [&](int k, std::span<const std::uint8_t> block) {
    if (k != ++visited || block.size() != static_cast<std::size_t>(kPlayerBlockBytes))
      Fail(kName, "a player-season out of order or of the wrong size");
    return true;
  });
  const int players = PlayerSeasonCount(input.size());
  if (visited != players) Fail(kName, "player-seasons not counted by the length");
  if (ReadTeamSeasons(files.team).size() != static_cast<std::size_t>(TeamSeasonCount(input.size())))
    Fail(kName, "team-seasons not counted by the length");
  CheckSeasons(BuildSeasonsIncludedList(files.player));

  CheckAscendingWithin(PlayerSeasonsNamed(files.player, kPlayer), players, "a named season made up");
  CheckAscendingWithin(PlayerSeasonsLettered(files.player, kTeam), PlayerSeasonCountRoundingHalf(input.size()),
                       "a lettered season made up");

  ScriptedPrompt prompt;
  EncyclopediaWork work{*program, prompt};
  const Bytes before = ReadFileBytes(files.player);
  if (RenameEncyclopediaPlayer({"Fred", "Fuzz", "Frederick", "Fuzzington"}, work).outcome != MaintenanceOutcome::Done)
    Fail(kName, "a readable file was not renamed");
  const Bytes renamed = ReadFileBytes(files.player);
  CheckOnlyFields(before, renamed, 0, 10, 20);
  if (ReletterEncyclopediaAbbreviation(kTeam, "QQ", work).outcome != MaintenanceOutcome::Done)
    Fail(kName, "a readable file was not re-lettered");
  CheckOnlyFields(renamed, ReadFileBytes(files.player), 5, 40, 3);
}

// Seasons of one player and his team, one deleted, one of another team, a
// team-season block of whole records, and the same cut inside its last block.
std::vector<Bytes> Seeds(const SeedSource&) {
  Bytes file;
  for (int i = 0; i < 5; ++i) {
    PlayerBlock block;
    block.player.fullName = i == 3 ? "Other,Ollie" : std::string(kPlayer);
    block.player.teamNumber = i == 2 ? 0 : 5;
    block.player.offensePosition = "QB";
    block.realSeason.games = 10;
    block.realSeason.seasonYearByte = static_cast<std::uint8_t>(1960 + 5 * i - kSeasonYearByteBase);
    block.ratings.currentTeam = i == 3 ? "OTH" : std::string(kTeam);
    const auto image = PlayerSeasonImage(block);
    file.insert(file.end(), image.begin(), image.end());
  }
  TeamRecord team;
  team.seasonYear = 1975;
  team.won = 3;
  const auto record = EncodeRecord(team);
  Bytes teams(record.begin(), record.end());
  teams.insert(teams.end(), record.begin(), record.end());
  return {file, Bytes(file.begin(), file.begin() + 1050), Bytes(file.begin(), file.begin() + 1245), teams};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::encyclopedia_files

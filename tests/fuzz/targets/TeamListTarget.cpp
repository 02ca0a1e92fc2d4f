// A season folder's team list from outside: "CITY", "TEAMS" and "DIVISION".
// The list either loads with cities and abbreviations of their widths, or
// the load says what was wrong and writes nothing; the division names, once
// settled, read back as they were written.
//
// The input's first byte picks the file; the rest is its new content.

#include <array>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "store/TeamList.h"

namespace fb::fuzz::team_list {
namespace {

constexpr const char* kName = "teamlist";
constexpr std::array<std::string_view, 3> kFiles = {"CITY", "TEAMS", "DIVISION"};

void CheckList(const LeagueTeamList& list) {
  for (int slot = 1; slot <= kTeamSlotCount; ++slot) {
    if (list.TeamCities[slot].size() > CityRecord::kLength) Fail(kName, "a city wider than its record");
    if (list.TeamAbbreviations[slot].size() != 3) Fail(kName, "an abbreviation not three characters wide");
    if (list.DivisionOfTeam[slot] != TeamSlotDivision(slot)) Fail(kName, "a slot in the wrong division");
  }
}

void Run(Input input) {
  if (input.empty()) return;
  const std::string file(kFiles[input[0] % kFiles.size()]);
  Scratch folder;
  for (const auto name : kFiles) {
    const auto seedFile = SeedLeague().leagueFolder / std::string(name);
    WriteFileBytes(folder.Path() / std::string(name), ReadFileBytes(seedFile));
  }
  WriteFileBytes(folder.Path() / file, input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  ScriptedPrompt prompt;
  static auto list = std::make_unique<LeagueTeamList>();
  TeamListLoadOptions options;
  options.teamsOnly = true;
  const auto result = LoadLeagueTeamList(folder.Path(), *list, prompt, options);
  if (result == TeamListLoadResult::Unreadable || list->CitiesIncomplete) {
    if (prompt.History().empty()) Fail(kName, "a refused " + file + " said nothing");
    if (!(TakeImage(folder.Path()) == before)) Fail(kName, "a refused " + file + " changed the folder");
  } else if (result != TeamListLoadResult::TeamsOnly) {
    Fail(kName, "the load of an existing folder neither read it nor said why");
  }
  if (result == TeamListLoadResult::TeamsOnly) CheckList(*list);

  DivisionNameTable names;
  if (!EnsureDivisionNames(folder.Path(), names)) return;
  DivisionNameTable again;
  if (!EnsureDivisionNames(folder.Path(), again) || !(again == names))
    Fail(kName, "division names changed on being read back");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    Bytes seed{static_cast<std::uint8_t>(k)};
    const Bytes content = ReadFileBytes(source.leagueFolder / std::string(kFiles[k]));
    seed.insert(seed.end(), content.begin(), content.end());
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::team_list

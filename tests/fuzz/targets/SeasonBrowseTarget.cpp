// Another season folder browsed from outside: "CITY", "TEAMS" and a roster.
// Whatever the files hold, the browse lists teams and players of their
// widths or says what was wrong, and the folder stays exactly as it was.
//
// The input's first byte picks the file; the rest is its new content.

#include <array>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "office/PlayerImport.h"
#include "office/PlayerSearch.h"
#include "office/SeasonBrowse.h"
#include "platform/Prompt.h"
#include "store/RosterFile.h"
#include "store/TeamList.h"

namespace fb::fuzz::season_browse {
namespace {

constexpr const char* kName = "seasonbrowse";
// Team 1 of the seed league holds players, so its roster is the one fed.
const std::array<std::string, 3> kFiles = {"CITY", "TEAMS", RosterFileName(1)};

void Run(Input input) {
  if (input.empty()) return;
  const std::string& file = kFiles[input[0] % kFiles.size()];
  Scratch folder;
  for (const auto& name : kFiles) WriteFileBytes(folder.Path() / name, ReadFileBytes(SeedLeague().leagueFolder / name));
  WriteFileBytes(folder.Path() / file, input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  ScriptedPrompt prompt;
  const auto teams = ReadSeasonTeams(folder.Path(), prompt);
  if (!teams && prompt.History().empty()) Fail(kName, "an unreadable team list said nothing");
  if (teams) {
    for (const BrowsedTeam& team : *teams) {
      if (team.teamNumber < 1 || team.teamNumber > kTeamSlotCount) Fail(kName, "a team outside the slots");
      if (team.city.empty() || team.city.size() > CityRecord::kLength) Fail(kName, "a city of the wrong width");
      const auto roster = ReadSeasonRoster(folder.Path(), team.teamNumber, prompt);
      if (!roster) {
        if (prompt.History().empty()) Fail(kName, "a refused roster said nothing");
        continue;
      }
      for (const auto& line : ImportPlayerList(*roster))
        if (line.slot < 1 || line.slot > kMaxPlayerSlot || !PlaysForBrowsedTeam(*roster, line.slot))
          Fail(kName, "a listed player who is not on the team");
      static_cast<void>(ResearchPlayerList(*roster));
    }
  }
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "browsing changed the folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    Bytes seed{static_cast<std::uint8_t>(k)};
    const Bytes content = ReadFileBytes(source.leagueFolder / kFiles[k]);
    seed.insert(seed.end(), content.begin(), content.end());
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::season_browse

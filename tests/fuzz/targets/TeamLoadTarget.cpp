// A team's files from outside: a league folder copied from another user,
// with one of the files a team load reads damaged. The load either succeeds
// or reports the damage, leaves the side as it was and changes no file.
//
// The input's first byte picks the file; the rest is its new content.

#include <array>
#include <memory>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/PlaySide.h"
#include "store/TeamList.h"
#include "team/TeamLoad.h"

namespace fb::fuzz {
namespace {

constexpr const char* kName = "teamload";
constexpr int kTeam = 2;

constexpr std::array<std::string_view, 10> kFiles = {
    "TEAMS",          "TEAMMISC", "FbCoaches",  "FbGameplan",  "FbScoutOffense",
    "FbScoutDefense", "FB3.2",    "FbGameData", "FBNicknames", "CITY"};

// What every load reads besides the folder: built once.
struct Context {
  Context() {
    LoadLeagueEraTable(SeedLeague().programFolder, *era);
    for (int t = 1; t <= 4; ++t) cities[t] = "City " + std::to_string(t);
    parks->ParkCount = 1;
    parks->Park(1) = NeutralPark();
    rules.GamesPerSeason = 16;
  }
  std::unique_ptr<EraTables> era = std::make_unique<EraTables>();
  std::unique_ptr<ParkTable> parks = std::make_unique<ParkTable>();
  TeamCityTable cities{};
  LeagueRulesRecord rules;
};

void Run(Input input) {
  static const Context context;
  if (input.empty()) return;
  const std::string_view file = kFiles[input[0] % kFiles.size()];
  Scratch folder;
  CopyFolder(SeedLeague().leagueFolder, folder.Path());
  WriteFileBytes(folder.Path() / std::string(file), input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  LeagueRulesRecord rules = context.rules;
  ScriptedPrompt prompt;
  TeamLoadContext load{folder.Path(), rules, context.cities, *context.parks, *context.era, prompt};
  // A clear-text password in a damaged coach file is sealed on every load;
  // the bound on an input's time is for the reading, not for the key
  // derivation, whose full cost is deliberate.
  load.passwordIterations = 1000;
  static const auto fresh = std::make_unique<PlaySide>();
  static auto side = std::make_unique<PlaySide>();
  *side = *fresh;
  if (LoadTeam(*side, kTeam, load)) return;
  if (prompt.History().empty()) Fail(kName, "a refused load of " + std::string(file) + " said nothing");
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "a refused load of " + std::string(file) + " changed a file");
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

const Registration kRegistered{{kName, Run, Seeds, 8}};

}  // namespace
}  // namespace fb::fuzz

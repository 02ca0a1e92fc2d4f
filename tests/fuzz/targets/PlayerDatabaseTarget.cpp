// The player database read from a league folder whose pool or roster files
// come from outside. Whatever they hold, every entry is a player of the team
// whose roster holds him, in a slot of the roster, or an unsigned agent of
// the pool; the agents follow the team players; the load writes nothing.
//
// The input's first byte picks the file; the rest is its new content.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "history/PlayerDatabaseLoad.h"
#include "office/FreeAgentPool.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/LeagueRules.h"
#include "store/ParksFile.h"
#include "store/RosterFile.h"
#include "store/TeamList.h"

namespace fb::fuzz::player_database {
namespace {

constexpr const char* kName = "playerdatabase";
constexpr std::array<std::string_view, 3> kFiles = {kAgentsFileName, kAgentProfilesFileName, "FB3.2"};

void Check(const PlayerDatabase& db, std::uintmax_t agentsLength) {
  if (db.FreeAgentCount != DatabaseAgentCount(agentsLength)) Fail(kName, "agents counted from another length");
  if (db.teamPlayerCount > db.DatabasePlayerCount()) Fail(kName, "more team players than entries");
  for (int i = 0; i < db.DatabasePlayerCount(); ++i) {
    const DatabaseEntry& e = db.entries[static_cast<std::size_t>(i)];
    const bool agent = i >= db.teamPlayerCount;
    if (agent != e.FreeAgent()) Fail(kName, "an agent among the team players or the other way round");
    if (agent) {
      if (e.block.player.teamNumber != kInPoolTeamNumber || e.slot < 1 || e.slot > db.FreeAgentCount)
        Fail(kName, "an agent who is not an unsigned agent of the pool");
    } else if (e.teamNumber < 1 || e.teamNumber > kTeamSlotCount || e.block.player.teamNumber != e.teamNumber ||
               e.slot < 1 || e.slot > kMaxPlayerSlot) {
      Fail(kName, "a team player who is not in a slot of his team");
    }
  }
}

void Run(Input input) {
  static const auto era = [] {
    auto tables = std::make_unique<EraTables>();
    LoadLeagueEraTable(SeedLeague().programFolder, *tables);
    return tables;
  }();
  static const auto parks = std::make_unique<ParkTable>();
  if (input.empty()) return;
  const std::string file(kFiles[input[0] % kFiles.size()]);
  Scratch folder;
  CopyFolder(SeedLeague().leagueFolder, folder.Path());
  WriteFileBytes(folder.Path() / file, input.subspan(1));

  ScriptedPrompt prompt;
  auto teams = std::make_unique<LeagueTeamList>();
  TeamListLoadOptions teamsOnly;
  teamsOnly.teamsOnly = true;
  LoadLeagueTeamList(folder.Path(), *teams, prompt, teamsOnly);
  const FolderImage before = TakeImage(folder.Path());

  LeagueRulesRecord rules;
  PlayerDatabaseLoadContext context{folder.Path(), *teams, rules, *parks, *era, prompt, teamsOnly};
  const PlayerDatabaseLoadResult loaded = LoadPlayerDatabase(context);
  if (loaded.upgradeNeeded) Fail(kName, "an upgrade with every team record intact");
  Check(loaded.database, ReadFileBytes(folder.Path() / std::string(kAgentsFileName)).size());
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "loading the database changed the folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  // A roster file is a run of the same player blocks, so a team's roster
  // with its players released stands in for a pool.
  const Bytes roster = ReadFileBytes(source.leagueFolder / "FB3.2");
  Bytes pool = roster;
  for (std::size_t at = 2; at < pool.size(); at += kPlayerBlockBytes)
    if (pool[at] != 0) pool[at] = kInPoolTeamNumber;
  // The roster's profiles stand in for the pool's.
  constexpr std::size_t kProfilesStart = std::size_t{kRosterProfileBase} * kRosterRecordLength;
  const Bytes profiles =
      roster.size() > kProfilesStart ? Bytes(roster.begin() + kProfilesStart, roster.end()) : Bytes{};
  const std::array<const Bytes*, 3> contents = {&pool, &profiles, &roster};
  std::vector<Bytes> seeds;
  for (std::size_t k = 0; k < kFiles.size(); ++k) {
    Bytes seed{static_cast<std::uint8_t>(k)};
    seed.insert(seed.end(), contents[k]->begin(), contents[k]->end());
    seeds.push_back(std::move(seed));
  }
  return seeds;
}

const Registration kRegistered{{kName, Run, Seeds, 4}};

}  // namespace
}  // namespace fb::fuzz::player_database

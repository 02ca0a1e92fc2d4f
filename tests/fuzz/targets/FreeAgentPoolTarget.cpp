// The free-agent pool as a season folder holds it: "AGENTS" and
// "AGENTS-II". Whatever the files hold, the load fills one entry of every
// table per agent the length counts, gives values that are numbers and never
// negative, and writes nothing.
//
// The input's first byte picks the file; the rest is its new content.

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "office/FreeAgentPool.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/RosterFile.h"

namespace fb::fuzz::free_agent_pool {
namespace {

constexpr const char* kName = "freeagentpool";
const std::array<std::string, 2> kFiles = {std::string(kAgentsFileName), std::string(kAgentProfilesFileName)};

const EraTables& Era() {
  static const std::unique_ptr<EraTables> era = [] {
    auto tables = std::make_unique<EraTables>();
    LoadLeagueEraTable(SeedLeague().programFolder, *tables);
    return tables;
  }();
  return *era;
}

// A roster file is a run of the same seven-record player blocks, so a
// team's roster stands in for a pool of 75 agents.
Bytes SeedAgents(const SeedSource& source) { return ReadFileBytes(source.leagueFolder / RosterFileName(1)); }

bool Usable(double value) { return std::isfinite(value) && value >= 0; }

void Run(Input input) {
  if (input.empty()) return;
  Scratch folder;
  WriteFileBytes(folder.Path() / kFiles[0], SeedAgents(SeedLeague()));
  WriteFileBytes(folder.Path() / kFiles[1], {});
  WriteFileBytes(folder.Path() / kFiles[input[0] % kFiles.size()], input.subspan(1));
  const FolderImage before = TakeImage(folder.Path());

  for (const bool college : {false, true}) {
    ScriptedPrompt prompt;
    FreeAgentPoolTables pool;
    LoadAgents(folder.Path(), college, Era(), pool, prompt);
    if (!pool.FreeAgentsLoaded) Fail(kName, "a load that left the pool unloaded");
    const auto count = static_cast<std::size_t>(pool.Count());
    if (pool.AgentOffenseValue.size() != count || pool.AgentDefenseValue.size() != count ||
        pool.AgentSpecialValue.size() != count)
      Fail(kName, "value tables of another length than the pool");
    for (std::size_t a = 0; a < count && a < pool.AgentOffenseValue.size(); ++a) {
      if (!Usable(pool.AgentOffenseValue[a]) || !Usable(pool.AgentDefenseValue[a]) ||
          !Usable(pool.AgentSpecialValue[a]))
        Fail(kName, "a draft value that is not a number of at least 0");
    }
  }
  if (!(TakeImage(folder.Path()) == before)) Fail(kName, "loading the pool changed the folder");
}

std::vector<Bytes> Seeds(const SeedSource& source) {
  Bytes agents{0};
  const Bytes content = SeedAgents(source);
  agents.insert(agents.end(), content.begin(), content.end());
  return {agents, Bytes{1}};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::free_agent_pool

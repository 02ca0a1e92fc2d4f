#pragma once
// The league's free-agent pool: AGENTS keeps each agent as the seven records
// of a roster's player block, AGENTS-II his profile. Agent a owns records
// 7a - 6 .. 7a of the one and record a of the other, for the life of the
// files; the draft takes agents out by marking them, never by moving them.
//
// Every writer that adds agents comes through here, so that the two files
// are numbered the same way by all of them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/FolderSession.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/PlayerRecords.h"

namespace fb {

inline constexpr std::string_view kAgentsFileName = "AGENTS";
inline constexpr std::string_view kAgentProfilesFileName = "AGENTS-II";

// The team byte of an agent who is in the pool.
inline constexpr std::uint8_t kInPoolTeamNumber = kNoTeamAlternate;

// The pool in memory (`FreeAgents`, `FreeAgentStats`, ... `FreeAgentProfiles`
// and the three draft values of each agent), agent a at index a - 1.
struct FreeAgentPoolTables {
  std::vector<PlayerBlock> agents;
  std::vector<double> AgentOffenseValue;
  std::vector<double> AgentDefenseValue;
  std::vector<double> AgentSpecialValue;
  // False when the tables must be read again from the files.
  bool FreeAgentsLoaded = false;

  int Count() const { return static_cast<int>(agents.size()); }
};

// Agents in an AGENTS file of `agentsLength` bytes: a trailing part block
// counts from 70 bytes on, as the pool has always been read.
int FreeAgentCount(std::uintmax_t agentsLength);

// A pool file far longer than any league's pool (this many agents) is not a
// pool this program wrote, and reading it would take the memory and the
// time of a whole disk.
inline constexpr std::uintmax_t kMostFreeAgents = 100'000;

// The length of the folder's AGENTS file; throws FileError, naming the file,
// for one longer than kMostFreeAgents agents.
std::uintmax_t AgentsFileLength(FolderSession& folder);

// Stages `block` as the next agent in the pool files of `folder` (changes
// already staged in the session included) and returns his agent number. His
// player record goes in with the in-pool team byte. Throws FileError.
int AppendFreeAgent(FolderSession& folder, const PlayerBlock& block);

// Replaces the tables with the pool files of `leagueFolder`, repaired in
// memory (line blockers' block ratings of at least 3, salaries out of range
// to 0, missing catch ratings of receivers computed), and sets the agents'
// draft values. Marks the tables loaded whatever follows, so that a missing
// or unreadable pool is told once, not at every turn of the draft. `college`
// is the league's type: its rules, not whichever team is loaded, say whether
// the receivers played college seasons.
void LoadAgents(const std::filesystem::path& leagueFolder, bool college, const EraTables& era,
                FreeAgentPoolTables& pool, Prompt& prompt);

// The catch rating 1..13 of an agent the files hold without one, from his
// receptions per game against his season's norm.
int FreeAgentReceiverRating(const PlayerBlock& agent, bool college, const EraTables& era);

// Takes agent `agent` (1..count) out of the pool for good: team number 0 in
// the tables and in his player record on disk. Throws FileError.
void DeleteAgent(FolderSession& folder, FreeAgentPoolTables& pool, int agent);

// After asking, takes out every agent whose name (in any case) and age match
// another's with more real-season games, and tells when done. Returns false
// when the user says no or the files cannot be written (told through
// `prompt`; the files are then as they were). The caller rebuilds the board.
bool DeletePartialRoutine(const std::filesystem::path& leagueFolder, FreeAgentPoolTables& pool, Prompt& prompt);

}  // namespace fb

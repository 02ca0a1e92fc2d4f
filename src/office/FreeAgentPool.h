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

// Stages `block` as the next agent in the pool files of `folder` (changes
// already staged in the session included) and returns his agent number. His
// player record goes in with the in-pool team byte. Throws FileError.
int AppendFreeAgent(FolderSession& folder, const PlayerBlock& block);

}  // namespace fb

#pragma once
// The player database: every player of the open league's teams, by team and
// roster slot, then the unsigned free agents of the pool, read as stored
// (none of the team load's corrections). Its window and reports work on
// these tables only; nothing is written back to the league by the view.

#include <string>
#include <vector>

#include "store/PlayerRecords.h"

namespace fb {

// `DatabaseTeamNumbers` of a free agent, and his `DatabaseTeamAbbreviations`.
inline constexpr int kDatabaseFreeAgentTeam = 999;
inline constexpr std::string_view kDatabaseFreeAgentAbbreviation = " * ";

// One entry of the tables, all indexed together.
struct DatabaseEntry {
  // `DatabasePlayers`, `DatabaseStats` sets 1 and 2, `DatabaseLineStats`,
  // `DatabasePlayKindStats`, `DatabaseRatings`, `DatabaseDepth` and
  // `DatabaseAgentProfiles`.
  PlayerBlock block;
  std::string teamAbbreviation;  // `DatabaseTeamAbbreviations`
  int teamNumber = 0;            // `DatabaseTeamNumbers`: 1..192, or kDatabaseFreeAgentTeam
  // Where the player is found again: his roster slot 1..75 on team
  // `teamNumber`, or his agent number in the pool for a free agent.
  int slot = 0;

  bool FreeAgent() const { return teamNumber == kDatabaseFreeAgentTeam; }
  // Set 1 real season, 2 replay season; any other value reads set 1.
  const PlayerStatLine& Stats(int statsKind) const { return statsKind == 2 ? block.replaySeason : block.realSeason; }
  // 1850 plus the real-season line's year byte, whatever set is shown.
  int SeasonYear() const { return kSeasonYearByteBase + block.realSeason.seasonYearByte; }
};

struct PlayerDatabase {
  // Database index i is entries[i - 1]; `DatabasePlayerCount` is the size.
  std::vector<DatabaseEntry> entries;
  int teamPlayerCount = 0;  // the index of the last team player
  int FreeAgentCount = 0;   // agent blocks in `AGENTS`, signed or not

  int DatabasePlayerCount() const { return static_cast<int>(entries.size()); }
};

}  // namespace fb

#pragma once
// The roster projection: the coming season's folder gets, for every team,
// the roster of its roster text file, and every player on it statistics and
// ratings projected from his own three previous seasons (weighted 0.52,
// 0.33 and 0.15 from the last back), or defaults by position for a player
// found in none of them.
//
// Every roster text file is read and checked first; the projection folder
// then takes every team and its city list in one commit.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/LeagueTools.h"
#include "store/EraTable.h"
#include "tools/ImportFields.h"

namespace fb {

inline constexpr int kProjectionTeamSlots = 80;
inline constexpr int kRosterTextMostPlayers = 100;
inline constexpr int kRosterTextFewestPlayers = 10;

struct RosterTextPlayer {
  int uniform = 0;
  std::string last, first;
  std::string code;  // the position code kept
  int age = 0, heightFeet = 0, heightInches = 0, weight = 0;
  std::string college;
};

struct RosterText {
  std::vector<RosterTextPlayer> players;
  std::optional<ImportFault> fault;
};

// A roster text file: 11 lines a player (uniform number, "last, first",
// position, -, age, height, weight, college, -, -, -); an empty first line
// passes over itself and the line after it. More than 100 players, or a
// number that is not one, refuses the file.
RosterText CheckRosterText(std::string_view text, std::string_view fileName);

// The position code the projection keeps for a code of the roster file.
std::string KeptPositionCode(std::string_view code);

// One player of the previous seasons: his records as his team held them.
struct ProjectionPoolEntry {
  PlayerRecord player;
  PlayerStatLine season;
  PlayerRatingsRecord ratings;
};

// Builds slot `block` for the roster player from his pool entries (matched
// by name) or from the defaults. `team` is his team number.
void ProjectPlayer(const RosterTextPlayer& from, const std::vector<ProjectionPoolEntry>& pool, int team,
                   const EraTables& era, PlayerBlock& block);

// "Import NFL Rosters for quick projection", after asking "Create
// Projection?". Told by messages; returns true when the projection was
// written.
bool CreateRosterProjection(LeagueToolsContext& tools);

}  // namespace fb

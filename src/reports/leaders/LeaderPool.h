#pragma once
// The league leader pool: every player of the teams in scope with one
// statistics line, read once per change of scope or kind, and filed into the
// fourteen category lists that the leader lists sort in place. The order a
// list is left in is the starting order of the next sort of the same list,
// so it decides the order of ties: the pool is state, not a cache.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/OneBased.h"
#include "store/PlayerRecords.h"
#include "store/TeamList.h"

namespace fb {

// Tab order of the leaders window; the index is `LeaderTab`.
enum class LeaderCategory {
  Rushing,
  Receiving,
  Passing,
  Interceptions,
  Sacks,
  Tackles,
  KickReturns,
  PuntReturns,
  Kicking,
  Punting,
  Fumbles,
  Scoring,
  Penalties,
  Blocking,
  Count
};
inline constexpr int kLeaderCategoryCount = static_cast<int>(LeaderCategory::Count);

// `StatsKind`.
enum class LeaderStatsKind { Real = 1, Replay = 2 };

// Conference choices 3..20 are the divisions 1..18.
inline constexpr int kLeaderConferenceChoices = 21;

struct LeaderEntry {
  // The team-number byte holds the slot the player was read from.
  PlayerRecord player;
  PlayerStatLine stats;
  // Replay only; all zero for the real season.
  PlayerLineStats line;
  PlayerDepthRecord depth;
  // Short name (10), one blank, the team's abbreviation (3).
  std::string label;
  // The roster block the entry was read from, 1..75: the box scores keep
  // a player's lines by it.
  int rosterSlot = 0;

  int TeamSlot() const { return player.teamNumber; }
};

struct LeaderPool {
  LeaderStatsKind kind = LeaderStatsKind::Real;
  OneBased<bool, kDivisionCount> ChosenDivisions{};
  OneBased<bool, kTeamSlotCount> ChosenTeams{};
  // Every slot with a city, in scope or not.
  OneBased<std::string, kTeamSlotCount> TeamAbbreviations{};
  OneBased<std::int32_t, kTeamSlotCount> TeamGamesPlayed{};
  OneBased<std::int32_t, kTeamSlotCount> TeamForeColors{};
  OneBased<std::int32_t, kTeamSlotCount> TeamBackColors{};
  // "-----" and every team's abbreviation, trimmed.
  std::vector<std::string> HighlightList;

  std::vector<LeaderEntry> entries;
  // Indexes into `entries`, in pool order until a list sorts them.
  std::array<std::vector<int>, kLeaderCategoryCount> lists;

  std::vector<int>& List(LeaderCategory c) { return lists[static_cast<std::size_t>(c)]; }
  const std::vector<int>& List(LeaderCategory c) const { return lists[static_cast<std::size_t>(c)]; }
  int TeamGames(const LeaderEntry& e) const { return TeamGamesPlayed[e.TeamSlot()]; }
  void Clear();
};

// The divisions a conference choice covers (0 all, 1 and 2 the
// conferences, 3..20 one division).
OneBased<bool, kDivisionCount> LeaderScopeDivisions(int conferenceChoice);

// Team games of the real season by its year: the schedules grew from 12
// games to 14 in 1960 and to 16 in 1976.
int RealSeasonTeamGames(int seasonYear);

// `LoadLeaders`: fills `pool` from the season folder. Only blocks 1..75 of a
// roster are read, never its profiles; files are only read, and a missing
// "TEAMS", "TEAMMISC" or roster reads as empty. Throws FileError when a file
// there cannot be read.
void LoadLeaders(const std::filesystem::path& seasonFolder, const TeamCityTable& cities, LeaderStatsKind kind,
                 int conferenceChoice, LeaderPool& pool);

// Kickoffs the entry kicked for touchbacks this season (replay only).
inline int KickingTouchbacks(const LeaderEntry& e) { return e.depth.kickoffFigure[0]; }

// Whether an entry belongs in a category's list (the rules of the pool load).
bool InLeaderCategory(LeaderCategory c, const LeaderEntry& e);

}  // namespace fb

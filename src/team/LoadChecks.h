#pragma once
// Repairs a team load runs on what it has just read, before anything else
// uses it: files written by several program generations, editors and import
// tools hold impossible values. Everything here changes memory only; the
// repairs reach the disk with the next save of the team.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/FolderSession.h"
#include "platform/OneBased.h"
#include "platform/Prompt.h"
#include "store/LeagueRules.h"
#include "store/PlaySide.h"
#include "store/PlayerGameRecord.h"
#include "store/TeamRecords.h"

namespace fb {

// A team's season record wider than this is taken for damage, unless the
// league's rules schedule more games than that.
constexpr int kPlausibleSeasonGames = 25;

// Checks the team record and its team-misc record together: record splits,
// contact block, abbreviation (from `slotCity`, the city of the team's
// league slot), level code and flag bytes; leaves kValidatedMark at 999.
void ValidateTeamRecord(TeamRecord& team, TeamMiscRecord& misc, std::string_view slotCity);

// Clears the current-game element of the team-misc counters; the replay
// season's elements stay.
void ResetTeamMiscCounters(TeamMiscRecord& misc);

// Repairs one player's depth values, season year (from `teamSeasonYear`),
// impossible statistics of both stored lines, and games (from the side's
// `seasonGames`).
void ValidatePlayerRecords(PlayerBlock& block, int teamSeasonYear, int seasonGames);

// A won-lost-tied record that adds up to more games than a season can hold
// is cleared, and a team without a game has no power figure. The bound is
// the larger of kPlausibleSeasonGames and the league's `GamesPerSeason`, so
// that a league playing long seasons keeps its standings.
void ClearImpossibleSeasonRecord(TeamRecord& team, const LeagueRulesRecord& rules);

// File "STAT2000" of the season folder: the per-player breakdown tables of a
// team still in the old roster format, 30 records a team.
inline constexpr std::string_view kStat2000FileName = "STAT2000";
inline constexpr int kStat2000RecordsPerTeam = 30;

// The replay-season breakdowns of one side by slot (`PlayerGameRecords` of
// kind 2).
using ReplayGameRecords = OneBased<PlayerGameRecord, kMaxPlayerSlot>;

// True when every entry of the fourteen tables is within what a season can
// hold.
bool HasPlausibleTables(const PlayerGameRecord& record);

// Reads the team's "STAT2000" records from `leagueFolder` into `records`
// and copies their tables into the replay-season line and play-kind figures
// of every slot of `side`. Slots without an accepted record get empty
// tables, never those of a team loaded before. A file that cannot be read is
// reported through `prompt` and then counts as empty.
void LoadTeamStat2000(FolderSession& leagueFolder, int teamNumber, PlaySide& side, ReplayGameRecords& records,
                      Prompt& prompt);

}  // namespace fb

#pragma once
// The per-player and game-plan stages of a team load, each run by LoadTeam
// at its own step. Internal to the load and the save.

#include <optional>
#include <string>
#include <string_view>

#include "coach/GamePlanLoad.h"
#include "roster/RatingsConversion.h"
#include "team/TeamLoad.h"

namespace fb {

// One load in progress.
struct TeamLoadRun {
  // Not an aggregate: brace-initialising one zeroed the whole run, the
  // 14 KB of room for a plan written at once among it, at every load.
  TeamLoadRun(PlaySide& s, TeamLoadContext& c, FolderSession& f, int t) : side(s), context(c), folder(f), team(t) {}

  PlaySide& side;
  TeamLoadContext& context;
  FolderSession& folder;
  int team = 0;
  // Carries `TeamPassAttempts`, which drifts upward while the ratings are
  // checked.
  RatingsConversionState ratings;
  PlanLoadLog planLog;
  // The plan as last written at once, when the write is handed on.
  std::optional<TeamGamePlan> planWritten;

  TeamLoadState& state() { return side.load; }
  PlayerBlock& Block(int slot) { return side.players[slot]; }
  bool OfTeam(int slot) { return Block(slot).player.teamNumber == team; }
  bool LeagueGameInProgress() const { return context.gameInProgress && context.gameType == GameTypeCode::League; }
  bool College() const { return side.team.levelCode == "C"; }
  int Season() const { return side.team.seasonYear; }
};

std::string UpperCase(std::string_view s);

// Player records (reading and repairs, then names, pictures and profiles).
void SetSideSeasonValues(TeamLoadRun& run);
void RepairPlayerSlot(TeamLoadRun& run, int slot);
void CompletePlayerNamesAndProfiles(TeamLoadRun& run);
// Whether a stored photo name, trimmed, stands as it is: a safe bare file
// name (IsSafeBareName) with no quote in it.
bool PhotoNameStands(std::string_view name);
// Breakaway and short-yardage ratings from the real season's running.
int DeriveBreakawayRating(const PlayerBlock& block);
int DeriveShortYardageRating(const PlayerBlock& block);

// Ratings and game-time values.
void CheckAgesAndPasserBases(TeamLoadRun& run);
void SetRestFlagsAndSeasonRepairs(TeamLoadRun& run);
void CheckPlayerRatings(TeamLoadRun& run);
void FinishPlayerRatings(TeamLoadRun& run);
void CountGamesOwed(TeamLoadRun& run);
void DeriveWorkloadDurability(TeamLoadRun& run);
void ClearGameCounters(TeamLoadRun& run);
void ClearOversizedDepthValues(TeamLoadRun& run);
void MarkKickBlockers(TeamLoadRun& run);
void RewriteCommaBlankNames(TeamLoadRun& run);

// Game plan and lineups.
PlanLoadServices MakePlanLoadServices(TeamLoadRun& run);
void BenchTiredPassers(TeamLoadRun& run);
// The side's lineups and special-teams jobs copied into a player's records
// (into every player of the team). A player who no longer holds a job loses
// its mark, so that a later load cannot hand it back to him.
void FoldLineupsAndRoles(PlaySide& side, int slot);
void CopyLineupsIntoPlayers(PlaySide& side);

}  // namespace fb

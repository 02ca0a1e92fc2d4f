#include "net/ClientGameDerivations.h"

#include <algorithm>
#include <cmath>

#include "coach/DefaultPlans.h"
#include "store/FormationLineups.h"
#include "store/SeasonFactors.h"
#include "team/PlayerNames.h"

namespace fb {
namespace {

constexpr int kDerivedLeastGames = 6;

bool DerivedOfTeam(const PlaySide& side, int slot) {
  const int team = side.players[slot].player.teamNumber;
  return team != 0 && team == side.teamNumber;
}

// Two players of one team who share a last name are told apart by the first
// letter of the first name: "Carver,T".
void DeriveShortNames(PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) SplitPlayerName(side, slot);
  for (int a = 1; a <= kMaxPlayerSlot; ++a) {
    if (!DerivedOfTeam(side, a)) continue;
    for (int b = 1; b <= kMaxPlayerSlot; ++b) {
      if (b == a || !DerivedOfTeam(side, b) || side.lastNames[a] != side.lastNames[b]) continue;
      side.shortNames[a] = side.lastNames[a] + "," + side.firstNames[a].substr(0, 1);
      break;
    }
  }
}

}  // namespace

int ClientSeasonGames(int seasonYear) {
  if (seasonYear >= 1940 && seasonYear <= 1961) return 12;
  if (seasonYear >= 1962 && seasonYear <= 1977) return 14;
  return 16;
}

int ClientEstimatedGames(const PlayerBlock& block, int seasonGames) {
  const int durability = std::clamp(static_cast<int>(block.depth.durabilityRating), 0, 10);
  int games = static_cast<int>(std::lround(durability / 10.0 * seasonGames));
  if (block.realSeason.games != 0) games = block.realSeason.games;
  return std::max(games, kDerivedLeastGames);
}

void DeriveClientGame(Game& game, int remoteSide, const EraTables& era) {
  game.ChangedFromOutside();
  for (int k = 1; k <= 2; ++k) {
    PlaySide& side = game.Side(k);
    side.teamNumber = game.SideTeamNumber[k];
    const int seasonGames = ClientSeasonGames(side.team.seasonYear);
    side.load.SeasonGames = seasonGames;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
      LoadFormationSlots(side, slot);
      if (!DerivedOfTeam(side, slot)) continue;
      PlayerBlock& block = side.players[slot];
      const int games = ClientEstimatedGames(block, seasonGames);
      if (block.realSeason.games == 0) block.realSeason.games = static_cast<std::uint8_t>(std::min(games, 255));
    }
    // The lineups follow the players' assignments, as the host's load builds
    // them; the jobs are the host's.
    const SpecialTeamsRoles jobs = side.roles;
    LineupBuildContext context;
    context.gameInProgress = true;
    BuildGameLineups(side, context);
    side.roles = jobs;
    DeriveShortNames(side);
    ComputePlayerLossFactors(side, era);
  }
  if (remoteSide == 1 || remoteSide == 2) SetDefaultQuickDefenses(game.Side(remoteSide).plan);
  // The host's game start weighs each side's run share; the client's never
  // runs, and its computer calls (the "CPU" button) multiply their run share
  // by this factor, so a factor left at 0 would have them pass on every down.
  game.prepared.RunShareFactor.fill(1.0);
}

}  // namespace fb

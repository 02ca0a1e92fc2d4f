// The lineup work that game-plan upgrades start during a team load, and the
// quarterbacks a computer coach keeps out of a league game.

#include "roster/DepthChart.h"
#include "roster/LineupAutofill.h"
#include "store/FormationLineups.h"
#include "team/FieldPictures.h"
#include "team/TeamLoadStages.h"

namespace fb {

namespace {

constexpr int kNeutralSituation = 3;

// Depth charts and a fresh set of lineups, filled as outside a game.
void RebuildLineups(TeamLoadRun& run, PlaySide& side) {
  ComputerDepth(side, run.context.era);
  EraseLineups(side);
  LineupFillSituation situation;
  situation.gameInProgress = false;
  situation.usageSituationNow = kNeutralSituation;
  situation.bulkTeamUpdate = run.context.lineupBuildSuspended;
  situation.computerCoached = run.context.computerCoached;
  AutofillLineups(side, situation);
  // Has to come last: it turns the side's finished lineups and roles into the marks on each
  // player.
  CopyLineupsIntoPlayers(side);
}

// Player slots count from 1, so a role left at 0 marks nobody.
std::uint8_t Holds(std::uint8_t roleSlot, int slot) { return roleSlot == slot ? 1 : 0; }

}  // namespace

void FoldLineupsAndRoles(PlaySide& side, int slot) {
  const SpecialTeamsRoles& roles = side.roles;
  PlayerBlock& b = side.players[slot];
  FoldFormationSlots(side, slot);
  PlayerRecord& p = b.player;
  // Cleared first, so a player who lost the job loses the number. If he holds several returner
  // places, the last one counts: places 1 and 2 give 2.
  p.kickReturnerNumber = 0;
  for (int k = 1; k <= kKickReturnerCount; ++k) {
    if (roles.kickReturners[k] == slot) p.kickReturnerNumber = static_cast<std::uint8_t>(k);
  }
  p.longSnapper = Holds(roles.longSnapper, slot);
  p.holder = Holds(roles.holder, slot);
  p.puntReturner = Holds(roles.returner, slot);
  b.depth.secondPuntReturner = Holds(roles.secondReturner, slot);
  p.punter = Holds(roles.punter, slot);
  p.kicker = Holds(roles.kicker, slot);
  p.kickoffKicker = Holds(roles.kickoffKicker, slot);
}

void CopyLineupsIntoPlayers(PlaySide& side) {
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) {
    if (side.players[slot].player.teamNumber == side.teamNumber) FoldLineupsAndRoles(side, slot);
  }
}

// The callbacks keep a reference to `run`, so the returned services must not be used after it is
// gone.
PlanLoadServices MakePlanLoadServices(TeamLoadRun& run) {
  PlanLoadServices services;
  services.buildLineups = [&run](PlaySide& side) { RebuildLineups(run, side); };
  services.rebuildNeutralLineups = [&run](PlaySide& side) { RebuildLineups(run, side); };
  services.assignFieldPictures = [&run](PlaySide& side) {
    bool genericLogoPending = false;
    AssignFieldPictures(side, run.context.parks, genericLogoPending);
  };
  // Ignores the side it is handed and works on the run's own slots.
  services.deriveWorkloadDurability = [&run](PlaySide&) { DeriveWorkloadDurability(run); };
  return services;
}

void BenchTiredPassers(TeamLoadRun& run) {
  const TeamLoadContext& c = run.context;
  // Applies only to a computer coach in a game that is under way and is not an exhibition.
  if (!c.gameInProgress || c.gameType == GameTypeCode::Exhibition || !c.computerCoached) return;
  PlaySide& side = run.side;
  for (int f = 1; f <= kOffenseFormationCount; ++f) {
    // A reference into the lineup: the player's formation slot must be cleared through it before
    // the entry itself is set to 0, or the index would be lost.
    std::uint8_t& passer = side.offenseLineups[f][kQuarterbackSlot];
    if (passer == 0) continue;
    if (side.passingUsageLevel[passer] == 0 && side.load.MustRestFlag[passer] != 1) continue;
    side.offenseFormationSlots[f][passer] = 0;
    passer = 0;
  }
}

}  // namespace fb

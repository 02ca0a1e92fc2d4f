/*
 * Runs a whole automatic fill in a fixed order: clear the usage state outside a game, fill
 * offence, defence and special teams, then rate the formations. The ratings come last because they
 * are taken from the side after its places have been filled. Erasing is a separate step that must
 * come before a fresh fill, since the fills keep whatever is not empty.
 */
#include "roster/LineupAutofill.h"

#include "roster/EffectiveRatings.h"
#include "roster/LineupFillShared.h"

namespace fb {

void EraseLineups(PlaySide& side) {
  for (int p = 1; p <= kMaxPlayerSlot; ++p) {
    for (int f = 1; f <= kOffenseFormationCount; ++f) side.offenseFormationSlots[f][p] = 0;
    for (int f = 1; f <= kDefenseFormationCount; ++f) side.defenseFormationSlots[f][p] = 0;
    auto& block = side.players[p];
    block.ratings.offenseFormationSlots = {};
    block.ratings.defenseFormationSlots = {};
    auto& player = block.player;
    player.kicker = 0;
    player.kickoffKicker = 0;
    player.punter = 0;
    player.puntReturner = 0;
    player.kickReturnerNumber = 0;
    player.holder = 0;
    player.longSnapper = 0;
    block.depth.secondPuntReturner = 0;
  }
  // The lineups and roles name the same men as the player marks cleared above, so both are emptied
  // together.
  side.offenseLineups = {};
  side.defenseLineups = {};
  side.roles = {};
}

void AutofillLineups(PlaySide& side, LineupFillSituation situation, const FormationRatingContext& ratings,
                     PlaySide* otherSide, LineupFillPositions* positions) {
  // In a game the caller has set the situation of the coming snap.
  if (!situation.gameInProgress) situation.blowoutMode = false;

  if (!situation.gameInProgress) {
    for (PlaySide* s : {&side, otherSide}) {
      if (s == nullptr) continue;
      s->playsOut = {};
      s->passingUsageLevel = {};
      s->rushingUsageLevel = {};
      s->receivingUsageLevel = {};
    }
  }

  if (!situation.formationRatingsOnly) {
    AutofillOffensiveLineups(side, situation, positions);
    AutofillDefensiveLineups(side, situation, positions);
    AutofillSpecialTeams(side, situation);
  }

  // A copy, so the caller's context stays as given while the situation's two flags replace its
  // own.
  FormationRatingContext context = ratings;
  context.gameInProgress = situation.gameInProgress;
  context.ratings.playerWindowShown = situation.playerWindowShown;
  CalculateFormationRatings(side, context);
}

}  // namespace fb

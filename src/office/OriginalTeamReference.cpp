/*
 * After a Yes, walks the team slots one by one, loading each team, blanking the field in memory
 * and saving before the next load reuses the same side.
 */
#include "office/OriginalTeamReference.h"

#include <memory>

#include "store/PlaySide.h"
#include "team/TeamLoad.h"

namespace fb {

bool DeletePlayerFormOriginalTeamReference(OriginalTeamReferenceContext& context) {
  if (!context.prompt.AskYesNo(kDeleteOriginalTeamQuestion, kDeleteOriginalTeamQuestion, PromptKind::Critical))
    return false;
  auto side = std::make_unique<PlaySide>();
  TeamLoadContext load{context.leagueFolder, context.rules, context.teamCities,
                       context.parks,        context.era,   context.prompt};
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    // A slot whose city is empty holds no team, so no load is tried.
    if (context.teamCities[t].empty()) continue;
    if (!LoadTeam(*side, t, load)) continue;
    for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].ratings.originalTeam = "   ";
    SaveTeam(*side, load);
  }
  context.prompt.Inform(kDeletionCompleteMessage, kDeletionCompleteMessage);
  return true;
}

}  // namespace fb

#include "engine/kicks/SnapHoldRisk.h"

#include <initializer_list>
#include <string_view>

#include "platform/TextTrim.h"
#include "store/PlaySide.h"

namespace fb {

using namespace std::string_view_literals;

namespace {

bool SnapHoldIsOneOf(std::string_view value, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (value == w) return true;
  return false;
}

// A side without a holder or snapper in the job kicks with nobody trained
// there: an empty record carries every risk.
const PlayerRecord& PlayerAt(const PlaySide& side, int slot) {
  static const PlayerRecord kNobody{};
  return slot >= 1 && slot <= kMaxPlayerSlot ? side.players[slot].player : kNobody;
}

}  // namespace

int SnapHoldRisk(const PlaySide& kickingSide) {
  // Teams after 2001 keep specialists: a trained one carries no risk at all,
  // an untrained one a little even before his position counts.
  const bool specialistEra = kickingSide.team.seasonYear > 2001;
  int risk = 0;

  const PlayerRecord& holder = PlayerAt(kickingSide, kickingSide.roles.holder);
  if (!(specialistEra && holder.canHold == 1)) {
    if (specialistEra) risk += 1;
    const std::string_view offense = TrimBlanks(holder.offensePosition);
    const std::string_view special = TrimBlanks(holder.specialTeamsPosition);
    if (offense != "QB"sv && !SnapHoldIsOneOf(special, {"P", "K-P"})) {
      risk += 2;
      if (offense != "WR"sv && !SnapHoldIsOneOf(TrimBlanks(holder.defensePosition), {"CB", "S", "DB"})) risk += 3;
    }
  }

  const PlayerRecord& snapper = PlayerAt(kickingSide, kickingSide.roles.longSnapper);
  if (!(specialistEra && snapper.canLongSnap == 1)) {
    if (specialistEra) risk += 1;
    if (!SnapHoldIsOneOf(TrimBlanks(snapper.offensePosition), {"C", "C-G", "C-T", "OL"})) risk += 3;
    // The two base blocking figures rate his snapping.
    if (snapper.baseBlockingRatings[0] + snapper.baseBlockingRatings[1] < 3) risk += 3;
  }
  return risk;
}

}  // namespace fb

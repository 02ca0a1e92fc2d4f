/*
 * Turns a clicked player line into a team and slot, checking the entry number before it indexes
 * the database and the team afterwards.
 */
#include "mainscreen/NewsLinks.h"

#include "store/TeamList.h"

namespace fb {

std::optional<PlayerCardTarget> PlayerLinkTarget(const NewsTables& tables, int entry) {
  if (entry < 1 || entry > tables.DatabaseCount()) return std::nullopt;
  const NewsEntry& e = tables.entries[static_cast<std::size_t>(entry)];
  const int team = e.player.teamNumber;
  if (team < 1 || team > kTeamSlotCount) return std::nullopt;
  return PlayerCardTarget{team, e.slot};
}

}  // namespace fb

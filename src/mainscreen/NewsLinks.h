#pragma once
// What the news page's links open, decided without a window: the player
// card of a player line (box scores open through reports/boxview/BoxFileReport.h).

#include <optional>

#include "mainscreen/NewsTables.h"

namespace fb {

struct PlayerCardTarget {
  int team = 0;  // his own team, from his record
  int slot = 0;
};

// The card a player line opens: the team of the entry's record and the
// entry's slot; nothing for an index outside the database or a player
// without a team 1..192.
std::optional<PlayerCardTarget> PlayerLinkTarget(const NewsTables& tables, int entry);

}  // namespace fb

#pragma once
// The six pages of the player card, in the order of its tab control:
// "Statistics", "Play Results", "Game Logs", "History", "Usage", "Ratings".

#include <vector>

#include "reports/playercard/ui/PlayerCardTab.h"

namespace fb {

// New pages, children of `parent`, in tab order.
std::vector<PlayerCardTab*> MakePlayerCardTabs(QWidget* parent);

}  // namespace fb

#pragma once
// The player's injuries of the league's history, beside his game logs: the
// lines of "FBInjuryHistory.txt" whose team city and "Last,First" name are
// his. Nothing but the name and the city ties a line to a player, so two
// players of one name on one team share their lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"

namespace fb {

// The rows `items` give the player of `fullName` on the team of `city`:
// each matching item's game and time label, a blank and its status.
std::vector<std::string> InjuryHistoryRows(const std::vector<std::string>& items, std::string_view city,
                                           std::string_view fullName);

// One column "Injury History" as wide as the grid, with a row for each of
// the player's lines. The file is only read: a missing or unreadable file,
// or a player of no team, gives the heading alone.
TextGrid BuildInjuryHistoryGrid(const PlayerCardContext& context, int gridWidthTwips);

}  // namespace fb

#pragma once
// The "Stats" tab: pages of small text grids of the team's player
// statistics ("Offense", "Defense", "Special", "Injuries"), built in memory
// with the roster screen's own line layout.

#include "reports/teamreports/StatGrids.h"
#include "rosterscreen/RosterContext.h"

namespace fb {

// Page `page` (0..3 as `StatPictureList`) of the set `RosterStatsChoice`
// (1 real, 2 replay) for the shown team; any other page is empty. Outside
// a game the "Injuries" page also clears the plays each player must sit out,
// which only a running game keeps.
StatPage BuildStatPage(RosterContext& context, int page);

}  // namespace fb

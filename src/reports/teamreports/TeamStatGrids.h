#pragma once
// The Team Reports window's "Players" tab: the statistics grids of the team
// loaded in a side of the window's own, in the window's line layout (names
// of 12 characters, every grid drawn at least its table's height).

#include "reports/teamreports/StatGrids.h"

namespace fb {

// Page `page` (0..3 as `StatPictureList`: "Offense", "Defense", "Special",
// "Injuries") of the set `set` for the team `teamNumber` of the side; any
// other page is empty. The injury page reads whether a game is being played
// and the league's game fatigue rule; it clears nothing.
StatPage BuildTeamStatGrids(const PlaySide& side, int teamNumber, StatsKindCode set, int page, bool gameInProgress,
                            bool fatigueRule);

}  // namespace fb

#pragma once
// A one-way trade: a player leaves the team held on the roster screen and
// fills an opening of another team, his records and statistics with him.
// Both teams are written together when the trade is made.

#include "office/TeamSlots.h"
#include "store/PlaySide.h"

namespace fb {

// The 75 roster slots of a team as a trade sees them: its own players,
// players who left with statistics (team number 255), and the openings,
// every other slot.
struct RosterOpenings {
  int players = 0;
  int departed = 0;
  int openings = 0;
  // The lowest opening; 0 when there is none.
  int firstOpening = 0;
};

RosterOpenings CountRosterOpenings(const PlaySide& side);

// Trades player `slot` of `source` (the team loaded in team management mode)
// to team `destination`, asking and refusing through the context's prompt.
// Returns true when the player was traded; the source side then holds the
// team as it was written. A failure is told once and leaves the files and
// the source side as they were.
bool TradePlayer(TeamSlotContext& context, PlaySide& source, int slot, int destination);

}  // namespace fb

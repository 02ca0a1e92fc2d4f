#pragma once
// The lineup and depth chart commands of the roster screen: a player put
// into a lineup slot or a special-teams role, a player placed on a depth
// chart, the base formations and the whole-lineup commands. Questions and
// refusals go through the context's prompt.

#include "roster/EffectiveRatings.h"
#include "roster/LineupAutofill.h"
#include "rosterscreen/DepthGrids.h"
#include "rosterscreen/LineupPanel.h"
#include "rosterscreen/RosterContext.h"
#include "store/FormationLineups.h"

namespace fb {

// What the lineup fills, the formation ratings and the lineup build are told
// of the game around the screen's side: the running game in game lineup
// mode, none in team management mode.
LineupFillSituation SideFillSituation(const RosterContext& context);
FormationRatingContext SideRatingContext(const RosterContext& context);
LineupBuildContext SideBuildContext(const RosterContext& context);

// Double-click on lineup item `item` (0-based) for the highlighted player.
// Returns true when a lineup changed.
bool PutPlayerInLineup(RosterContext& context, LineupView& view, int item, int selectedSlot);

// A click on row `row` (1..10) of a depth grid on tab `tab`. Returns true
// when a depth value changed.
bool PlaceOnDepthChart(RosterContext& context, DepthGridKind kind, int tab, int row, int selectedSlot);

// Click on the base lists: item is 0-based. `guard` set: only store.
void ChooseBaseOffense(RosterContext& context, int item, bool guard);
void ChooseBaseDefense(RosterContext& context, int item, bool guard);
void ChooseDefaultTwoBackSet(RosterContext& context, int item);

// "Autofill Lineups", "Erase Lineups": false when the side is not this
// machine's in an internet game.
bool AutofillSideLineups(RosterContext& context);
bool EraseSideLineups(RosterContext& context);
// "Computer Depth" and "Clear Depth", each after its question.
bool ComputerDepthCommand(RosterContext& context);
bool ClearDepthCommand(RosterContext& context);

}  // namespace fb

#pragma once
// The page builders of the Stats tab; the team's lists and totals for the
// set shown and the pieces every fixed-column line is built from are the
// statistics grids' own.

#include "rosterscreen/RosterContext.h"
#include "rosterscreen/StatPages.h"

namespace fb {

using StatPageSource = StatGridSource;

void AddOffenseGrids(const StatPageSource& source, StatPage& page);
void AddDefenseGrids(const StatPageSource& source, StatPage& page);
void AddInjuryGrid(RosterContext& context, StatPage& page);
void AddSpecialTeamGrids(const StatPageSource& source, StatPage& page);

}  // namespace fb

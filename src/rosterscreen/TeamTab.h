#pragma once
// The "Team" tab: the team's schedule and results, and its rank among the
// league's teams in the team statistics.

#include "rosterscreen/RosterContext.h"
#include "rosterscreen/TextGrid.h"

namespace fb {

struct TeamTabGrids {
  TextGrid schedule;  // `ScheduleGrid`
  TextGrid ranks;     // `RankGrid`, 13 rows and 6 columns
};

// Reads the season folder's schedule results (SCORES; a missing file lists
// nothing and is not created) and ranks the team with the league-wide team
// statistic grids.
TeamTabGrids BuildTeamTab(RosterContext& context);

}  // namespace fb

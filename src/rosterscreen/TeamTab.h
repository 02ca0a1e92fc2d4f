#pragma once
// The "Team" tab: the team's schedule and results, and its rank among the
// league's teams in the team statistics.

#include "rosterscreen/RosterContext.h"
#include "platform/TextGrid.h"

namespace fb {

// The widths the two grids are laid out with; the window scales them as it
// scales the rest of the screen, and the column widths of the grids are
// shares of these.
inline constexpr int kScheduleGridDesignWidth = 4560;
inline constexpr int kRankGridDesignWidth = 4875;

struct TeamTabGrids {
  TextGrid schedule;  // `ScheduleGrid`
  TextGrid ranks;     // `RankGrid`, 13 rows and 6 columns
};

// Reads the season folder's schedule results (SCORES; a missing file lists
// nothing and is not created, an unreadable one is reported through the
// prompt and lists nothing) and ranks the team with the league-wide team
// statistic grids, built afresh from the league's team list. The rank
// headings move right on a screen scaled wide enough (`ScreenScaleX`).
TeamTabGrids BuildTeamTab(RosterContext& context);

}  // namespace fb

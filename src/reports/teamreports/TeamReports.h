#pragma once
// The text reports of one team as the Team Reports window, its custom
// report and the league web site write them. Each takes the team loaded in
// a side of the caller's own and returns its lines; none changes the side,
// reads a scratch file or shows anything.

#include <string>
#include <vector>

#include "store/PlaySide.h"

namespace fb {

// The roster by unit: quarterbacks, skill players, linemen, defence and the
// pure special-teams players, with ratings and real-season figures.
std::vector<std::string> RosterReportLines(const PlaySide& side, int teamNumber);

// The players by salary, highest first, and the payroll.
std::vector<std::string> SalaryReportLines(const PlaySide& side, int teamNumber);

// Who stands in each slot of offensive formations 1..12 and defensive
// formations 1..15, three formations side by side.
std::vector<std::string> OffenseDepthReportLines(const PlaySide& side);
std::vector<std::string> DefenseDepthReportLines(const PlaySide& side);

// The replay season's team and opponent totals line by line, with the
// played games (the lines of the game list, `PlayedGameLine`) beside the
// first 26 lines. The period, turnover and fumble corrections the report
// makes are printed, never stored.
std::vector<std::string> TeamStatsReportLines(const PlaySide& side, int gamesPlayed,
                                              const std::vector<std::string>& gameLines);

}  // namespace fb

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

// The replay season by depth of pass and by kind of run: every quarterback,
// every receiver thrown to, every runner.
std::vector<std::string> QuarterbackAnalysisLines(const PlaySide& side, int teamNumber);
std::vector<std::string> ReceivingAnalysisLines(const PlaySide& side, int teamNumber);
std::vector<std::string> RushingAnalysisLines(const PlaySide& side, int teamNumber);
// The real season's runners and receivers with the figures the play
// formulas read, whatever set the window shows.
std::vector<std::string> OffenseAnalysisLines(const PlaySide& side, int teamNumber);
// Blocking and defence of every formation as the depth charts fill them
// now (the lineups are rebuilt on a copy of the side).
std::vector<std::string> FormationAnalysisLines(const PlaySide& side);
// The blockers and the penalised players of the set; the real season has
// no such figures and gives the headings alone.
std::vector<std::string> BlockingReportLines(const PlaySide& side, int teamNumber, StatsKindCode set);
std::vector<std::string> PenaltyReportLines(const PlaySide& side, int teamNumber, StatsKindCode set);

// The replay season's team and opponent totals line by line, with the
// played games (the lines of the game list, `PlayedGameLine`) beside the
// first 26 lines. The period, turnover and fumble corrections the report
// makes are printed, never stored.
std::vector<std::string> TeamStatsReportLines(const PlaySide& side, int gamesPlayed,
                                              const std::vector<std::string>& gameLines);

}  // namespace fb

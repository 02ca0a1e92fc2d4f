#pragma once
// Four league reports that measure each team against its opponents, from
// the played games in "SCORES": the combined winning percentage of every
// opponent faced, the same over the opponents beaten, the wins of each team
// over each other team, and each team's record against the opponents it
// shares with each other team. They leave the report kind empty, so the
// output shows them plainly.
//
// Each reads the current season folder only: a missing "TEAMS" or "SCORES"
// counts as empty. A file that cannot be read is told through `prompt` and
// gives no report.

#include <optional>

#include "reports/output/Report.h"

namespace fb {

// "Opponents Records": one line a team, highest percentage first.
std::optional<Report> BuildOpponentsRecords(const ProgramState& state, const League& league, Prompt& prompt);
// "Strength Of Victory Percentage": the same over the games each team won.
std::optional<Report> BuildStrengthOfVictory(const ProgramState& state, const League& league, Prompt& prompt);
// "Head-To-Head Victories By Opponent": a matrix for every pair of groups.
std::optional<Report> BuildHeadToHead(const ProgramState& state, const League& league, Prompt& prompt);
// "Record In Common Games": a matrix for every pair of groups.
std::optional<Report> BuildCommonGames(const ProgramState& state, const League& league, Prompt& prompt);

// The menu commands: each builds its report and hands it to the output.
void RunOpponentsRecordsReport(ReportContext& context);
void RunStrengthOfVictoryReport(ReportContext& context);
void RunHeadToHeadReport(ReportContext& context);
void RunCommonGamesReport(ReportContext& context);

}  // namespace fb

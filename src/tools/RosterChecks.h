#pragma once
// Checks and listings of the open league's player data, and the bulk fixes:
// players whose data looks wrong, rosters with colleges, the starter list by
// team, long last names, a year on every age, and team slots named by
// number. The listings only read (a team load may upgrade what it reads);
// the fixes save each team whole.

#include <string>
#include <vector>

#include "office/LeagueTools.h"
#include "reports/output/Report.h"

namespace fb {

// Whether the player's data looks wrong for his position: a common surname,
// a build or uniform number that does not fit the position, or a returner
// heavier than returners are.
bool SuspiciousCheck(const PlayerBlock& block, std::string_view lastName);

// The listing line of one player: city, name, positions, age, height,
// weight and college in fixed columns.
std::string PrintSuspiciousGuy(std::string_view city, const PlayerBlock& block);

// "Check for valid College, Height, Weight, Uniform, Age": every suspicious
// player of every team. Kind "DATA".
Report ValidStuffCheck(LeagueToolsContext& tools);

// "Print Rosters With College": every player of every team. Kind "DATA".
Report RostersWithCollege(LeagueToolsContext& tools);

// "STARTER LIST BY TEAM": a page of lines a team, for the printer.
std::vector<std::vector<std::string>> StarterListPages(LeagueToolsContext& tools);
// The page of the team held in `side` (players of other teams included).
std::vector<std::string> StarterListPage(const PlaySide& side);

// "Add One Year To Everyone's Age", all 75 slots of every team.
bool AddOneYearToAge(LeagueToolsContext& tools);

// The " Case @...@:tx$=@...@" lines of the last names longer than 11
// characters; the report keeps the kind shown before.
Report LongNameCaseLines(LeagueToolsContext& tools);

// Team slots 1..85 are named "Team 1" .. "Team 85" and the team list read
// again.
bool NameTeamsByNumber(LeagueToolsContext& tools);

}  // namespace fb

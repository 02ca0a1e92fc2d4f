#pragma once
// The tools that turn a season folder into the folder of a coming season:
// the year advancement, the schedule import, the biography import from the
// roster text files, and the copy of college, height and weight from the
// projection and the previous season into players who have no height.
// Every file is checked whole before anything is written; each team is
// saved as a whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "office/LeagueTools.h"
#include "store/ScheduleFile.h"
#include "tools/ImportFields.h"

namespace fb {

inline constexpr int kAdvancedSeasonYear = 2005;
inline constexpr int kAdvancedTeamCount = 48;

// The year advancement of one slot: a year older, the real season moved by
// the volume and efficiency factors drawn for him. `v` carries from slot to
// slot through one run.
void AdvancePlayerYear(PlayerBlock& block, double& v);

// "Projection Year Advancement" over teams 1..48. A league in which any of
// them is already of 2005 is refused with "These teams are already listed as
// 2005!". Returns true when the teams were advanced.
bool AdvanceProjectionYear(LeagueToolsContext& tools);

struct ProjectionScheduleText {
  std::vector<ScheduleGame> games;
  std::optional<ImportFault> fault;
};

// The schedule file: 14 header fields, then 14 fields a game (week,
// weekday, date, time, first team, "@" or not, second team, 7 more). "@"
// makes the first team the visitor. A city is one of slots 1..80 (the
// highest that matches); a week one of the schedule's weeks.
ProjectionScheduleText CheckProjectionScheduleText(std::string_view text, std::string_view fileName,
                                                   const TeamCityTable& cities);

// Reads the schedule file of the program folder and replaces the league's
// schedule with it in one step; a refused file is told and changes nothing.
bool ImportProjectionSchedule(LeagueToolsContext& tools);

// One player of a roster text file read for the biography import.
struct RosterBioRow {
  std::string last, first;
  int uniform = 0, age = 0, heightFeet = 0, heightInches = 0, weight = 0;
  std::string college;
};

struct RosterBioText {
  std::vector<RosterBioRow> rows;
  std::optional<ImportFault> fault;
};

// A roster text file read as comma-separated fields, 12 a player.
RosterBioText CheckRosterBioText(std::string_view text, std::string_view fileName);

// "Import Projection College, Height, Weight": every roster text file of the
// league's teams is read and checked first; then each team's players lose
// college, height and weight and take them, with uniform number and age,
// from the rows that name them.
bool ImportProjectionBiographies(LeagueToolsContext& tools);

// Players whose height is under 5 feet take college, height and weight from
// the player of the same name in the projection folder, then in the 2016
// folder. Returns the number of players updated, or nullopt when a folder
// could not be read (told).
std::optional<int> UpdatePlayersFromProjection(LeagueToolsContext& tools);

}  // namespace fb

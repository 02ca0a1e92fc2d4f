#pragma once
// Play-calling tendencies from the scouting logs: what an offence and a
// defence called in the logged snaps, as shares, filtered by down, distance,
// field position and formation; for one team or the whole league. The logs
// are only read.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/TeamList.h"
#include "store/TeamRecords.h"

namespace fb {

// One filter set; 0 lets everything pass.
struct ScoutFilter {
  int down = 0;         // 1..4
  int toGo = 0;         // 1..5
  int yardsToGoal = 0;  // 1..3
  int formation = 0;    // 1..13 offence, 1..16 defence
};

enum class ScoutSide { Offense, Defense };

inline constexpr std::array<std::string_view, 5> kScoutDownItems = {"Any", "1st", "2nd", "3rd", "4th"};
inline constexpr std::array<std::string_view, 6> kScoutToGoItems = {"Any",          "0 to 1 yards",  "2 to 4 yards",
                                                                    "5 to 8 yards", "9 to 11 yards", "12+ yards"};
inline constexpr std::array<std::string_view, 4> kScoutYardsToGoalItems = {
    "Any", "To Opponents 30", "Inside Opponents 30", "Inside Opponents 10"};
// "Any", then the side's formation names.
std::vector<std::string> ScoutFormationItems(ScoutSide side);

// The used entries: those before the first empty one (a down of 0 or above 4).
int ScoutUsedCount(const ScoutingLog& log);

// Three columns of text per row; one row "No Matching Plays" when the
// filters keep nothing; no rows when no log holds an entry.
using ScoutGrid = std::vector<std::array<std::string, 3>>;

// The tallies of the logs taken together (one team's, or every team's).
ScoutGrid ScoutTallies(ScoutSide side, const std::vector<const ScoutingLog*>& logs, const ScoutFilter& filter,
                       bool includeBlowouts);

// The filters a game's situation gives: down, to-go class of the yards to
// go, field zone of the ball spot, and the formation on the field.
ScoutFilter ScoutFilterOfSituation(int down, int yardsToGo, int ballSpot, int formation);

// The View/Print text: `title`, an empty line, the filters' texts, an empty
// line, and the grid in columns at 1, 30 and 60.
std::vector<std::string> ScoutReportLines(std::string_view title, ScoutSide side, const ScoutFilter& filter,
                                          const ScoutGrid& grid);

// Every listed team's logs of the league folder (a missing file reads as
// empty logs), by slot 1..192; unlisted slots stay empty.
struct LeagueScoutingLogs {
  std::vector<ScoutingLog> offense = std::vector<ScoutingLog>(kTeamSlotCount + 1);
  std::vector<ScoutingLog> defense = std::vector<ScoutingLog>(kTeamSlotCount + 1);
  std::vector<int> listed;
  std::vector<const ScoutingLog*> Logs(ScoutSide side) const;
};
LeagueScoutingLogs ReadLeagueScoutingLogs(const std::filesystem::path& leagueFolder, const TeamCityTable& cities);

}  // namespace fb

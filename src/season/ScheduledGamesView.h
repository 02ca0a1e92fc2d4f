#pragma once
// What the Scheduled Games window shows, built without a window: the week
// grid, the two standings grids and the 24 leader grids, from a snapshot of
// the season that the game thread can hand to the window thread.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "store/League.h"
#include "store/LeagueLeadersFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr int kLeaderGridCount = 24;
inline constexpr int kLeaderGridPlaces = 5;
inline constexpr int kWeekGridColumns = 10;
inline constexpr int kStandingsColumns = 16;
inline constexpr int kStandingsTabCount = 3;

struct TeamStanding {
  int wins = 0;
  int losses = 0;
  int ties = 0;
};

// The season as one game left it.
struct SeasonSnapshot {
  std::vector<ScheduleGame> games;
  // By team slot 1..192: the city (blank for an empty slot), the record in
  // TEAMS and the home time zone.
  std::vector<std::string> cities;
  std::vector<TeamStanding> records;
  std::vector<int> timeZones;
  DivisionNameTable divisionNames;
  LeagueLeadersRecord leaders;
  int rulesYear = 0;
  bool ticker = false;
};

// Reads the records and time zones of every team from `leagueFolder`, and
// copies the schedule, names, leaders and rules of `league`. A team whose
// files cannot be read counts as 0-0-0 in the eastern zone.
SeasonSnapshot TakeSeasonSnapshot(const std::filesystem::path& leagueFolder, const League& league);
// The records and time zones again, for a snapshot whose teams were read
// before (after a game only the two teams' records change).
void RefreshSnapshotTeams(const std::filesystem::path& leagueFolder, SeasonSnapshot& snapshot,
                          const std::vector<int>& teams);

using GridRow = std::vector<std::string>;

struct WeekGrid {
  std::vector<int> gameIndexes;  // 1-based schedule index of each row
  std::vector<GridRow> rows;     // ten cells a row
};

// The games of `week` in the order a week is played: Wednesday first, each
// day's eastern home games first. Games without a weekday, or with a time
// zone past the Pacific, are normalised in `games` (undated games become
// Sunday games; their home zone becomes eastern).
WeekGrid BuildWeekGrid(std::vector<ScheduleGame>& games, std::vector<int>& timeZones,
                       const std::vector<std::string>& cities, const std::vector<TeamStanding>& records, int week,
                       bool ticker, bool wideScreen);

// The week the window opens on: the first one with an unplayed or marked
// game, else the last week of the schedule (1 when it is empty).
int FirstOpenWeek(const std::vector<ScheduleGame>& games);

// Marking commands of the game list, by item 0..3; `weekRows` are the games
// listed for the week shown.
enum class MarkCommand { SelectWeek, SelectAll, DeselectWeek, DeselectAll };
void ApplyMarkCommand(std::vector<ScheduleGame>& games, const std::vector<int>& weekRows, MarkCommand command);
// "Select All For": every unplayed game of `team`.
void MarkTeamGames(std::vector<ScheduleGame>& games, int team);
// "Favorite Team": `team` is coached by a person in all its games.
void SetHumanCoach(std::vector<ScheduleGame>& games, int team);
// "CPU": every coach the computer.
void SetAllComputerCoaches(std::vector<ScheduleGame>& games);
bool AnyMarked(const std::vector<ScheduleGame>& games);

// The division of a team slot.
int DivisionOfSlot(int slot);
// The ranking key of a record; ties count as half a win from 1972 on.
double StandingKey(const TeamStanding& record, int rulesYear);

struct StandingsGrid {
  std::vector<GridRow> rows;  // 16 cells a row, row 0 the headers
};
// The two standings grids of a tab 0..2.
std::array<StandingsGrid, 2> BuildStandings(const SeasonSnapshot& snapshot, int tab, bool wideHeaders);
extern const std::array<const char*, kStandingsTabCount> kStandingsTabCaptions;

struct LeaderGrid {
  std::string title;
  std::array<std::array<std::string, 3>, kLeaderGridPlaces> places;  // blank where no leader
};
std::array<LeaderGrid, kLeaderGridCount> BuildLeaderGrids(const LeagueLeadersRecord& leaders, bool ticker);

// The grid's messages.
inline constexpr const char* kGamePlayedMessage = "This game has already been played!";
inline constexpr const char* kGameNotPlayedMessage = "This game has not been played!";
inline constexpr const char* kTickerBoxMessage = "Box scores may not be viewed when using the ten minute ticker!";
inline constexpr const char* kNoBoxFileMessage = "Unable to find box score file!";

}  // namespace fb

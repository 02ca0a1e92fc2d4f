#pragma once
// The schedule editor's work on the schedule in memory: the week grid and a
// team's schedule as shown, adding, removing and re-coaching games, weekdays,
// erasing scores, the printed schedule and the exported games. Only saving
// and reloading touch the file, and those are the window's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "office/CsvGrid.h"
#include "platform/Prompt.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

inline constexpr std::string_view kScheduleMenuCaption = "Schedule Menu";
inline constexpr std::string_view kPlayedGamesWarning = "Warning: Games have already been played! Continue?";

// The slots in use, by city in the order of character codes: the team lists
// of the editor and the bracket's seed lists.
std::vector<int> TeamsByCity(const TeamCityTable& cities);

// Shown and counted: unplayed, marked and played games.
bool ScheduleGameListed(const ScheduleGame& game);

// "Sun".."Sat" by weekday code 1..7, empty for 0 and anything else.
std::string WeekdayName(int weekday);
// "Human", "Computer", or empty for any other coach letter.
std::string CoachText(std::string_view coach);
// Flips "H" and "C"; any other letter stays. Returns the new cell text.
std::string FlipCoach(std::string& coach);

struct WeekGridRow {
  int game = 0;  // 1-based schedule index
  std::string day;
  std::string visitor;
  std::string visitorCoach;
  std::string home;
  std::string homeCoach;
  std::string score;
};

// The rows of `week`, Wednesday to Saturday, then games without a day, then
// Sunday to Tuesday. Every game of the table with both teams and no valid
// weekday becomes a Sunday game first; that change stays in the table.
std::vector<WeekGridRow> WeekGridRows(Schedule& schedule, int week, const TeamCityTable& cities, bool tenMinuteTicker);
// " 256 Games".
std::string ScheduleGameCountText(const Schedule& schedule);

struct TeamScheduleRow {
  int week = 0;
  std::string text;  // points, "@" on the road, the opponent, his points
  std::string score;
};
// The games of `team` in weeks 1 to 25.
std::vector<TeamScheduleRow> TeamScheduleRows(const Schedule& schedule, int team, const TeamCityTable& cities);

// "&Add Above Game": asks about a team already playing that week, refuses a
// missing or repeated team, then appends an unplayed game between computer
// coaches. Returns the new game's 1-based index, 0 when none was added.
int AddScheduleGame(Schedule& schedule, int week, int road, int home, const TeamCityTable& cities, Prompt& prompt);

// The favourite team's own side of each of its games becomes human.
void SetFavoriteTeam(Schedule& schedule, int team);
// Both sides of every game coached by `coach` ("H" or "C").
void SetAllCoaches(Schedule& schedule, std::string_view coach);
// Played games become unplayed with a blank score; removed games stay
// removed.
void EraseAllScores(Schedule& schedule);
// Weekday `weekday` for the games of `week`, or of the whole table when
// `week` is 0.
void SetWeekdays(Schedule& schedule, int week, std::uint8_t weekday);

// The printed schedule: the league's name, then every week 1 to 50.
std::vector<std::string> SchedulePrintLines(const Schedule& schedule, const TeamCityTable& cities,
                                            std::string_view leagueName);
// The exported games: week, visitor, home, one row each, no heading row.
CsvGrid ScheduleExportGrid(const Schedule& schedule, const TeamCityTable& cities);

// The schedule command's warning before the editor opens over played games:
// false when the user keeps away.
bool ConfirmScheduleEditing(const Schedule& schedule, Prompt& prompt);

}  // namespace fb

#pragma once
// The league commissioner's maintenance tools on the current league folder:
// resetting the season, the record books and the injuries, removing the
// league's playoff folder, and the batch tasks that visit every team in turn
// (LeagueToolsBatch.h). Each tool asks first; the window only gathers the
// choices.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

namespace fb {

namespace fs = std::filesystem;

struct LeagueToolsContext {
  ProgramState& program;
  League& league;
  Prompt& prompt;
};

// `WeeksList`: "None", "1 weeks" .. "20 weeks", "Delete All Injuries".
inline constexpr int kMostWeeksOff = 20;
inline constexpr int kDeleteAllInjuriesIndex = kMostWeeksOff + 1;
std::vector<std::string> WeeksListItems();

// The weeks of rest of the list entry; clearing every injury is the most a
// byte can count.
int WeeksOffFor(int weeksIndex, bool deleteAllInjuries);

// Visits every team of the league in slot order: loads it, lets `change`
// work on it and saves it. A bulk save leaves the stored formation slots and
// special-teams marks as they stand; a plain one writes the side's lineups
// into them. A team that cannot be loaded or saved is told through the
// prompt and the pass goes on; returns false then.
bool ForEachLeagueTeam(LeagueToolsContext& tools, bool bulkSave, const std::function<void(PlaySide&)>& change);

// The statistics side of the window, as checked.
struct StatisticsResetChoice {
  bool resetStatistics = false;    // RESETCheck
  bool leagueRecords = false;      // RECORDSCheck
  bool allTimeRecords = false;     // AllTimeRecordsCheck
  int weeksIndex = 0;              // WeeksList
  bool deleteAllInjuries = false;  // DeleteAllInjuriesCheck
};

// "Reset League Statistics": asks, then runs the checked resets and the
// weeks off. Saved games and films go only with the statistics, as a saved
// game or film of a season that is gone can no longer be replayed. Returns
// false when the user says no.
bool ResetLeagueStatistics(LeagueToolsContext& tools, const StatisticsResetChoice& choice);

// Empties every record of the book in `recordBookFolder`. False, told through
// the prompt, when the book could not be read or written.
bool ResetRecords(const fs::path& recordBookFolder, Prompt& prompt);

// Rests every player for the weeks of the list entry (all of them for
// "Delete All Injuries"); a player whose rest is over loses his injury. The
// 1955 teams also get the pass-defence floors their season's data lacks.
bool WEEKSOFF(LeagueToolsContext& tools, int weeksIndex, bool deleteAllInjuries);

// Deletes the saved games ("*.HAL*") and films ("*.flm*") of the folder; a
// file that cannot be deleted is skipped. Returns how many went.
int DeleteSavedGamesAndFilms(const fs::path& leagueFolder);

// Where the league's playoff folder is: beside it, its name followed by
// "-Playoffs".
fs::path PlayoffFolderOf(const fs::path& leagueFolder);

// `DeletePlayoffFolderCommand` is offered only in a regular season that has
// made one.
bool CanDeletePlayoffFolder(const LeagueRulesRecord& rules);

// "Delete Playoff Folder For This League": asks, then removes the folder with
// everything in it and forgets it. Only a real folder in the seasons folder
// whose rules mark it a playoff folder is removed; anything else, and a
// removal that fails, is told and leaves the league as it was. A folder that
// is already gone is simply forgotten. Returns true when the league no
// longer has a playoff folder.
bool DeletePlayoffFolder(LeagueToolsContext& tools);

}  // namespace fb

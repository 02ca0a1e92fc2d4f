#pragma once
// The schedule import: a comma-separated file of games, each as a week, the
// visitor's city and the home team's city, replaces the league's whole
// schedule. Every game comes in unplayed with both sides coached by the
// computer. The file is checked item by item before anything is written; a
// file with any fault is refused whole.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "store/ScheduleFile.h"
#include "store/TeamList.h"

namespace fb {

// The schedule file lists: comma-separated and plain text files.
inline constexpr std::string_view kScheduleImportPatterns = "*.csv*;*.txt*";

struct CheckedSchedule {
  std::vector<ScheduleGame> games;
  // Empty when the text is sound; else the message and its caption.
  std::string message;
  std::string caption;
};

// Reads `text`, the content of the file `fileName`, into games. Items are
// taken three at a time whatever lines they stand on; blanks around an item
// are dropped. A week must be a whole number of the schedule's weeks, a city
// must be one of the league's (case and blanks aside; of two teams sharing a
// city the higher slot), and the games must fit the schedule table.
CheckedSchedule CheckScheduleText(std::string_view text, std::string_view fileName, const TeamCityTable& teamCities);

// After asking, replaces the schedule of `leagueFolder` with the games of
// `file` and reloads `schedule` from it. A file that is refused, or a
// schedule that cannot be written, is told and leaves the schedule file and
// `schedule` as they were. Returns true when the games were imported.
bool ImportScheduleFile(const std::filesystem::path& file, const std::filesystem::path& leagueFolder,
                        const TeamCityTable& teamCities, Schedule& schedule, Prompt& prompt);

}  // namespace fb

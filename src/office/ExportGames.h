#pragma once
// Export Games: the games played in a season folder, listed from its results
// file, and one exported game file written for each game the user marks.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/TeamList.h"

namespace fb {

namespace fs = std::filesystem;

// One game of "SCORES" as the visitor's record tells it. Its box score file
// carries its number: the end-of-game saves number a game by its place in
// the results.
struct ExportableGame {
  int number = 0;
  int week = 0;
  int visitor = 0;
  int home = 0;
  int visitorPoints = 0;
  int homePoints = 0;
};

// Every game of "SCORES": floor(size / 80 + 0.5) of them; none when the
// file is missing.
std::vector<ExportableGame> ReadExportableGames(const fs::path& leagueFolder);

// The list line: "* " when marked (two blanks when not), "Week ", the week,
// the visitor's city and points, two blanks, the home city and points.
std::string ExportListLine(const ExportableGame& game, const TeamCityTable& cities, bool marked);

// Writes one exported game file per game number in `marked` (in the order
// given) into `targetFolder`. Nothing marked gives "There are no boxes
// marked for export!". A game whose box score file is missing or damaged is
// told and left out; a file that cannot be written stops the export with
// "Files corrupted, unable to export!". "Export Complete" only when every
// marked game was written; returns true then.
bool ExportGames(const fs::path& leagueFolder, const fs::path& targetFolder, std::span<const int> marked,
                 Prompt& prompt);

}  // namespace fb

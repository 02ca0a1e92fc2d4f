#pragma once
// The box score of a played schedule game or playoff matchup as the report
// window shows it, read from its box file without a window.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/output/Report.h"
#include "store/ScheduleFile.h"

namespace fb {

class Prompt;

// The box lines of a box score file as the report shows them: the stored
// text whole when the summary is marked, else the walk over the box and
// fine-print sections; in the current layout (format mark 2005) with
// 100-character records, in the older one with 80. The lines stop before
// the first one whose first four characters, upper-cased, are "GAME". A
// missing or short file gives what it holds (records past the end read as
// blanks' absence: no lines).
std::vector<std::string> ReadBoxFileLines(const std::filesystem::path& leagueFolder, std::string_view boxFileName,
                                          bool currentLayout);

// The report of a schedule game ("Box" + its box number + ".box", in the
// layout its format mark says) or of a playoff matchup ("BOX" + the box
// score number + ".box", current layout): kind "BOXSCORE", the lines above,
// and the teams' marks and box summary where the file holds them. nullopt,
// told through `prompt`, when the name is not a bare file name or the file
// cannot be read.
std::optional<Report> ScheduleGameBoxReport(const std::filesystem::path& leagueFolder, const ScheduleGame& game,
                                            Prompt& prompt);
std::optional<Report> PlayoffBoxReport(const std::filesystem::path& leagueFolder, int boxNumber, Prompt& prompt);

}  // namespace fb

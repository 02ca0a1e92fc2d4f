#pragma once
// The league standings as a report: one block per division, its clubs in the
// order of the standings ranking, with won-lost-tied, percentage, points,
// averages, the home, division, conference and (when any club has played
// one) internet records, and a clinch mark on a division leader that no
// other club of its division can still catch. In a playoff folder the
// figures are those of the regular season the folder was made from.

#include <filesystem>
#include <optional>
#include <string_view>

#include "reports/output/Report.h"

namespace fb {

namespace fs = std::filesystem;

// The folder a playoff folder's rules name as its regular season, when it is
// a folder inside `seasonsFolder` (a relative name counts from there);
// nullopt for anything else, a blank name included.
std::optional<fs::path> RegularSeasonFolder(std::string_view storedPath, const fs::path& seasonsFolder);

// `BuildStandings`: the report of kind "STANDINGS", built from the files of
// the current season folder, or of its regular season in a playoff folder.
// Reads only; a missing "TEAMS", "SCORES" or "SKED" counts as empty. When
// the regular season cannot be used or a file cannot be read, says so
// through `prompt` and gives no report.
std::optional<Report> BuildStandings(const ProgramState& state, const League& league, Prompt& prompt);

// The "&Standings" command: builds the report and hands it to the output.
void RunStandingsReport(ReportContext& context);

}  // namespace fb

#pragma once
// A box score file as a report: its text, the box summary that travels with
// it, and what the window's header and colour marks show of the two teams
// (names, abbreviations, logos, colours and points by period), taken from
// the file and the league's team list without writing anything.

#include <filesystem>
#include <optional>
#include <string_view>

#include "reports/output/Report.h"

namespace fb {

class Prompt;

// Kind "BOXSCORE". A name that is not a bare file name, or a missing, short
// or damaged file, is told through the prompt and gives no report.
std::optional<Report> LoadBoxScoreReport(const std::filesystem::path& leagueFolder, std::string_view boxFileName,
                                         Prompt& prompt);

}  // namespace fb

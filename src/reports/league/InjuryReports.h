#pragma once
// The two injury reports of the Reports menu: who is hurt now, team by team,
// and the league's injury history as the games wrote it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/PlayerRecords.h"
#include "store/ProgramState.h"

namespace fb {

// How long a player is out, as the injury report shows it: " 1 week(doubtful)"
// and the like for one week by his injury letter, " 3 weeks" for more. A
// count of 100 weeks or more is shown whole.
std::string InjuryTimeOutText(int weeks, std::string_view injuryLetter);

// Every injured player of the listed teams, in slot order, each team loaded
// into a side of the report's own. A team that cannot be loaded is told
// through the prompt and gives no report.
std::optional<Report> BuildCurrentInjuries(const ProgramState& state, const League& league, Prompt& prompt);

// The items of an injury history file's text: one quoted line each, quotes
// removed. A quoted item that runs over a line end, or holds control
// characters, has them turned into blanks so that it stays one report line.
std::vector<std::string> InjuryHistoryItems(std::string_view text);

// "FBInjuryHistory.txt" of the league folder, read-only: a missing file gives
// the title alone and is not created. A file that cannot be read is told
// through the prompt and gives no report.
std::optional<Report> BuildInjuryHistory(const std::filesystem::path& leagueFolder, Prompt& prompt);

}  // namespace fb

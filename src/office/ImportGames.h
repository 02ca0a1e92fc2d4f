#pragma once
// Import Games: the statistician's side of the game exchange. Each exported
// game file chosen is checked against the league and, when it may be booked,
// booked into the season folder exactly as if the game had been played
// here, in one transaction, under the next game number; its source file is
// deleted only after that.

#include <filesystem>
#include <span>
#include <string>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kGameNotImportedTitle = "Game Will Not Be Imported!";

// Books the files `names` of `sourceFolder`, in order, into the league
// folder of `program`; `league` is the open league, whose schedule, bracket,
// record book, leaders and team list are brought up to date. Refusals are
// told per file. "Import Complete" is shown when at least one game was
// booked. Returns how many were.
int ImportGames(ProgramState& program, League& league, const fs::path& sourceFolder, std::span<const std::string> names,
                Prompt& prompt);

}  // namespace fb

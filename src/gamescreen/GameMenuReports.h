#pragma once
// The reports the game screen's menus write from the game in memory, and
// the check before a manual is handed to the desktop.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fb {

class Game;

// The game's injury report: the header line, then every player of side 1
// and side 2 who has games to miss, "<first> <last> <positions> (ABC)1 game".
std::vector<std::string> InjuryReportLines(const Game& game, const std::string& visitorName,
                                           const std::string& homeName);

// The box text up to, not including, its closing "Game" line.
std::vector<std::string> BoxTextBeforeEnd(const std::vector<std::string>& lines);

// The message when the manual `fileName` is missing from the program folder
// or too short to be one; none when it may be opened.
std::optional<std::string> MissingManualMessage(const std::filesystem::path& programFolder,
                                                const std::string& fileName);

// Whether the Lineups menu may open the roster screen for `side` (1
// visitor, 2 home) now; a refusal beeps. The two items have always tested
// the no-huddle differently.
bool LineupMenuAllowed(const Game& game, int side);

// Whether a game screen report may be written yet: not before the first
// snap of the game.
bool GameHasStarted(const Game& game, int quarterMinutes);

inline constexpr const char* kFootballManual = "2018 Tolvane Manual.pdf";
inline constexpr const char* kStrategyGuide = "Tolvane Football Strategy Guide.pdf";

}  // namespace fb

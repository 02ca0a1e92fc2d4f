#pragma once
// Resuming a saved game: the saved games of the season folder, their
// deletion, and the rebuilding of a whole game from one of them: both teams
// fresh from the league files, the saved box score on top, each player's
// snap counts and fatigue, and the situation of the next snap.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"
#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kAvailableGamesCaption = "Available Games";
inline constexpr std::string_view kGameCompletedMessage = "This Game Has Been Completed!";
inline constexpr std::string_view kInvalidSelectionCaption = "Invalid Selection!";
inline constexpr std::string_view kClearSavedGamesQuestion = "Clear All Saved Games?";
inline constexpr std::string_view kGameResumedRowText = "Game Resumed-Prev Play";
// A saved game shorter than this cannot hold a game.
inline constexpr std::uintmax_t kShortestSavedGame = 55000;

// The saved games of `folder`: files whose extension begins with ".HAL" in
// any case, sorted by name.
std::vector<std::string> ListSavedGames(const fs::path& folder);
// Deletes saved game `name` of `folder`; false, and nothing deleted, when the
// name is no saved game of the folder.
bool DeleteSavedGame(const fs::path& folder, std::string_view name);
// "The game file <name> is corrupt!"
std::string CorruptGameMessage(std::string_view name);
// The box a resumed game asks for first: a call interrupted by the save
// starts again from the offence's or the kicker's.
PlayBoxCode ResumedPlayBox(PlayBoxCode saved);

// Failed: the saved game's team records could not be parked in the program
// folder while the teams were loaded.
enum class ResumeResult { Resumed, NotChosen, Corrupt, Completed, TeamNotLoaded, Failed };

struct ResumedGame {
  ResumeResult result = ResumeResult::NotChosen;
  std::unique_ptr<Game> game;
};

// Rebuilds the game saved as `name` in the season folder: both teams fresh
// from the league files with the saved game's counters, statistics, time out
// of play and injuries merged in (the team records pass through HALTDATA in
// the program folder). A refusal is told through `prompt` (the corrupt file,
// the completed game) and leaves the league as it was. A resumed game is
// marked begun and waits for the game screen to ask for its next box.
ResumedGame ResumeSavedGame(ProgramState& program, League& league, Prompt& prompt, std::string_view name);

}  // namespace fb

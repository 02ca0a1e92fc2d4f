#pragma once
// A league plays its playoffs in a folder of its own beside the regular
// season's, named after it with "-Playoffs": a copy of the regular season
// with the season's results cleared, an empty schedule, and the playoff
// record holding each team's regular-season record and the seeds and
// wild-card order as the standings ranked them. The Play menu's "&Playoffs"
// commands and the main window's season-mode label create it and switch
// between the two folders.
//
// The copy is built in a hidden folder and moved into place whole; only
// then does the regular season record that its playoff folder exists. A
// failure is told and leaves both folders as they were.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "office/LeagueTools.h"
#include "platform/Prompt.h"
#include "store/EraTable.h"
#include "store/League.h"
#include "store/ParksFile.h"
#include "store/ProgramState.h"

namespace fb {

inline constexpr std::string_view kNotPlayoffFolder = "The current season folder is not a playoff folder!";
inline constexpr std::string_view kSwitchToPlayoffMode =
    "You must switch to Playoff Mode before starting the playoffs!";
inline constexpr std::string_view kIsPlayoffModule = "This is a playoff module!";
inline constexpr std::string_view kPlayoffModuleExists = "A playoff module already exists for this league!";
inline constexpr std::string_view kUnplayedGamesQuestion = "There are unplayed games on the schedule. Continue?";
inline constexpr std::string_view kCreatePlayoffModuleQuestion =
    "A playoff module does not exist for this league. Create it now?";

// The regular-season folder of the playoff folder `playoff`: its name loses
// the "-Playoffs" ending (any case); empty when it has no such ending.
std::filesystem::path RegularSeasonFolderOf(const std::filesystem::path& playoff);

struct PlayoffFolderServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  // Opens another season folder as choosing a season does; false when it
  // could not.
  std::function<bool(const std::filesystem::path& folder)> openSeasonFolder;
  // The season-mode label's text while the folder is built; an empty text
  // once the building is over.
  std::function<void(std::string_view text)> progress;
};

// `CreatePlayoffModule`: builds the playoff folder of the current
// regular-season folder and opens it. Nothing happens in an internet client.
// Returns true once the playoff folder is in place.
bool CreatePlayoffModule(PlayoffFolderServices& services);

// "Create Playoff Folder": the folder checks and questions, then the
// creation.
bool CreatePlayoffFolderCommand(PlayoffFolderServices& services);

// The click of the season-mode label and the toggle entry of the Playoffs
// menu: to the playoff folder (created first when there is none, after
// asking) or back to the regular season.
bool ToggleSeasonMode(PlayoffFolderServices& services);

// The refusal of "Unscheduled Playoff Games", empty when it may go on:
// `seasonModeCaption` is what the main window's season-mode label shows.
std::string UnscheduledPlayoffRefusal(const std::filesystem::path& leagueFolder, std::string_view seasonModeCaption);

}  // namespace fb

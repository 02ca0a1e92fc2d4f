#pragma once
// The program's start-up in the three steps the main window runs: initialise
// (folders, phrase table, first loads with the program folder as the league
// folder), load (random seed, the loads from the stored season folder, the
// speech voices) and activate (every time the main window becomes active
// again: reloads, and once per machine the unpacking of the media archives).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "store/League.h"
#include "store/ProgramState.h"

namespace fb {

namespace fs = std::filesystem;

// A working phrase file of fewer bytes than this is taken as lost, and a
// shipped copy must hold more than this to replace it.
inline constexpr std::uintmax_t kPhraseRestoreThreshold = 1000;

inline constexpr std::string_view kStadiumPackageQuestion =
    "Would you like to install the varnel stadium package at this time?";

inline constexpr std::string_view kBackgroundPictureFileName = "FootballTexture.jpg";

inline constexpr std::string_view kEraTableTitle = "Era Table";

// Copies the shipped phrase file over the working one when the working one
// is missing or short. Returns whether it copied; failures are ignored.
bool RestorePhraseTable(const fs::path& programFolder);

// The era and formation tables, then the set-up record. When the set-up
// cannot be read, the state keeps the set-up it had; an era table that
// cannot be built is reported through `prompt` and the state keeps the
// tables it had.
void LoadSetup(ProgramState& state, Prompt& prompt);

// Initialize. `state.folders` must name the data root.
void StartUpInitialize(ProgramState& state, League& league, Prompt& prompt);

// Load. `speechVoices` are the descriptions the speech engine gives, in its
// order (empty when the machine has none).
void StartUpLoad(ProgramState& state, League& league, std::vector<std::string> speechVoices, Prompt& prompt);

enum class ActivationStop {
  WindowsOpen,  // a game, roster, modelling or penalty window is shown
  GameRunning,  // instant mode, a game in progress or an internet client
  Completed,
};

struct ActivationResult {
  ActivationStop stop = ActivationStop::Completed;
  // The media archives were unpacked by this activation.
  bool mediaUnpacked = false;
  // The user asked for the stadium package download page.
  bool openStadiumPackagePage = false;
};

// Activate. The caller enables its menus from the state afterwards.
ActivationResult StartUpActivate(ProgramState& state, League& league, Prompt& prompt);

// Opens the set-up's league folder: takes it for this copy of the program
// (or, when another copy holds it, says so and opens it read-only); then
// removes the temporary files a killed save left and finishes (or, when it
// never got past its start, forgets) a save a kill or a crash interrupted,
// before anything in the folder is read. A failure of that save is reported
// and tried again at the next opening.
void OpenLeagueFolder(ProgramState& state, Prompt& prompt);

// A results file that does not hold whole games is reported as the folder
// opens: every game would be refused its booking until it is mended.
void ReportDamagedGameResults(const fs::path& leagueFolder, Prompt& prompt);

// Drops any trailing separators, so that "x/", "x//" and "x" name one folder.
fs::path NormalizeLeagueFolder(const fs::path& folder);

}  // namespace fb

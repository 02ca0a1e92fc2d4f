#pragma once
// The demo league as the program ships it: a season package (a zip of the
// league folder and the parks it plays in) made at build time, and its
// installation on a first start that finds no league.

#include <filesystem>

#include "office/DemoLeague.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace fb {

namespace fs = std::filesystem;

// The package's entry holding the parks file; every other entry is a file of
// the league folder.
inline constexpr std::string_view kDemoPackageParksEntry = "FBPARKS";

// Generates the league of `options` in a temporary data root (its `dataRoot`
// is ignored) and writes it as a zip to `zipPath`. The entries are sorted and
// carry one fixed time, so the same options give the same bytes every time.
// Reports a failure through `prompt` and returns false, leaving no file.
bool WriteDemoPackage(const fs::path& zipPath, const DemoLeagueOptions& options, Prompt& prompt);

// Where the build put the package; `$FB_DEMO_PACKAGE` overrides it.
fs::path InstalledDemoPackage();

enum class DemoInstall {
  Installed,  // the league folder now holds the demo league
  NotNeeded,  // the seasons folder already holds a league
  NoPackage,  // no package to install
  Failed,     // reported through the prompt; nothing half-installed is left
};

struct DemoInstallResult {
  DemoInstall outcome = DemoInstall::NoPackage;
  fs::path leagueFolder;
};

// On a first start: when the seasons folder holds no league folder, unpacks
// the package into Seasons/<folder name> (entries as bare names only, sizes
// capped) and, when the program's parks file holds no park beyond the
// neutral one, installs the package's parks, which the teams' park numbers
// refer to. A parks file the user has added parks to is left alone.
DemoInstallResult InstallDemoPackageIfNoLeague(const DataFolders& folders, const fs::path& package, Prompt& prompt);

}  // namespace fb

#pragma once
// Installing a season package: a zip of league files, downloaded or shipped
// with the program, unpacked into one new season folder that then becomes the
// current league. Packages come from outside, so only the league files a
// package may hold are taken from it, each under the name the league store
// uses, and the folder is filled from a staging folder beside it: a package
// that holds no league file leaves nothing behind.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Prompt.h"

namespace fb {

namespace fs = std::filesystem;

inline constexpr std::string_view kSeasonInstallTitle = "Season Installation";
inline constexpr std::string_view kNoSeasonNameText = "You must select a season to install!";
inline constexpr std::string_view kInstallCompleteText = "Installation Complete!";
inline constexpr std::string_view kInstallCompleteTitle = "Season Installed";
inline constexpr std::string_view kOverwriteSeasonQuestion =
    "Directory already exists, overwrite existing league and stats?";
inline constexpr std::string_view kOverwriteSeasonTitle = "Warning! Please confirm!";
inline constexpr std::string_view kOverwriteSeasonAgainQuestion =
    "Please confirm you want to overwrite the existing league and stats?";
inline constexpr std::string_view kOverwriteSeasonAgainTitle = "WARNING! Please confirm!";

// The league store's name of a package entry, matched without regard to
// case against the files a season package may hold; nullopt for anything
// else. An entry may sit in folders of the archive, but not one that climbs
// out of it or starts at its root.
std::optional<std::string> SeasonPackageMember(std::string_view entryName);

// Whether a file of a folder is listed as a package: its name holds ".zip"
// or ".exe" (without regard to case). An ".exe" package is a self-extracting
// zip; it is only ever read as a zip.
bool IsPackageFileName(std::string_view name);

// The packages of `folder` in name order: those whose name begins with "FB"
// (any case), or all of them with `showAll`. A folder that cannot be listed
// has none.
std::vector<std::string> ListSeasonPackages(const fs::path& folder, bool showAll);

// The season folder proposed for a package: its name without the last four
// characters (the extension).
std::string ProposedSeasonFolderName(std::string_view packageName);

// The typed folder name without the leading characters that cannot begin a
// season folder's name ("/", "\", "*", "-", " ", "=", "%", "#").
std::string CleanSeasonFolderText(std::string_view text);

// The packages shipped in `programFolder` that `seasonsFolder` lacks are
// copied there, when the program folder holds at least two packages: those
// whose name begins with "FB" and which are shorter than 1,000,000 bytes. A
// package already in the seasons folder is the user's and stays as it is.
// Failures are silent: the installer still lists what is there.
void CopyShippedPackages(const fs::path& programFolder, const fs::path& seasonsFolder);

enum class SeasonInstallResult {
  Installed,
  NoName,           // no season folder named
  Refused,          // not a plain folder name, or something other than a folder in the way
  Declined,         // the folder holds files and the user kept them
  NothingInstalled  // the package could not be read or held no league file
};

// Makes the installed season the current league; false when it could not.
using MakeSeasonCurrent = std::function<bool(std::string_view folderName)>;

// Installs `archive` into the folder `folderName` (blanks around it dropped)
// of `seasonsFolder`. A folder that already holds files is overwritten only
// after two confirmations; files it holds that the package lacks stay. On
// success the season is made current and "Installation Complete!" shown.
SeasonInstallResult InstallSeason(const fs::path& archive, const fs::path& seasonsFolder, std::string_view folderName,
                                  const MakeSeasonCurrent& makeCurrent, Prompt& prompt);

}  // namespace fb

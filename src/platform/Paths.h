#pragma once
// Where the program keeps its files, how names from files, users and peers
// become paths, and how names are matched in folders that came from a file
// system that ignores case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

namespace fs = std::filesystem;

// The data root and its sub-folders. `program` is the writable copy of the
// files the program ships (set-up record, parks, phrase table, era file).
struct DataFolders {
  fs::path root;
  fs::path photos;        // PlayerPhotos
  fs::path logos;         // TeamLogos
  fs::path stadiums;      // Stadiums
  fs::path sounds;        // Sounds
  fs::path seasons;       // Seasons
  fs::path playDiagrams;  // PlayDiagrams
  fs::path uniforms;      // Uniforms
  fs::path program;       // Program
};

// `$FB_DATA_ROOT` when set, else `~/brellin-data/football`.
fs::path LocateDataRoot();
DataFolders DataFoldersAt(const fs::path& root);

// Creates the root and every sub-folder; an existing folder is no error.
// Returns false when a folder could not be made.
bool CreateDataFolders(const DataFolders& folders);

// The read-only copies installed with the program (`data/`); `$FB_INSTALLED_DATA`
// overrides the location that the build recorded.
fs::path InstalledDataFolder();

// Copies each installed file that the program folder lacks. Files already in
// the program folder are the user's and are never overwritten.
bool FillProgramFolder(const fs::path& installed, const fs::path& program);

// The existing entry of `folder` whose name equals `name` without regard to
// ASCII case; when none exists, folder / name with the spelling asked for, so
// that a new file is written under the program's own spelling.
fs::path ResolveInFolder(const fs::path& folder, std::string_view name);

// Names out of team files and older data often carry a Windows path
// ("C:\Pics\Logo.jpg"): keep only the last component. Returns nullopt when
// what remains is not a safe bare name.
std::optional<std::string> ReduceToBareName(std::string_view name);

// True for a name that can stand alone in a folder: not empty, not "." or
// "..", no separator, drive prefix or control character.
bool IsSafeBareName(std::string_view name);

// folder / name when `name` is a safe bare name, else nullopt.
std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view name);

// folder / relative when every component of `relative` (either separator) is
// a safe bare name, else nullopt: used for entries of archives and messages.
std::optional<fs::path> JoinRelativeInside(const fs::path& folder, std::string_view relative);

}  // namespace fb

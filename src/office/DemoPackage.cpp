/*
 * Builds a zip of a freshly generated demo league and, when the seasons folder has no league yet,
 * unpacks such a zip into place. The writer generates the league under a temporary data root,
 * reads its files and the parks file into memory, packs them into a .part file and renames that to
 * the target. The installer extracts everything into a new league folder, then deals with the
 * parks file, which belongs in the program folder. Both sides find that file by the same entry
 * name, so a change to it separates new programs from packages already built.
 */
#include "office/DemoPackage.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "office/LeagueFolders.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/ZipArchive.h"
#include "store/ParksFile.h"

#ifndef FB_BUILD_DATA_DIR
// Used when the build defines no folder; being relative, it is resolved against the working
// directory of the process.
#define FB_BUILD_DATA_DIR "data"
#endif

namespace fb {

namespace {

constexpr std::string_view kPackageTitle = "Demo League";
// 1 September 2017, noon UTC: any fixed time keeps two builds identical.
constexpr time_t kPackageEntryTime = 1504267200;

// Owns a folder tree for the length of a scope. Copying is disabled because a second owner would
// delete the tree while the first still uses it.
class ScopedFolder {
 public:
  explicit ScopedFolder(fs::path path) : path_(std::move(path)) {}
  ~ScopedFolder() {
    // The error_code overload keeps a failed deletion from throwing out of a destructor, which
    // would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScopedFolder(const ScopedFolder&) = delete;
  ScopedFolder& operator=(const ScopedFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Only makes up a name; the folder itself comes into being when CreateDataFolders runs on it.
fs::path FreshTempFolder() {
  std::random_device rd;
  return fs::temp_directory_path() / ("fb-demo-" + std::to_string(rd()) + std::to_string(rd()));
}

struct PackageEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Sorts the caller's entries in place by name, since directory iteration has no fixed order and
// would otherwise make equal leagues give different zips.
bool WriteZip(const fs::path& zipPath, std::vector<PackageEntry>& entries, std::string& why) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  int error = 0;
  zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (z == nullptr) {
    why = "the package could not be created";
    return false;
  }
  for (auto& e : entries) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close. The entries must therefore stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = src == nullptr ? -1 : zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful zip_file_add takes over the source; after a failed one it still belongs to
      // this function.
      if (src != nullptr) zip_source_free(src);
      why = "the entry " + e.name + " could not be added";
      zip_discard(z);
      return false;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    zip_file_set_mtime(z, i, kPackageEntryTime, 0);
    zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9);
  }
  if (zip_close(z) != 0) {
    why = zip_strerror(z);
    // A failed zip_close leaves the archive open, so it must be discarded here, after its error
    // text has been copied.
    zip_discard(z);
    return false;
  }
  return true;
}

// Counts any subfolder as a league, whatever it contains. A missing seasons folder yields an empty
// iteration and so false.
bool SeasonsHoldALeague(const fs::path& seasons) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(seasons, ec))
    if (entry.is_directory(ec)) return true;
  return false;
}

}  // namespace

bool WriteDemoPackage(const fs::path& zipPath, const DemoLeagueOptions& options, Prompt& prompt) {
  // Declared first so that every return below, early or late, deletes the generated league.
  ScopedFolder root(FreshTempFolder());
  if (!CreateDataFolders(DataFoldersAt(root.Path()))) {
    prompt.Inform("The demo league could not be generated: no temporary folder.", kPackageTitle);
    return false;
  }
  DemoLeagueOptions here = options;
  here.dataRoot = root.Path();
  const auto league = GenerateDemoLeague(here, prompt);
  if (!league) return false;

  std::vector<PackageEntry> entries;
  try {
    // This iterator overload throws on failure, as does is_regular_file; the catch below turns
    // that into a message.
    for (const auto& file : fs::directory_iterator(league->folder)) {
      if (!file.is_regular_file()) continue;
      auto bytes = ReadWholeFile(file.path(), kMaxLeagueFileLength);
      if (bytes) entries.push_back({file.path().filename().string(), std::move(*bytes)});
    }
    const fs::path parks = ResolveInFolder(DataFoldersAt(root.Path()).program, kDemoPackageParksEntry);
    if (auto bytes = ReadWholeFile(parks, kMaxParksFileLength))
      entries.push_back({std::string(kDemoPackageParksEntry), std::move(*bytes)});
  } catch (const std::exception& e) {
    prompt.Inform(std::string("The demo league could not be packed: ") + e.what(), kPackageTitle);
    return false;
  }

  // Written beside the target and renamed, so a failure never leaves half a
  // package where the program looks for one.
  const fs::path temp = zipPath.string() + ".part";
  std::string why;
  if (!WriteZip(temp, entries, why)) {
    std::error_code ec;
    fs::remove(temp, ec);
    prompt.Inform("The demo league could not be packed: " + why, kPackageTitle);
    return false;
  }
  std::error_code ec;
  fs::rename(temp, zipPath, ec);
  if (ec) {
    fs::remove(temp, ec);
    prompt.Inform("The demo league package could not be written to " + zipPath.string(), kPackageTitle);
    return false;
  }
  return true;
}

fs::path InstalledDemoPackage() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("FB_DEMO_PACKAGE"); env != nullptr && *env != '\0') return fs::path(env);
  return fs::path(FB_BUILD_DATA_DIR) / "DemoLeague.zip";
}

DemoInstallResult InstallDemoPackageIfNoLeague(const DataFolders& folders, const fs::path& package, Prompt& prompt) {
  DemoInstallResult result;
  std::error_code ec;
  if (SeasonsHoldALeague(folders.seasons)) {
    result.outcome = DemoInstall::NotNeeded;
    return result;
  }
  // The result still carries its default outcome, NoPackage.
  if (package.empty() || !fs::is_regular_file(package, ec)) return result;

  const fs::path target = folders.seasons / std::string(kDemoLeagueFolderName);
  const ZipExtractResult unpacked = ExtractZipFlat(package, target);
  if (!unpacked.Complete()) {
    // No league folder was found above, so this removes what the extraction left rather than an
    // older league.
    fs::remove_all(target, ec);
    std::string text = "The demo league could not be installed from " + package.string() + ".";
    if (!unpacked.refused.empty()) text += "\n" + unpacked.refused.front();
    prompt.Inform(text, kPackageTitle);
    result.outcome = DemoInstall::Failed;
    return result;
  }

  // The parks travel in the package but live in the program folder.
  const fs::path packedParks = ResolveInFolder(target, kDemoPackageParksEntry);
  try {
    if (fs::exists(packedParks, ec)) {
      ParkTable current;
      LoadParks(folders.program, current);
      // A count of 0 or 1 means that no park has been added, so replacing the table loses nothing.
      if (current.ParkCount <= 1) {
        if (auto bytes = ReadWholeFile(packedParks, kMaxParksFileLength))
          ReplaceFileAtomically(ResolveInFolder(folders.program, kDemoPackageParksEntry), *bytes);
      }
      // Runs whether or not the parks were installed, because the file is not part of the league
      // folder.
      fs::remove(packedParks, ec);
    }
  } catch (const FileError& e) {
    fs::remove_all(target, ec);
    prompt.Inform(std::string("The demo league could not be installed: ") + e.what(), kPackageTitle);
    result.outcome = DemoInstall::Failed;
    return result;
  }
  result.outcome = DemoInstall::Installed;
  result.leagueFolder = target;
  return result;
}

}  // namespace fb

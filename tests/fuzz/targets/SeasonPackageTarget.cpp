// A season package from outside: whatever it holds, only league files under
// the store's own names land in the one new season folder, and a package
// that installs nothing leaves the seasons folder as it was.

#include <zip.h>

#include "fuzz/FuzzTarget.h"
#include "office/SeasonInstall.h"
#include "platform/Prompt.h"

namespace fb::fuzz::season_package {
namespace {

constexpr const char* kName = "season-package";

void Run(Input input) {
  Scratch folder;
  const auto archive = folder.Path() / "FB1985.zip";
  WriteFileBytes(archive, input);
  const auto seasons = folder.Path() / "Seasons";
  std::filesystem::create_directory(seasons);
  ScriptedPrompt prompt;
  int madeCurrent = 0;
  const SeasonInstallResult result = InstallSeason(
      archive, seasons, "FB1985",
      [&madeCurrent](std::string_view) {
        ++madeCurrent;
        return true;
      },
      prompt);
  const auto installed = seasons / "FB1985";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(seasons)) {
    if (entry.path() == installed) continue;
    if (entry.path().parent_path() != installed)
      Fail(kName, "a file outside the season folder: " + entry.path().string());
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || SeasonPackageMember(name) != name) Fail(kName, "not a league file: " + name);
  }
  const bool exists = std::filesystem::exists(installed);
  if ((result == SeasonInstallResult::Installed) != exists) Fail(kName, "the result does not match the folder");
  if ((result == SeasonInstallResult::Installed) != (madeCurrent == 1)) Fail(kName, "made current without a season");
}

// A package of two league files and one stranger, made with libzip.
std::vector<Bytes> Seeds(const SeedSource&) {
  Scratch folder;
  const auto archive = folder.Path() / "seed.zip";
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (z == nullptr) return {};
  static const char kTeams[] = "teams";
  static const char kCity[] = "city";
  static const char kOther[] = "other";
  zip_file_add(z, "TEAMS", zip_source_buffer(z, kTeams, sizeof kTeams, 0), 0);
  zip_file_add(z, "FB1985/city", zip_source_buffer(z, kCity, sizeof kCity, 0), 0);
  zip_file_add(z, "../x", zip_source_buffer(z, kOther, sizeof kOther, 0), 0);
  if (zip_close(z) != 0) {
    zip_discard(z);
    return {};
  }
  return {ReadFileBytes(archive)};
}

const Registration kRegistered{{kName, Run, Seeds}};

}  // namespace
}  // namespace fb::fuzz::season_package

/*
 * Installs a season package, a zip file of league files, as a folder under the seasons folder, and
 * finds and names the packages to offer. InstallSeason settles the folder name and any overwrite
 * questions first, then unpacks into a staging folder of its own, with SeasonPackageMember
 * choosing which entries count and how they are spelled. The season folder is touched only after
 * unpacking has produced at least one file: a new season is renamed into place, an existing one
 * gets its files replaced in one transaction. Making the season current comes last, so it sees the
 * finished folder.
 */
#include "office/SeasonInstall.h"

#include <algorithm>
#include <array>
#include <random>
#include <system_error>
#include <unordered_map>

#include "office/FreeAgentPool.h"
#include "office/LeagueFolders.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ZipArchive.h"
#include "postgame/BoxScoreFile.h"
#include "postgame/GameResults.h"
#include "store/DraftLog.h"
#include "store/LeagueLeadersFile.h"
#include "store/LeagueRules.h"
#include "store/PlayoffsFile.h"
#include "store/RosterFile.h"
#include "store/ScheduleFile.h"
#include "store/TeamFiles.h"

namespace fb {

namespace {

constexpr int kPackageBoxFiles = 600;
constexpr std::uintmax_t kLongestShippedPackage = 1000000;
constexpr std::string_view kNoLeagueFilesText = " holds no league files, so nothing was installed.";
constexpr std::string_view kUnreadableText = " could not be read as a zip file, so nothing was installed.";

// Folds only the letters A to Z, so the result does not depend on the locale; other bytes pass
// unchanged.
std::string SeasonInstallFoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// Folded package name -> the league store's spelling, for every file a
// season package may hold.
const std::unordered_map<std::string, std::string>& PackageMembers() {
  // Built on first use and kept for the life of the program, so the references handed out stay
  // valid even during shutdown.
  static const auto* members = [] {
    auto* table = new std::unordered_map<std::string, std::string>;
    const auto add = [table](std::string storeName) {
      // std::move is only a cast here; the string is moved inside emplace, after the folded key
      // has been made from it. If two names fold alike, the first spelling stays.
      table->emplace(SeasonInstallFoldCase(storeName), std::move(storeName));
    };
    for (int n = 1; n <= kPackageBoxFiles; ++n) add(BoxScoreFileName(n));
    for (int t = 1; t <= kTeamSlotCount; ++t) add(RosterFileName(t));
    for (const std::string_view name : {kGameDataFileName,
                                        kGameResultsFileName,
                                        kAlternateFileName,
                                        kLeagueLeadersFileName,
                                        kAgentsFileName,
                                        kAgentProfilesFileName,
                                        kCoachesFileName,
                                        kGamePlanFileName,
                                        kScoutOffenseFileName,
                                        kScoutDefenseFileName,
                                        kTeamsFileName,
                                        std::string_view("TEAMDATA"),
                                        kTeamMiscFileName,
                                        std::string_view("CITY"),
                                        std::string_view("DIVISION"),
                                        kLeagueRulesFileName,
                                        std::string_view("RULES"),
                                        kScheduleFileName,
                                        kPlayoffsFileName,
                                        std::string_view("FBADDRESSBOOK"),
                                        kNicknamesFileName,
                                        kDraftLogFileName,
                                        std::string_view("DRAFT.TXT")})
      add(std::string(name));
    return table;
  }();
  return *members;
}

bool StartsWithFb(std::string_view name) {
  return name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && (name[1] == 'B' || name[1] == 'b');
}

// Looks at the top level only. Subfolders do not count, and a folder that cannot be listed reads
// as holding no file.
bool SeasonInstallHoldsAnyFile(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

fs::path FreshStagingFolder(const fs::path& seasonsFolder) {
  std::random_device rd;
  std::error_code ec;
  fs::path staging;
  do {
    // The folder sits beside its future target so that InstallSeason can rename it into place
    // instead of copying. Only the name is chosen here; nothing is created.
    staging = seasonsFolder / (".installing-" + std::to_string(rd()));
  } while (fs::exists(fs::symlink_status(staging, ec)));
  return staging;
}

// Puts every staged file into the existing season folder in one
// transaction, under the spelling the folder already has.
void MoveIntoExistingFolder(const fs::path& staging, const fs::path& target) {
  FolderSession session(target);
  std::error_code ec;
  for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
    const auto bytes = ReadWholeFile(it->path(), kMaxLeagueFileLength);
    if (!bytes) throw FileError(it->path(), "No such file");
    session.ReplaceWhole(it->path().filename().string(), *bytes);
  }
  // A listing that broke off ends the loop like a complete one. Checking before Commit keeps a
  // partial set of files from being committed.
  if (ec) throw FileError(staging, "Could not list (" + ec.message() + ")");
  // Only staged names are replaced; other files already in the season folder stay there.
  session.Commit();
}

}  // namespace

// Folders inside the package are dropped: "season/city" yields "CITY". Every part of the path must
// still be a safe bare name, not just the last, and a path that starts with a slash is refused. A
// name that is not in the package table gives nullopt, which leaves the entry out.
std::optional<std::string> SeasonPackageMember(std::string_view entryName) {
  std::string_view rest = entryName;
  if (rest.empty() || rest.front() == '/' || rest.front() == '\\') return std::nullopt;
  std::string_view last = rest;
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("/\\");
    const std::string_view part = rest.substr(0, cut);
    if (!IsSafeBareName(part)) return std::nullopt;
    last = part;
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  }
  const auto it = PackageMembers().find(SeasonInstallFoldCase(last));
  if (it == PackageMembers().end()) return std::nullopt;
  return it->second;
}

bool IsPackageFileName(std::string_view name) {
  const std::string folded = SeasonInstallFoldCase(name);
  // The extension may stand anywhere in the name and in any case, so "FB98.ZIP" and "fb98.zip.bak"
  // both match.
  return folded.find(".zip") != std::string::npos || folded.find(".exe") != std::string::npos;
}

std::vector<std::string> ListSeasonPackages(const fs::path& folder, bool showAll) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    // Without `showAll` the name must also begin with FB, in either case.
    if (IsPackageFileName(name) && (showAll || StartsWithFb(name))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ProposedSeasonFolderName(std::string_view packageName) {
  // Cuts the last four characters, whatever they are: "FB98.ZIP" proposes "FB98". A name shorter
  // than four characters proposes nothing.
  return std::string(packageName.substr(0, packageName.size() < 4 ? 0 : packageName.size() - 4));
}

std::string CleanSeasonFolderText(std::string_view text) {
  // Only leading characters are stripped: "- 1998" becomes "1998", while the same characters
  // further in are kept. Text made of nothing else becomes empty.
  const std::size_t first = text.find_first_not_of("/\\*- =%#");
  return first == std::string_view::npos ? std::string{} : std::string(text.substr(first));
}

void CopyShippedPackages(const fs::path& programFolder, const fs::path& seasonsFolder) {
  std::vector<fs::path> shipped;
  std::error_code ec;
  for (fs::directory_iterator it(programFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (SeasonInstallFoldCase(it->path().filename().string()).find(".zip") != std::string::npos)
      shipped.push_back(it->path());
  }
  // The count takes in every zip file of the program folder, whatever its name or size; with fewer
  // than two, nothing is copied.
  if (shipped.size() < 2) return;
  for (const fs::path& package : shipped) {
    const std::string name = package.filename().string();
    // Unlike the package list, this wants a capital "FB". Files of 1,000,000 bytes or more, and
    // files whose size cannot be read, are passed over.
    if (!name.starts_with("FB") || fs::file_size(package, ec) >= kLongestShippedPackage || ec) continue;
    const fs::path copy = ResolveInFolder(seasonsFolder, name);
    // A package already in the seasons folder is never replaced, so running this again copies only
    // what is absent.
    if (fs::exists(fs::symlink_status(copy, ec))) continue;
    try {
      const auto bytes = ReadWholeFile(package, kLongestShippedPackage);
      if (bytes) ReplaceFileAtomically(copy, *bytes);
    } catch (const FileError&) {
      // The package is simply not offered from the seasons folder.
    }
  }
}

SeasonInstallResult InstallSeason(const fs::path& archive, const fs::path& seasonsFolder, std::string_view folderName,
                                  const MakeSeasonCurrent& makeCurrent, Prompt& prompt) {
  const std::string_view name = TrimBlanks(folderName);
  if (name.empty()) {
    prompt.Inform(kNoSeasonNameText, kNoSeasonNameText);
    return SeasonInstallResult::NoName;
  }
  const auto target = JoinInside(seasonsFolder, name);
  std::error_code ec;
  const auto status = target ? fs::symlink_status(*target, ec) : fs::file_status{};
  // A name that gives no target inside the seasons folder is refused, and so is one taken by
  // something other than a folder. The status is taken without following links, so a link to a
  // folder is refused too.
  if (!target || (fs::exists(status) && !fs::is_directory(status))) {
    prompt.Inform("\"" + std::string(name) + "\" cannot be used as a season folder name.", kSeasonInstallTitle);
    return SeasonInstallResult::Refused;
  }
  const bool existed = fs::exists(status);
  // A folder that exists but holds no files is used without asking. Otherwise both questions need
  // a yes, and they come before any unpacking.
  if (existed && SeasonInstallHoldsAnyFile(*target)) {
    if (!prompt.AskYesNo(kOverwriteSeasonQuestion, kOverwriteSeasonTitle, PromptKind::Critical) ||
        !prompt.AskYesNo(kOverwriteSeasonAgainQuestion, kOverwriteSeasonAgainTitle, PromptKind::Critical))
      return SeasonInstallResult::Declined;
  }

  const std::string packageName = "\"" + archive.filename().string() + "\"";
  ZipLimits limits;
  limits.maxEntryBytes = kMaxLeagueFileLength;
  const fs::path staging = FreshStagingFolder(seasonsFolder);
  const ZipExtractResult unpacked = ExtractZipFlat(archive, staging, limits, SeasonPackageMember);
  // Nothing extracted covers both a file that is no readable zip and a zip without league files;
  // `opened` tells them apart for the message, and the reasons for refused entries follow one to a
  // line.
  if (unpacked.extracted == 0) {
    fs::remove_all(staging, ec);
    std::string text = packageName + std::string(unpacked.opened ? kNoLeagueFilesText : kUnreadableText);
    for (const std::string& why : unpacked.refused) text += "\n" + why;
    prompt.Inform(text, kSeasonInstallTitle);
    return SeasonInstallResult::NothingInstalled;
  }

  try {
    if (existed) {
      MoveIntoExistingFolder(staging, *target);
    } else {
      // The target does not exist in this branch, so one rename makes the whole season appear at
      // once.
      fs::rename(staging, *target, ec);
      if (ec) throw FileError(*target, "Could not create (" + ec.message() + ")");
    }
  } catch (const FileError& e) {
    // The staging folder is removed on failure as well, so no leftovers collect among the seasons.
    fs::remove_all(staging, ec);
    prompt.Inform(std::string(e.what()) + "\nNothing was installed.", kSeasonInstallTitle);
    return SeasonInstallResult::NothingInstalled;
  }
  // After a rename there is nothing left under this name and the call does nothing; after a merge
  // it clears the staged copies.
  fs::remove_all(staging, ec);

  // The files are already in place here. If the season cannot be made current, the result is
  // Refused and no completion message is shown, but the installed folder stays.
  if (!makeCurrent(name)) return SeasonInstallResult::Refused;
  prompt.Inform(kInstallCompleteText, kInstallCompleteTitle);
  return SeasonInstallResult::Installed;
}

}  // namespace fb

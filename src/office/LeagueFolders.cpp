#include "office/LeagueFolders.h"

#include <array>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr std::string_view kBlankLeagueTitle = "Create Blank League";
constexpr std::string_view kCopyTitle = "Copy Data Base";
constexpr std::string_view kBackupTitle = "Backup League";
constexpr std::string_view kNoFilesText = "There are no files to install!";
constexpr std::string_view kOverwriteQuestion = "Folder already exists, overwrite?";

// The league files a backup makes sure of before it copies them.
constexpr std::array<std::string_view, 14> kCreatedBeforeBackup = {
    "RECORDS",  "FbCoaches", "SCORES", "BIGGAME",   "SKED",     "TEAMMISC",  "CITY",
    "DIVISION", "TEAMS",     "AGENTS", "AGENTS-II", "DRAFTLOG", "DRAFT.TXT", "STAT2000"};

// The league files of a backup after the roster files, in the order they are
// copied. The scouting and rules files are not made beforehand: a league
// without them cannot be backed up whole.
constexpr std::array<std::string_view, 17> kBackupFiles = {
    "TEAMS",  "FbCoaches", "FbScoutOffense", "FbScoutDefense", "TEAMMISC", "SCORES",
    "CITY",   "DIVISION",  "SKED",           "FBRULES",        "BIGGAME",  "RECORDS",
    "AGENTS", "AGENTS-II", "DRAFTLOG",       "DRAFT.TXT",      "STAT2000"};

std::string NotAFolderNameText(std::string_view name) {
  return "\"" + std::string(name) + "\" cannot be used as a league folder name.";
}

// Copies `from` whole to the spelling of its name that `toFolder` already
// uses, or to its own spelling there.
void CopyWholeFile(const fs::path& from, const fs::path& toFolder) {
  const auto bytes = ReadWholeFile(from, kMaxLeagueFileLength);
  if (!bytes) throw FileError(from, "No such file");
  ReplaceFileAtomically(ResolveInFolder(toFolder, from.filename().string()), *bytes);
}

bool LeagueFoldersHoldsAnyFile(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}

std::vector<fs::path> FilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  return files;
}

void RemoveMadeFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

std::optional<BlankLeague> CreateBlankLeague(const fs::path& seasonsFolder, std::string_view name,
                                             LeagueRulesContext rulesContext, Prompt& prompt) {
  // The name is typed by the user: it must stay inside the seasons
  // folder.
  const std::string_view trimmed = TrimBlanks(name);
  const auto folder = JoinInside(seasonsFolder, trimmed);
  if (!folder) {
    prompt.Inform(NotAFolderNameText(trimmed), kBlankLeagueTitle);
    return std::nullopt;
  }

  std::error_code ec;
  if (!fs::create_directory(*folder, ec)) {
    prompt.Inform(folder->string() + " already exists!", kFolderExistsTitle);
    return std::nullopt;
  }

  // The loaders would make these files on first use; making them
  // here gives a folder that is a whole league before it becomes current.
  BlankLeague league;
  league.folder = *folder;
  rulesContext.leagueFolder = *folder;
  // The rules are those of the new folder, whatever the open league is doing.
  rulesContext.gameInProgress = false;
  rulesContext.internetClient = false;
  auto rules = LoadLeagueRules(rulesContext, prompt);
  TeamCityTable noTeams;
  const bool made = rules && FileLength(ResolveInFolder(*folder, kLeagueRulesFileName)) > 0 &&
                    EnsureDivisionNames(*folder, league.divisionNames) && SaveCityList(*folder, noTeams, prompt);
  if (!made) {
    RemoveMadeFolder(*folder);
    prompt.Inform("The league " + folder->string() + " could not be created.", kBlankLeagueTitle);
    return std::nullopt;
  }
  league.rules = std::move(rules->rules);
  return league;
}

bool StoreCurrentLeague(ProgramSetup& setup, const fs::path& folder, Prompt& prompt) {
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  setup.record.StoredLeagueFolder = text;
  setup.LeagueFolder = folder;
  return SaveProgramSetup(setup, prompt);
}

std::string ProposedCopyName(const fs::path& leagueFolder) {
  const fs::path folder = leagueFolder.has_filename() ? leagueFolder : leagueFolder.parent_path();
  return folder.filename().string() + "b";
}

LeagueCopyResult CopyLeagueFolder(const fs::path& leagueFolder, const fs::path& seasonsFolder,
                                  std::string_view targetName, Prompt& prompt) {
  const std::string_view name = TrimRightBlanks(targetName);
  const auto target = JoinInside(seasonsFolder, name);
  if (!target) {
    prompt.Inform(NotAFolderNameText(name), kCopyTitle);
    return LeagueCopyResult::Refused;
  }
  std::error_code ec;
  if (fs::exists(*target, ec) && !fs::is_directory(*target, ec)) {
    prompt.Inform(target->string() + " already exists!", kFolderExistsTitle);
    return LeagueCopyResult::Refused;
  }

  const auto files = FilesOf(leagueFolder);
  if (files.empty()) prompt.Inform(kNoFilesText, kNoFilesText);

  bool madeFolder = false;
  if (LeagueFoldersHoldsAnyFile(*target)) {
    if (!prompt.AskYesNo(kOverwriteQuestion, kOverwriteQuestion, PromptKind::Critical))
      return LeagueCopyResult::Declined;
  } else {
    madeFolder = fs::create_directory(*target, ec);
    if (ec) {
      prompt.Inform("The folder " + target->string() + " could not be made.\n" + ec.message(), kCopyTitle);
      return LeagueCopyResult::Failed;
    }
  }

  for (const auto& file : files) {
    try {
      CopyWholeFile(file, *target);
    } catch (const FileError& e) {
      if (madeFolder) RemoveMadeFolder(*target);
      prompt.Inform("The league could not be copied to " + target->string() + ".\n" + e.what(), kCopyTitle);
      return LeagueCopyResult::Failed;
    }
  }
  return LeagueCopyResult::Copied;
}

bool BackupLeague(const fs::path& leagueFolder, const TeamCityTable& teamCities, const fs::path& backupFolder,
                  Prompt& prompt) {
  std::vector<fs::path> sources;
  for (int slot = 1; slot <= kTeamSlotCount; ++slot)
    if (teamCities[slot].find_first_not_of(' ') != std::string::npos)
      sources.push_back(ResolveInFolder(leagueFolder, "FB3." + std::to_string(slot)));

  // A file that cannot be made here shows up below as one that
  // cannot be copied.
  for (const auto name : kCreatedBeforeBackup) {
    const auto path = ResolveInFolder(leagueFolder, name);
    std::error_code ec;
    if (fs::exists(path, ec) || ec) continue;
    try {
      ReplaceFileAtomically(path, std::string_view());
    } catch (const FileError&) {
    }
  }
  for (const auto name : kBackupFiles) sources.push_back(ResolveInFolder(leagueFolder, name));

  for (const auto& source : sources) {
    try {
      CopyWholeFile(source, backupFolder);
    } catch (const FileError& e) {
      prompt.Inform("The backup stopped: " + source.filename().string() + " could not be copied.\n" + e.what(),
                    kBackupTitle);
      return false;
    }
  }
  prompt.Inform(kBackupCompleteText, kBackupCompleteText);
  return true;
}

}  // namespace fb

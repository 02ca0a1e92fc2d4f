#include "app/StartUp.h"

#include <system_error>

#include "app/MediaPackages.h"
#include "office/DemoPackage.h"
#include "office/LeagueFolders.h"
#include "platform/FolderLock.h"
#include "platform/FolderSession.h"
#include "platform/RecordFile.h"
#include "postgame/GameResults.h"
#include "store/FormationLineups.h"
#include "store/PhraseFile.h"
#include "store/RandomDraw.h"
#include "store/TeamNameRules.h"

namespace fb {

bool RestorePhraseTable(const fs::path& programFolder) {
  const fs::path working = ResolveInFolder(programFolder, kDefaultPhraseFileName);
  if (FileLength(working) >= kPhraseRestoreThreshold) return false;
  const fs::path shipped = ResolveInFolder(programFolder, kShippedPhraseFileName);
  if (FileLength(shipped) <= kPhraseRestoreThreshold) return false;
  try {
    // A few times the phrase table's length: a longer file is not a phrase
    // table, and copying it would cost the start-up its time.
    const auto bytes = ReadWholeFile(shipped, std::uintmax_t{4} * kPhraseRecords * PhraseRecord::kLength);
    if (!bytes) return false;
    ReplaceFileAtomically(working, *bytes);
  } catch (const FileError&) {
    return false;
  }
  return true;
}

void LoadSetup(ProgramState& state, Prompt& prompt) {
  // The set-up's defaults read the era table, so it is rebuilt first; a
  // failure keeps the tables of the last good build. It is reported, since
  // without any build every league average reads 0 and the ratings, salaries
  // and formulas built on them go wrong without a sign.
  try {
    LoadLeagueEraTable(state.folders.program, state.eraTables);
    state.eraTablesBuilt = true;
  } catch (const FileError& e) {
    const std::string consequence = state.eraTablesBuilt ? "The tables of the last build stay in use."
                                                         : "Every league average by season reads 0 until it is built.";
    prompt.Inform("The era table could not be built. " + consequence + "\n" + e.what(), kEraTableTitle);
  }
  state.teamNameRules = LoadTeamNameRules(state.folders.program);
  if (auto setup = LoadProgramSetup(state.folders, state.screen, prompt)) state.setup = std::move(*setup);
}

void OpenLeagueFolder(ProgramState& state, Prompt& prompt) {
  const fs::path& leagueFolder = state.setup.LeagueFolder;
  if (HoldOpenLeagueFolder(leagueFolder).ReadOnly()) {
    prompt.Inform(FolderInUseText(leagueFolder), "League Folder");
    return;
  }
  // Only the one writer of the folder may take away what a killed save
  // left; the commit is finished next, as it is at every opening.
  RemoveStaleTemporaries(leagueFolder);
  try {
    FinishInterruptedCommit(leagueFolder);
  } catch (const FileError& e) {
    prompt.Inform(
        "The last save in the league folder could not be finished; it will be tried again.\n" + std::string(e.what()),
        "League Folder");
  }
}

void ReportDamagedGameResults(const fs::path& leagueFolder, Prompt& prompt) {
  try {
    FolderSession season(leagueFolder);
    CheckGameResultsWhole(season);
  } catch (const FileError& e) {
    prompt.Inform(std::string(e.what()) + "\nThe season's games are not saved until the file is mended.",
                  "League Folder");
  }
}

fs::path NormalizeLeagueFolder(const fs::path& folder) {
  std::string text = folder.string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return fs::path(text);
}

void StartUpInitialize(ProgramState& state, League& league, Prompt& prompt) {
  // An existing folder is no error, and one that cannot be
  // made shows up later as the file that cannot be written there.
  CreateDataFolders(state.folders);
  FillProgramFolder(InstalledDataFolder(), state.folders.program);
  state.PhotoFolder = state.folders.photos;
  // A first start that finds no league installs the shipped demo league; it
  // becomes the current league once the set-up is loaded.
  const DemoInstallResult demo = InstallDemoPackageIfNoLeague(state.folders, state.demoPackage, prompt);

  RestorePhraseTable(state.folders.program);

  // The per-play state belongs to each game and starts cleared.
  state.PlayoffGameFlag = false;
  state.ScreenMode.clear();
  LoadSetup(state, prompt);
  if (demo.outcome == DemoInstall::Installed) StoreCurrentLeague(state.setup, demo.leagueFolder, prompt);

  // The program folder stands as the league folder.
  state.setup.LeagueFolder = state.setup.ProgramFolder.empty() ? state.folders.program : state.setup.ProgramFolder;
  EnsureDivisionNames(state.setup.LeagueFolder, league.teams.DivisionNames);
  LoadRules(state, league, prompt);
  LoadParks(state.folders.program, state.parks);
}

void StartUpLoad(ProgramState& state, League& league, std::vector<std::string> speechVoices, Prompt& prompt) {
  // The only seeding in the program.
  SeedRandomFromClock();

  state.NewsRebuildPending = true;
  state.GameStarted = false;
  state.GameInProgress = false;

  // Now from the stored season folder.
  LoadSetup(state, prompt);
  OpenLeagueFolder(state, prompt);
  ReportDamagedGameResults(state.setup.LeagueFolder, prompt);
  EnsureDivisionNames(state.setup.LeagueFolder, league.teams.DivisionNames);
  LoadRules(state, league, prompt);
  LoadParks(state.folders.program, state.parks);
  LoadPbpPhraseFile(state.setup.ProgramFolder, state.setup.record.PhraseFileName, state.phrases, prompt);

  state.speechVoices = std::move(speechVoices);
  LoadSetup(state, prompt);
}

ActivationResult StartUpActivate(ProgramState& state, League& league, Prompt& prompt) {
  ActivationResult result;

  state.setup.LeagueFolder = NormalizeLeagueFolder(state.setup.LeagueFolder);
  state.DataRootFolder = state.folders.root;

  const OpenWindows& w = state.windows;
  if (w.gameWindow || w.rosterWindow || w.modelWindow || w.penaltyWindow) {
    result.stop = ActivationStop::WindowsOpen;
    return result;
  }

  if (state.GameOver) state.GameInProgress = false;

  if (state.InstantMode || state.GameInProgress || state.InternetClient) {
    result.stop = ActivationStop::GameRunning;
    return result;
  }

  state.AutoplayRunning = false;
  LoadAddressBook(state.setup.LeagueFolder, state.addressBook, prompt);
  LoadSetup(state, prompt);
  LoadRules(state, league, prompt);

  // The mark is saved before the unpacking, so that an unpacking
  // that never returns is not tried at every start.
  if (state.setup.record.MediaUnpackedMark != kMediaUnpackedMark) {
    state.setup.record.MediaUnpackedMark = kMediaUnpackedMark;
    const fs::path seasonFolder = state.setup.LeagueFolder;
    state.setup.LeagueFolder = state.setup.ProgramFolder;
    SaveProgramSetup(state.setup, prompt);
    UnzipStadiums(state.folders, state.setup.ProgramFolder);
    UnzipSounds(state.folders, state.setup.ProgramFolder);
    UnzipPlayDiagrams(state.folders, state.setup.ProgramFolder);
    UnzipLogos(state.folders, state.setup.ProgramFolder);
    // The program folder stands in only while the archives are unpacked:
    // left in place, the news page and every command after a first start
    // would work on the program folder instead of the league just opened.
    state.setup.LeagueFolder = seasonFolder;
    result.mediaUnpacked = true;
    result.openStadiumPackagePage = prompt.AskYesNo(kStadiumPackageQuestion, kStadiumPackageQuestion);
  }
  return result;
}

}  // namespace fb

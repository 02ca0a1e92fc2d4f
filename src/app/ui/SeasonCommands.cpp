/*
 * Adds the commands that install, choose, zip, back up, copy and create seasons. They share one
 * SeasonServices object, held by shared pointer, so it lives as long as the last command that
 * captured it. Choosing, installing and creating a season all end in MakeCurrent, which loads what
 * belongs to the season and tells the main window. Zip, backup and copy only run their windows on
 * the current league folder.
 */
#include "app/ui/SeasonCommands.h"

#include <QStandardPaths>
#include <memory>
#include <utility>

#include "app/MainMenus.h"
#include "office/LeagueFolders.h"
#include "office/LeagueZip.h"
#include "office/ui/BackupLeagueForm.h"
#include "office/ui/BlankLeagueForm.h"
#include "office/ui/CopyLeagueForm.h"
#include "office/ui/InstallSeasonForm.h"
#include "office/ui/SeasonSelectionForm.h"
#include "office/ui/ZipLeagueForm.h"
#include "store/AddressBook.h"
#include "store/FormationLineups.h"
#include "store/LeagueRules.h"

namespace fb {

namespace {

// The formation counts the rules loader repairs a new league's rules with.
FormationCounts RulesFormationCounts() {
  FormationCounts counts;
  // Both tables are read from 1 up to and including the count, so index n is formation n and entry
  // 0 keeps its default.
  for (int n = 1; n <= kOffenseFormationCount; ++n) counts.receivers[n] = kFormationTables.formationWRCount[n];
  for (int n = 1; n <= kDefenseFormationCount; ++n) counts.defensiveBacks[n] = kFormationTables.formationDBCount[n];
  return counts;
}

struct SeasonServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  DialogRunner& dialogs;
  QWidget& window;
  std::function<void()> switched;
  // The zip window's check boxes keep their state while the program runs.
  LeagueZipGroups zipGroups;

  // Chooses the season first and stops with false if that fails, leaving the address book as it
  // was and `switched` uncalled. The address book comes before `switched`, so the main window
  // refreshes with the new season's entries already loaded.
  bool MakeCurrent(std::string_view folderName) {
    if (!ChooseSeason(program, league, folderName, prompt)) return false;
    LoadAddressBook(program.setup.LeagueFolder, program.addressBook, prompt);
    if (switched) switched();
    return true;
  }

  // Runs both as a command of its own and from inside the season selection window. The hooks may
  // capture `this` because the form is local and gone before the call returns.
  void InstallSeason() {
    InstallSeasonHooks hooks;
    hooks.makeCurrent = [this](std::string_view name) { return MakeCurrent(name); };
    hooks.downloadsFolder = [] {
      return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString());
    };
    FBInstallSeasonFromZip form(program.folders.seasons, program.setup, std::move(hooks), prompt, &window);
    dialogs.Run(form);
  }

  void ActiveSeason() {
    // A new league starts the player card's and the statistics check's
    // tallies afresh.
    program.ManCoverageInterceptions = 0;
    program.CoverManInterceptions = 0;
    program.penaltyTallies = {};
    // Set before the window opens, so it already holds while a choice is being made; a cancelled
    // window takes it back below.
    program.NewsRebuildPending = true;
    SeasonSelectionHooks hooks;
    hooks.chooseSeason = [this](std::string_view name) {
      // The game flags are cleared before the switch, so code run by `switched` no longer sees a
      // game in progress.
      program.InstantMode = false;
      program.GameInProgress = false;
      program.PlayoffGameFlag = false;
      return MakeCurrent(name);
    };
    hooks.installSeason = [this] { InstallSeason(); };
    SETUPFORM form(program.folders.seasons, program.setup.LeagueFolder, std::move(hooks), prompt, &window);
    dialogs.Run(form);
    // QDialog reports Rejected for Cancel, Esc and the close box alike, so each of these ways out
    // lands here.
    if (form.result() == QDialog::Rejected) {
      program.GameInProgress = false;
      program.InstantMode = false;
      program.NewsRebuildPending = false;
    }
  }

  // Makes the league on disk, then switches to it. The result is false if either step fails; when
  // only the switch fails, the new folder stays.
  bool CreateBlank(const std::string& typedName) {
    LeagueRulesContext context;
    context.photosRoot = program.folders.photos;
    context.sideOneSeasonYear = program.SideOneSeasonYear;
    context.currentLeagueLabel = program.CurrentLabelCaption;
    context.latestSeasonYear = program.LatestSeasonYear;
    context.formations = RulesFormationCounts();
    const auto made = CreateBlankLeague(program.folders.seasons, typedName, context, prompt);
    // Takes the name from the folder actually made, not from what was typed: a folder ending in
    // `seasons/Test` gives `Test`. `made` is tested first, so an empty result is not dereferenced.
    return made && MakeCurrent(made->folder.filename().string());
  }
};

}  // namespace

void RegisterSeasonCommands(SeasonCommandMap& commands, ProgramState& program, League& league, Prompt& prompt,
                            DialogRunner& dialogs, QWidget& window, std::function<void()> switched) {
  // The final `{}` starts the zip groups at their defaults; from then on the zip window works on
  // this one shared copy.
  auto services = std::make_shared<SeasonServices>(
      SeasonServices{program, league, prompt, dialogs, window, std::move(switched), {}});
  commands.emplace("INSTALLSEASON", [services] { services->InstallSeason(); });
  commands.emplace("ACTIVESEASON", [services] { services->ActiveSeason(); });
  commands.emplace("ZIPLEAGUEFILES", [services] {
    ProgramState& p = services->program;
    FBZIPLEAGUEFILES form(p.setup.LeagueFolder, p.folders.root, services->league.rules.LeagueName,
                          services->league.teams.TeamCities, services->zipGroups, services->prompt, &services->window);
    services->dialogs.Run(form);
  });
  commands.emplace("BACKUPLEAGUE", [services] {
    ProgramState& p = services->program;
    BACKUPLEAGUEFORM form(p.setup.LeagueFolder, p.folders.seasons, services->league.teams.TeamCities, services->prompt,
                          &services->window);
    services->dialogs.Run(form);
  });
  commands.emplace("COPYDATABASEMENU", [services] {
    ProgramState& p = services->program;
    FBCOPYDATABASE form(p.setup.LeagueFolder, p.folders.seasons, services->prompt, &services->window);
    services->dialogs.Run(form);
  });
  commands.emplace("CREATEBLANKLEAGUE", [services] {
    BLANKLEAGUE form(
        services->program.folders.seasons,
        [services](const std::string& typedName) { return services->CreateBlank(typedName); }, &services->window);
    services->dialogs.Run(form);
  });
}

}  // namespace fb

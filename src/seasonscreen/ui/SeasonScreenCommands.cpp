/*
 * Ties menu control names to the schedule and playoff commands, which all work on one shared
 * SeasonScreenServices. Each registered closure holds the shared pointer, so the services live as
 * long as the command map keeps the entry. A command first checks the folder or loads what it
 * needs, then runs its window through the dialog runner or passes the work to a callback of the
 * main window. Callbacks called directly here are tested first, so an unset one is skipped.
 */
#include "seasonscreen/ui/SeasonScreenCommands.h"

#include <QApplication>
#include <memory>

#include "platform/ui/BackgroundPicture.h"
#include "platform/ui/BusyCursor.h"
#include "seasonscreen/PlayoffFolder.h"
#include "seasonscreen/ScheduleEditing.h"
#include "seasonscreen/ui/PlayoffPictureWindow.h"
#include "seasonscreen/ui/PlayoffsWindow.h"
#include "seasonscreen/ui/ScheduleEditorWindow.h"

namespace fb {

namespace {

// The hourglass shows from the first step of the building to its end.
PlayoffFolderServices FolderServices(SeasonScreenServices& s) {
  // A std::function must be copyable, which a lambda holding a unique_ptr is not. The shared_ptr
  // around it also lets every copy of the callback work on the same cursor. The callback keeps `s`
  // by reference, so the result must not outlive the services.
  auto busy = std::make_shared<std::unique_ptr<BusyCursor>>();
  return PlayoffFolderServices{s.reports.state, s.reports.league, s.reports.prompt, s.openSeasonFolder,
                               [&s, busy](std::string_view text) {
                                 // The first text that is not empty creates the cursor, later ones
                                 // keep it, and an empty text drops it: "A", "B", "" gives create,
                                 // keep, release.
                                 if (text.empty()) {
                                   busy->reset();
                                 } else if (*busy == nullptr) {
                                   *busy = std::make_unique<BusyCursor>();
                                 }
                                 // Empty text is passed on too, so the label also learns that the
                                 // work has ended.
                                 if (s.showSeasonMode) s.showSeasonMode(text);
                               }};
}

bool InPlayoffFolder(const SeasonScreenServices& s) { return s.reports.league.rules.IsPlayoffFolder != 0; }

void NotPlayoffFolder(SeasonScreenServices& s) { s.reports.prompt.Inform(kNotPlayoffFolder, kNotPlayoffFolder); }

void EditSchedule(SeasonScreenServices& s) {
  ProgramState& program = s.reports.state;
  League& league = s.reports.league;
  // The schedule is read into the league before the editor opens on it. A failed load or a
  // declined confirmation leaves without an editor and without a refresh.
  if (!LoadSchedule(program.setup.LeagueFolder, league.teams.TeamCities, league.schedule, s.reports.prompt)) return;
  if (!ConfirmScheduleEditing(league.schedule, s.reports.prompt)) return;
  ScheduleEditorWindow editor(s.reports, s.dialogs, &s.window);
  s.dialogs.Run(editor);
  if (s.refresh) s.refresh();
}

void OpenBracket(SeasonScreenServices& s) {
  if (!InPlayoffFolder(s)) {
    NotPlayoffFolder(s);
    return;
  }
  ProgramState& program = s.reports.state;
  // Both flags hold only while the bracket is open; they are cleared again before a chosen game is
  // launched.
  program.GameInProgress = true;
  program.PlayoffGameFlag = true;
  int game = 0;
  {
    // The inner scope destroys the bracket window before the flags fall and the game starts, so
    // the chosen game is copied out first.
    PlayoffsWindow bracket(s.reports, s.dialogs, &s.window);
    SetBackgroundPicture(bracket, s.backgroundPicture);
    s.dialogs.Run(bracket);
    game = bracket.GameToPlay();
  }
  program.NewsRebuildPending = true;
  program.GameInProgress = false;
  program.PlayoffGameFlag = false;
  // Zero means that no game was chosen. Game 3 is launched with no refresh from here; with zero,
  // or with no launcher set, the screen is refreshed instead.
  if (game > 0 && s.playBracketGame) {
    s.playBracketGame(game);
  } else if (s.refresh) {
    s.refresh();
  }
}

void UnscheduledPlayoffGames(SeasonScreenServices& s) {
  // The refusal is also the message: an empty one lets the game go on, any other is shown and ends
  // the command.
  const std::string refusal = UnscheduledPlayoffRefusal(s.reports.state.setup.LeagueFolder,
                                                        s.seasonModeCaption ? s.seasonModeCaption() : std::string());
  if (!refusal.empty()) {
    s.reports.prompt.Inform(refusal, refusal);
    return;
  }
  if (s.playUnscheduledPlayoffGame) s.playUnscheduledPlayoffGame();
}

void ScheduledPlayoffGames(SeasonScreenServices& s) {
  if (!InPlayoffFolder(s)) {
    NotPlayoffFolder(s);
    return;
  }
  if (s.playScheduledGames) s.playScheduledGames();
}

// The refresh follows whatever the command came to, since nothing here looks at its outcome.
void CreatePlayoffFolder(SeasonScreenServices& s) {
  PlayoffFolderServices folder = FolderServices(s);
  CreatePlayoffFolderCommand(folder);
  if (s.refresh) s.refresh();
}

}  // namespace

void OpenPlayoffPicture(SeasonScreenServices& s, QWidget& parent) {
  PlayoffPictureWindow picture(s.reports.state, s.reports.league, s.reports.prompt, &parent);
  s.dialogs.Run(picture);
}

void ToggleSeasonModeCommand(SeasonScreenServices& s) {
  PlayoffFolderServices folder = FolderServices(s);
  ToggleSeasonMode(folder);
  if (s.refresh) s.refresh();
}

void RegisterSeasonScreenCommands(CommandMap& commands, CommandConditionMap& conditions,
                                  std::shared_ptr<SeasonScreenServices> services) {
  // An entry already registered under the same name is replaced, so a later registration wins.
  const auto add = [&](std::string_view control, void (*run)(SeasonScreenServices&)) {
    commands.insert_or_assign(std::string(control), [services, run] { run(*services); });
  };
  add("SCHEDULELEAGUE", EditSchedule);
  add("PlayoffRegularSeasonToggleMenu", ToggleSeasonModeCommand);
  add("ScheduledPlayoffGamesChartMenu", OpenBracket);
  add("UnscheduledPlayoffGamesMenu", UnscheduledPlayoffGames);
  add("ScheduledPlayoffGamesMenu", ScheduledPlayoffGames);
  add("CreatePlayoffFolderMenu", CreatePlayoffFolder);
  commands.insert_or_assign("PlayoffPictureMenu", [services] { OpenPlayoffPicture(*services, services->window); });
  // A college league has no playoff picture: the Reports entry only beeps.
  commands.insert_or_assign("PlyoffPictureMenu", [services] {
    if (services->reports.league.rules.IsCollege()) {
      QApplication::beep();
      return;
    }
    OpenPlayoffPicture(*services, services->window);
  });
  // The handler tests the college rule itself at each click, so a condition set earlier under this
  // name is dropped. One added after this call would stay in force.
  conditions.erase("PlyoffPictureMenu");
}

}  // namespace fb

/*
 * Runs the program's main window: it maps menu and label names to handlers, lays out the command
 * row and news page, and starts games. Menus, command labels and several news links go through one
 * command table, whose entries also decide what is enabled. Becoming active checks the league
 * again and refreshes the news, except while a game is running, since the game thread then has the
 * league. Starting or ending a game and changing the season must each be followed by
 * ApplyEnabling, or the menus would show the old state.
 */
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/MediaPackages.h"
#include "app/StartUp.h"
#include "app/WebsiteTeamPages.h"
#include "app/ui/AboutDialog.h"
#include "app/ui/NotebookModelCommands.h"
#include "app/ui/RulesCommand.h"
#include "app/ui/SeasonCommands.h"
#include "app/ui/StadiumEditor.h"
#include "gamescreen/GameScreenPlay.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "history/ui/DatabaseForm.h"
#include "history/ui/EncyclopediaForm.h"
#include "launch/ui/GameRequestChannel.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/PostGameWindows.h"
#include "launch/ui/ResumeWindow.h"
#include "launch/ui/ScenarioDialog.h"
#include "mainscreen/NewsLinks.h"
#include "mainscreen/NewsScreen.h"
#include "mainscreen/ui/NewsArea.h"
#include "narration/SpokenText.h"
#include "narration/ui/NarratorTranslationEditor.h"
#include "narration/ui/PhraseTableEditor.h"
#include "narration/ui/PlayByPlayWindow.h"
#include "gamescreen/ui/ClientGameScreen.h"
#include "narration/ui/PlayPresenter.h"
#include "net/session/HostGameSession.h"
#include "net/ui/HostPresenterPeer.h"
#include "net/ui/InternetOpponentWindow.h"
#include "net/ui/InternetSessions.h"
#include "net/ui/InternetWindowCommands.h"
#include "office/OriginalTeamReference.h"
#include "office/ui/CoachExchangeMenu.h"
#include "office/ui/DraftSettingsMenu.h"
#include "office/ui/GameExchangeMenu.h"
#include "office/ui/LeagueExportForm.h"
#include "office/ui/LeagueToolsForm.h"
#include "office/ui/PlayerSearchForm.h"
#include "office/ui/TeamEditorMenu.h"
#include "platform/RecordFile.h"
#include "platform/ui/QtSpeaker.h"
#include "reports/boxview/BoxFileReport.h"
#include "reports/compare/ui/CompareCommands.h"
#include "reports/leaders/ui/LeadersWindow.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ui/ReportWindowPresenter.h"
#include "reports/scouting/ui/ScoutingCommands.h"
#include "reports/season/ui/AwardsWindow.h"
#include "reports/season/ui/BoxSearchWindow.h"
#include "reports/season/ui/GameLogsWindow.h"
#include "reports/season/ui/RecordBookEditor.h"
#include "reports/season/ui/WebsiteWindow.h"
#include "reports/season/ui/WeekReportsWindow.h"
#include "reports/teamreports/ui/TeamReportsCommands.h"
#include "rosterscreen/ui/DraftCommands.h"
#include "rosterscreen/ui/PlayerCardCommands.h"
#include "rosterscreen/ui/RosterScreenOpener.h"
#include "rosterscreen/ui/StockFigure.h"
#include "rosterscreen/ui/TeamListCommands.h"
#include "season/GameResume.h"
#include "seasonscreen/ui/BigGameChartWindow.h"
#include "seasonscreen/ui/ScheduledGamesWindow.h"
#include "seasonscreen/ui/SeasonScreenCommands.h"
#include "seasonscreen/ui/StarNoteWindow.h"
#include "seasonscreen/ui/WeekdayDialog.h"
#include "tools/LeagueStatCheck.h"
#include "tools/ui/DeveloperMenu.h"
#include "tools/ui/PlayAnalysisWindow.h"
#include "tools/ui/SeasonDataMenu.h"

namespace fb {

namespace {

// The back colour of label 0 as designed; every label takes it as its
// normal look.
const QColor kCommandLabelColor(0x1f, 0x4e, 0x2c);
// A label whose window the program does not have yet reads as unavailable.
const QColor kDisabledTextColor(0x8f, 0xa8, 0x96);

// The window's sizes are kept in twips, as the layout rules are written.
constexpr double kTwipsPerPixel = 15;

// Takes the length from the view, so captions need no closing null character.
QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The order of the body matters. The presenter and the game services come first because the
// commands are registered with references to them; menus, labels and the season list follow;
// ApplyEnabling comes last because it walks all of those. Handlers that use members set later read
// them through this when they run, not when they are registered.
MainWindow::MainWindow(ProgramState& state, League& league, Prompt& prompt, UrlOpener& opener, DialogRunner& dialogs,
                       ReportPresenter* reportPresenter, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      league_(league),
      prompt_(std::make_unique<CountingPrompt>(prompt)),
      opener_(opener),
      dialogs_(dialogs),
      reportPresenter_(reportPresenter),
      speaker_(std::make_unique<QtSpeaker>()),
      narrator_(std::make_unique<Narrator>(*speaker_)) {
  // The sounds folder is known by now.
  narrator_->translations = LoadNarratorTranslations(state_.folders.sounds);
  ReportWindowPresenter* windowPresenter = nullptr;
  // A caller may supply its own presenter; otherwise the window makes and owns one. Either way
  // reportPresenter_ is set from here on, which the code below relies on when it dereferences it
  // for each report context. windowPresenter stays null for a supplied presenter, so the
  // visibility test below answers false and no film opener is set.
  if (reportPresenter_ == nullptr) {
    auto own = std::make_unique<ReportWindowPresenter>(state_, league_, reports_, *prompt_, dialogs_, opener_, this);
    own->SetPreferencesOpener([this](QWidget* over) { OpenGamePreferences(over); });
    windowPresenter = own.get();
    ownPresenter_ = std::move(own);
    reportPresenter_ = ownPresenter_.get();
  }
  postGame_ = std::make_unique<PostGameWindows>(
      ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_},
      [windowPresenter] {
        return windowPresenter != nullptr && windowPresenter->Window() != nullptr &&
               windowPresenter->Window()->isVisible();
      },
      ResolveInFolder(state_.folders.program, kBackgroundPictureFileName), *this);
  if (windowPresenter != nullptr)
    windowPresenter->SetFilmOpener(
        [this](const std::filesystem::path& film, int play) { postGame_->OpenFilm(film, play); });
  setObjectName("MAINMENU");
  setWindowTitle("Tolvane");
  auto* surface = new QWidget(this);
  surface->setObjectName("MainSurface");
  // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter would not
  // learn that the pointer had left the command labels for the bare surface.
  surface->setMouseTracking(true);
  surface->installEventFilter(this);
  // The background picture is set as a palette brush, which is painted only when the widget fills
  // its own background.
  surface->setAutoFillBackground(true);
  setCentralWidget(surface);
  news_ = std::make_unique<NewsScreen>(state_, league_, *prompt_);
  gameEnvironments_ = std::make_unique<GameEnvironmentOwner>(state_, league_, *prompt_);
  gameRequests_ = std::make_unique<GameRequestChannel>(gameEnvironments_->Computer(), this);
  gameRequests_->SetGameOverOpener(
      [this](Game& game, std::function<void()> left) { ShowGameOver(game, std::move(left)); });
  auto* starNote = new StarNoteWindow(state_, *prompt_, this);
  // The role is read when the note is shown, so a copy that began hosting after start-up gets the
  // host's role.
  gameRequests_->SetStarNoteOpener(
      [this, starNote](const Game& game, const StarNote& note, std::function<void()> closed) {
        starNote->ShowNote(game, note, state_.InternetHost ? StarNoteRole::InternetHost : StarNoteRole::Local,
                           std::move(closed));
      });
  playSpeaker_ = std::make_unique<NarratorSpeaker>(*narrator_, state_.setup.record);
  auto* playByPlay = new PlayByPlayWindow(*playSpeaker_, state_.folders.sounds, this);
  gameRequests_->SetPlayShower([playByPlay](const Game&, const ShownPlay& play, std::function<void()> shown) {
    playByPlay->Show(play, std::move(shown));
  });
  // The runner is built on the environments and on the channel's poster, so both must exist before
  // it.
  games_ = std::make_unique<GameThreadRunner>(*gameEnvironments_, gameRequests_->Poster());

  RegisterCommands();
  BuildMenus();
  AddDeveloperMenu(*menuBar(), DeveloperCommands{[this] {
                                                   ReportContext context{state_, league_, reports_, *prompt_,
                                                                         *reportPresenter_};
                                                   StatReportXXX(context,
                                                                 LeagueStatCheck(state_, league_,
                                                                                 gameEnvironments_->Counters(), *prompt_));
                                                 },
                                                 [this] { return games_ != nullptr && games_->Running(); }});
  // The menu is looked up by object name after AddDeveloperMenu has run. When there is none, the
  // season data tools are left out.
  if (auto* developer = findChild<QMenu*>(QStringLiteral("DeveloperMenu"))) {
    const auto showReport = [this](const Report& report) {
      ReportContext context{state_, league_, reports_, *prompt_, *reportPresenter_};
      StatReportXXX(context, report);
    };
    // The pending mark is set before Activate so that this very pass sees it. While a game runs
    // Activate returns at once, and the mark stays for a later one.
    const auto changed = [this] {
      state_.NewsRebuildPending = true;
      Activate();
    };
    AddSeasonDataTools(*developer, std::make_shared<SeasonDataCommands>(SeasonDataCommands{
                                       state_, league_, *prompt_, dialogs_, this, playSpeaker_.get(), showReport,
                                       [this] { OpenGamePreferences(this); }, changed,
                                       [this] { return games_ != nullptr && games_->Running(); }}));
  }
  BuildCommandLabels();
  BuildSeasonChooser();
  // The news area is made after the commands are registered. Code registered earlier therefore
  // tests newsArea_ for null, as the season mode label functions do.
  newsArea_ = new NewsArea(*surface, state_.setup.ProgramFolder,
                           NewsAreaActions{
                               [this](NewsLink kind, int target) { OpenNewsLink(kind, target); },
                               [this](int game) { OpenRecentGame(game); },
                               [this](int position) {
                                 // Choosing a view and scrolling the standings follow the same
                                 // pattern: news_ changes its page for the current geometry, then
                                 // ShowNews puts that page on screen.
                                 news_->ChooseView(position, newsGeometry_);
                                 ShowNews();
                               },
                               [this](int value) {
                                 news_->ScrollStandings(value, newsGeometry_);
                                 ShowNews();
                               },
                               [this] { RunCommand("ACTIVESEASON"); },
                               [this](int game) {
                                 if (launches_ != nullptr) launches_->PreviewUpcomingGame(game);
                               },
                               [this] { ToggleSeasonModeCommand(*seasonScreens_); },
                           });
  LoadBackgroundPicture();
  ApplyEnabling();
}

// Defined here, where the includes give the complete types that the owning pointers need for
// deletion.
MainWindow::~MainWindow() = default;

void MainWindow::ShowGameOver(Game& game, std::function<void()> done) {
  postGame_->ShowGameOver(game, std::move(done));
}

// Fills the command table that HasCommand and RunCommand read. A name missing from it makes its
// menu item count as having no command. Handlers run long after this method returns, so they
// capture this or shared owners rather than locals. The launch and season screens are set up last,
// yet handlers above may name them because they look them up on use.
void MainWindow::RegisterCommands() {
  const auto link = [this](std::string_view control, WebLink which) {
    commands_.emplace(control, [this, which] { OpenWebLink(which, opener_, *prompt_); });
  };
  // Some handlers capture this name by reference. That is sound after the method returns because
  // the name is itself a reference, so they stay bound to state_.folders and not to a local.
  const auto& folders = state_.folders;

  commands_.emplace("AboutMenu", [this] {
    // The dialog is a local object, destroyed as soon as Run returns; the editors below follow the
    // same pattern.
    FBabout about(state_.aboutLabels, ProgramBuildDate(), opener_, *prompt_, this);
    dialogs_.Run(about);
  });
  commands_.emplace("GAMEPREFERENCES", [this] { OpenGamePreferences(this); });
  commands_.emplace("PLAYBYPLAY", [this] {
    PhraseTableEditor editor(state_, *prompt_, this);
    dialogs_.Run(editor);
  });
  commands_.emplace("EditNarratorTranslationsMenu", [this] {
    NarratorTranslationEditor editor(state_, *narrator_, *prompt_, this);
    dialogs_.Run(editor);
  });
  commands_.emplace("PARKS", [this] {
    StadiumEditor editor(state_.parks, state_.folders.program, *prompt_, this);
    dialogs_.Run(editor);
  });
  commands_.emplace("ReinstallSoundFilesMenu",
                    [this, &folders] { ReinstallSoundFiles(folders, state_.setup.ProgramFolder, *prompt_); });
  commands_.emplace("ReinstallStadiumsPhotosMenu",
                    [this, &folders] { ReinstallStadiumPhotos(folders, state_.setup.ProgramFolder, *prompt_); });
  commands_.emplace("CleanImageFilesMenu", [this, &folders] {
    RemoveBlankImages(folders, state_.PhotoFolder, state_.ForceImageClean, *prompt_);
  });
  commands_.emplace("ManualMenu",
                    [this] { OpenHelpDocument(state_.setup.ProgramFolder, kManualDocument, opener_, *prompt_); });
  commands_.emplace("StrategyGuideMenu", [this] {
    OpenHelpDocument(state_.setup.ProgramFolder, kStrategyGuideDocument, opener_, *prompt_);
  });
  RegisterTeamListCommands(commands_, state_, league_, *prompt_, reports_, *reportPresenter_, dialogs_, *this,
                           [this](QWidget& over) { OpenPlayoffPicture(*seasonScreens_, over); });
  commands_.emplace("GAMEFILMS", [this] { postGame_->ShowFilmList(); });
  commands_.emplace("OpenPort32019", [this] { ExplainFirewallPort(*prompt_); });
  commands_.emplace("DeletePlayerFormOriginalTeamReference", [this] {
    OriginalTeamReferenceContext context{
        state_.setup.LeagueFolder, league_.rules, league_.teams.TeamCities, state_.parks, state_.eraTables, *prompt_};
    DeletePlayerFormOriginalTeamReference(context);
  });
  commands_.emplace("InternetDisconnect", [this] {
    // internet_ is assigned by the next statement. The handler reads it when the command runs, so
    // it may be registered before that. Enabling is worked out again only if the disconnect
    // reports true.
    if (DisconnectFromInternetOpponent(state_, *prompt_, [this] { internet_->EndSession(); })) ApplyEnabling();
  });
  internet_ = &RegisterInternetWindowCommands(
      commands_, state_, *prompt_, *this, [this] { ApplyEnabling(); },
      [this](ClientGameStart start) { return OpenClientGameScreen(std::move(start)); });
  link("InternetHelpmenu", WebLink::FindMyIpAddress);
  link("InternetHelp", WebLink::InternetHelp);
  link("ForwardPort32019", WebLink::RouterPortGuide);
  link("DownloadVarnelStadiumPackageMenu", WebLink::VarnelStadiumPackage);
  link("CheckForGameUpdates", WebLink::ServiceUpdates);
  link("ShopForFootballSeasons", WebLink::ShopForSeasons);
  link("visitBRELLIN", WebLink::VisitMaker);

  // The search command's handler keeps a copy of this shared pointer, so the card service lives as
  // long as that handler does, whatever happens to the member.
  playerCards_ = std::make_shared<LeaguePlayerCards>(state_, league_, *prompt_, dialogs_, opener_, *this);
  RegisterPlayerSearchCommands(commands_, state_, *prompt_, dialogs_, *this,
                               [cards = playerCards_](int team, int slot) { cards->Show(team, slot); });
  RegisterTeamEditorCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterDraftSettingsCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterLeagueToolsCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterGameExchangeCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterCoachExchangeCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterDraftCommands(commands_, state_, league_, *prompt_, reports_, *reportPresenter_, dialogs_, *this);
  RegisterLeagueExportCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterSeasonCommands(commands_, state_, league_, *prompt_, dialogs_, *this, [this] {
    // The statistics check of the new season reports that league's plays.
    gameEnvironments_->ClearCounters();
    // The list is refilled before the enabling so that both describe the season that has just been
    // made current.
    SetOpeningSeasonList();
    ApplyEnabling();
  });
  RegisterNotebookModelCommands(commands_, state_, league_, *prompt_, reports_, *reportPresenter_, dialogs_, *this,
                                [this] {
                                  SetOpeningSeasonList();
                                  ApplyEnabling();
                                });
  RegisterRulesCommand(commands_, state_, league_, *prompt_, dialogs_, *this,
                       ResolveInFolder(state_.folders.program, kBackgroundPictureFileName), [this] {
                         ApplyEnabling();
                         ShowNews();
                       });
  RegisterDatabaseCommands(commands_,
                           DatabaseFormServices{state_, league_, *prompt_, dialogs_,
                                                ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}},
                           opener_, &DrawStockFigure, *this);
  RegisterEncyclopediaCommands(commands_, state_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_},
                               *prompt_, dialogs_, *this);
  RegisterReportCommands(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, *this);
  playAnalysis_ = std::make_unique<PlayAnalysisOpener>(
      state_, league_, *prompt_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_, *this,
      ResolveInFolder(state_.folders.program, kBackgroundPictureFileName));
  commands_.emplace("GAMEBOARDANAL", [this] { playAnalysis_->Open(); });
  RegisterBigGameCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, *this);
  RegisterTeamReportCommands(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                             *this);
  RegisterCompareCommands(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                          *this);
  RegisterScoutingCommands(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                           *this);
  RegisterLeadersCommands(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                          *this);
  RegisterGameLogsCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                          *this);
  RegisterBoxSearchCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                           *this);
  RegisterRecordEditCommands(commands_, state_, league_, *prompt_, dialogs_, *this);
  RegisterAwardsCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_}, dialogs_,
                        *this);
  RegisterWeekReportsCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_},
                             dialogs_, *this);
  // The registration below receives a bare pointer, so the window keeps the object in a member and
  // makes it first.
  websitePages_ = std::make_unique<LeagueWebsiteTeamPages>(state_, league_, *prompt_);
  RegisterWebsiteCommand(commands_, ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_},
                         websitePages_.get(), dialogs_, *this);
  RegisterLaunchCommands();
  RegisterSeasonScreens();
}

// Gives the launch chain its steps as functions and registers the commands that begin a launch.
// The chain decides when a step runs; each step that opens a window reports back through the
// function it was handed, so the chain can go on after the user has answered.
void MainWindow::RegisterLaunchCommands() {
  const auto openSetup = [this](Game& game, std::function<void(std::optional<GameStartChoices>)> answer) {
    OpenGameSetup(state_, league_, *prompt_, game, launchDraws_, this, [answer](GameSetupDialog& dialog) {
      // A cancelled setup answers with nothing, which differs from an answer holding default
      // choices.
      if (dialog.GameSetupCancelled()) {
        answer(std::nullopt);
        return;
      }
      GameStartChoices choices;
      // Sides are numbered 1 and 2 throughout, so index 0 of the array is left untouched.
      for (int side : {1, 2}) choices.computerCoach[side] = dialog.ComputerCoach(side);
      choices.computerBothOffenses = dialog.ComputerBothOffenses();
      choices.computerBothDefenses = dialog.ComputerBothDefenses();
      choices.zoomIndex = dialog.ZoomIndex();
      answer(choices);
    });
  };
  const auto openScenario = [this](Game& game, std::function<void(std::optional<bool>)> answer) {
    // Both sides must come from the current league's folder. If side 1 does and side 2 comes from
    // another folder, leagueTeams is false.
    const LaunchState& launch = launches_->Launch().State();
    const bool leagueTeams =
        launch.SideFolder[1] == state_.setup.LeagueFolder && launch.SideFolder[2] == state_.setup.LeagueFolder;
    OpenScenario(game, league_.rules.QuarterMinutes, leagueTeams, *prompt_, launchDraws_, this,
                 [answer](ScenarioDialog& dialog) {
                   // There are three answers: nothing when the dialog was not accepted, true when
                   // the game stays a scenario, and false when the user turned it into a league
                   // game.
                   if (dialog.result() != QDialog::Accepted) {
                     answer(std::nullopt);
                     return;
                   }
                   answer(!dialog.ChangedToLeagueGame());
                 });
  };
  const auto chooseOpponent = [this](Game& game, std::function<void()> next) {
    auto* window = new InternetOpponentWindow(
        game,
        [this, &game, next](int remoteSide) {
          // A declined choice plays the game on this copy alone; the caller
          // is let go rather than left connected to a game it is not in.
          if (remoteSide == 0) {
            internet_->EndSession();
          } else {
            internet_->HostGame().OpponentChosen(game, remoteSide, league_.rules.TwoPointConversions == 1);
          }
          // The launch goes on after either choice, with or without a remote opponent.
          next();
        },
        this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
  };
  // The order of these entries must match the members of LaunchServices, because they are filled
  // by position.
  LaunchServices services{
      state_,
      league_,
      *prompt_,
      [this]() -> GameEnvironment& { return LaunchEnvironment(); },
      [this](GameLaunch& launch, std::function<void()> done) { PlayInstantGame(launch, std::move(done)); },
      openSetup,
      openScenario,
      [this](Game&, const GameScreenHeading& heading) { OpenGameScreen(launches_->Launch().TakeGame(), heading); },
      [this] { Activate(); },
      chooseOpponent,
  };
  launches_ = new LaunchChain(std::move(services), *this);
  commands_.emplace("EXHIBITION", [this] { launches_->Begin(LaunchCommand::Exhibition); });
  commands_.emplace("SCENARIOGAME", [this] { launches_->Begin(LaunchCommand::Scenario); });
  commands_.emplace("League", [this] { launches_->Begin(LaunchCommand::UnscheduledLeague); });
  commands_.emplace("RESUMEmenu", [this] {
    auto* window = new ResumeWindow(state_.setup.LeagueFolder, *prompt_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::finished, this, [this, window](int) {
      // An empty choice means no saved game was picked. A running game is tested here, when the
      // window closes, because one may have started while it was open.
      if (window->Chosen().empty() || games_->Running()) return;
      ResumedGame resumed = ResumeSavedGame(state_, league_, *prompt_, window->Chosen());
      if (resumed.result != ResumeResult::Resumed || resumed.game == nullptr) return;
      // The heading is made first, because the next line moves the game away and resumed.game is
      // null afterwards.
      const GameScreenHeading heading = MakeGameScreenHeading(*resumed.game, 0);
      OpenGameScreen(std::move(resumed.game), heading);
    });
    window->open();
  });
  commands_.emplace("AUTOPLAYGAME", [this] {
    ScheduledGamesServices services{state_,
                                    league_,
                                    *prompt_,
                                    *gameEnvironments_,
                                    *games_,
                                    gameRequests_->Poster(),
                                    [this](const Report& report) {
                                      ReportContext context{state_, league_, reports_, *prompt_, *reportPresenter_};
                                      StatReportXXX(context, report);
                                    },
                                    [this] { SaveLeagueRules(state_.setup.LeagueFolder, league_.rules, *prompt_); },
                                    [this](int game, QWidget* over, std::function<void()> chosen) {
                                      OpenWeekdayDialog(league_.schedule, game, *prompt_, over, std::move(chosen));
                                    }};
    // Enabling is worked out at once if a window opened, and again whenever that window calls the
    // function handed to it.
    if (OpenScheduledGames(std::move(services), this, [this] { ApplyEnabling(); }) != nullptr) ApplyEnabling();
  });
}

// Gathers what the season screens need from the main window: switching folders, reading and
// marking the season mode label, starting bracket and playoff games, and refreshing the news. The
// bundle is shared because the commands and the news links both use it. Its entries go by position
// and must keep the order of the struct's members.
void MainWindow::RegisterSeasonScreens() {
  seasonScreens_ = std::make_shared<SeasonScreenServices>(SeasonScreenServices{
      ReportContext{state_, league_, reports_, *prompt_, *reportPresenter_},
      dialogs_,
      *this,
      [this](const std::filesystem::path& folder) { return SwitchSeasonFolder(folder); },
      [this] { return newsArea_ == nullptr ? std::string() : newsArea_->SeasonModeLabel()->text().toStdString(); },
      [this](std::string_view text) {
        // Empty text leaves the label and its colours as they were.
        if (newsArea_ == nullptr || text.empty()) return;
        QLabel* label = newsArea_->SeasonModeLabel();
        label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        label->setStyleSheet("QLabel { background-color: red; color: white; }");
        // repaint draws at once instead of waiting for the event loop, so the mark shows even if
        // long work follows directly.
        label->repaint();
      },
      [this](int game) { launches_->PlayBracketGame(game); },
      [this] { launches_->Begin(LaunchCommand::UnscheduledPlayoff); },
      [this] { RunCommand("AUTOPLAYGAME"); },
      [this] {
        // Enabling comes first, then the news tables, then the display, because ShowNews draws
        // whatever page SetNews has left. The hook refills the season list if SetNews calls it.
        ApplyEnabling();
        news_->SetNews(newsGeometry_, [this] { SetOpeningSeasonList(); });
        ShowNews();
      },
      ResolveInFolder(state_.folders.program, kBackgroundPictureFileName),
  });
  RegisterSeasonScreenCommands(commands_, commandConditions_, seasonScreens_);
}

// Loads another season in place. The environments are told only after the league has been read,
// and the season list is refilled last. The method returns true on every path.
bool MainWindow::SwitchSeasonFolder(const std::filesystem::path& folder) {
  OpenSeasonFolder(state_, league_, folder, *prompt_);
  gameEnvironments_->SeasonChanged();
  SetOpeningSeasonList();
  return true;
}

// Hands out the environment for one launch step. The host is made on first use and kept, while the
// environment is replaced on each call. A returned reference is therefore good only until the next
// call, and a step must not hold on to it.
GameEnvironment& MainWindow::LaunchEnvironment() {
  // The coach and the snap phases follow the environment made last, so each
  // step of a launch takes a fresh one.
  if (launchHost_ == nullptr) launchHost_ = std::make_unique<InstantHost>(gameEnvironments_->Computer(), prompt_.get());
  launchEnvironment_ = gameEnvironments_->MakeEnvironment(*launchHost_, launchDraws_);
  return *launchEnvironment_;
}

// Plays a launched game without a game screen. The game is moved from the launch to the runner,
// which passes the outcome to the function below when it is finished. That function reports a
// failure, brings the enabling up to date and only then calls done, so the next step of the chain
// meets menus that match the idle state.
void MainWindow::PlayInstantGame(GameLaunch& launch, std::function<void()> done) {
  std::unique_ptr<Game> game = launch.TakeGame();
  if (game == nullptr) return;
  const bool started = games_->Play(
      std::move(game), *gameRequests_, DrawGameSeed(), [](Game& g, GameEnvironment& env) { PlayStartedGame(g, env); },
      [this, done](std::unique_ptr<Game>, GameThreadHost::Outcome outcome) {
        if (outcome == GameThreadHost::Outcome::Failed)
          prompt_->Inform("The game stopped before its end and was not saved.", "Tolvane");
        ApplyEnabling();
        done();
      });
  // Running now answers true, and this pass greys out what a running game forbids; the function
  // above lifts that again at the end.
  if (started) ApplyEnabling();
}

// Opens a window for a game and starts playing it there. The window gets its services first, then
// the peer if this copy hosts an opponent, then the game starts, and last the window is shown. The
// game belongs to the runner from the Play call on, so anything needed from it must be read
// before.
void MainWindow::OpenGameScreen(std::unique_ptr<Game> game, const GameScreenHeading& heading) {
  if (game == nullptr) return;
  auto* screen = new GameScreenWindow(gameEnvironments_->Computer(), state_, heading, this);
  screen->setAttribute(Qt::WA_DeleteOnClose);
  screen->SetServices({&league_, prompt_.get(), &reports_, reportPresenter_, &opener_, &dialogs_});
  screen->SetGameOverOpener([this](Game& g, std::function<void()> left) { ShowGameOver(g, std::move(left)); });
  screen->SetLeague(&league_);
  screen->SetNarration(*playSpeaker_, state_.folders.sounds);
  screen->SetAbandon([this] {
    // Giving up stops the running game first, then ends the hosted session's game and drops the
    // launch's hold on it; the enabling follows, once those have changed.
    games_->Abandon();
    // The question the opponent was asked goes with the game and its screen.
    internet_->HostedGameEnded();
    launches_->Launch().DropGame();
    ApplyEnabling();
  });
  // Read now because the game is moved away in the Play call. The value tells PlayOnGameScreen
  // whether to continue a started game or begin a new one.
  const bool resumed = game->modes.GameStarted;
  // The window deletes itself on closing, perhaps before the game ends. The guarded pointer then
  // turns null, and the end handler tests it instead of touching a deleted window.
  QPointer<GameScreenWindow> shown(screen);
  // A game of the session this copy hosts: the opponent's questions wait
  // for its messages, and the play is shown once the opponent has it.
  GameWindowSide* side = screen;
  HostGameSession* hosted = nullptr;
  // All three conditions are needed: this copy hosts, the opponent has a side (0 means none), and
  // the session is still live. If one fails, the game runs as a local one with the screen itself
  // as its side.
  if (state_.InternetHost && state_.RemoteSide > 0 && internet_->HostGame().Live()) {
    hosted = &internet_->HostGame();
    // The side and the peer are kept in members because the game goes on using them after this
    // method returns.
    sessionSide_ = std::make_unique<HostSessionWindowSide>(*hosted, *screen, gameEnvironments_->Computer());
    sessionPeer_ = std::make_unique<HostPresenterPeer>(*hosted);
    side = sessionSide_.get();
    if (screen->Presenter() != nullptr) screen->Presenter()->SetPeer(sessionPeer_.get());
  }
  // Set for each game, with null for a local one, so a sender from an earlier hosted game is not
  // kept.
  games_->SetInternetHost(hosted != nullptr ? &hosted->Sender() : nullptr);
  const bool started = games_->Play(
      std::move(game), *side, DrawGameSeed(),
      [resumed](Game& g, GameEnvironment& env) { PlayOnGameScreen(g, env, resumed); },
      [this, shown, hosted](std::unique_ptr<Game>, GameThreadHost::Outcome outcome) {
        // The hosted session is closed first, then a failure is reported and the launch lets go of
        // the game. The screen is told while it still exists. Activate comes last, after the
        // pending mark, so the news is rebuilt with the finished game.
        if (hosted != nullptr) internet_->HostedGameEnded();
        if (outcome == GameThreadHost::Outcome::Failed)
          prompt_->Inform("The game stopped before its end and was not saved.", "Tolvane");
        launches_->Launch().DropGame();
        if (shown != nullptr) shown->GameOver();
        ApplyEnabling();
        state_.NewsRebuildPending = true;
        Activate();
      });
  // If the runner refuses the game, the window is told that it is over and is never shown.
  if (!started) {
    screen->GameOver();
    return;
  }
  // The running game's environment is asked for after Play has succeeded, and both the screen and
  // the hosted session receive it before the window appears.
  screen->SetEnvironment(games_->Environment());
  if (hosted != nullptr) hosted->GameStarting(*games_->Environment());
  screen->show();
  ApplyEnabling();
}

// Opens the screen on the side that joined someone else's game. It returns an empty function if
// there is no game or one is already running, so the caller must test the result before calling
// it. Otherwise the result is the function PlayClientGameOnScreen gives for stopping the game.
std::function<void()> MainWindow::OpenClientGameScreen(ClientGameStart start) {
  if (start.game == nullptr || games_->Running()) return {};
  // Made before start is moved into the call below, which takes the game with it.
  const GameScreenHeading heading = MakeGameScreenHeading(*start.game, 0);
  auto* screen = new GameScreenWindow(gameEnvironments_->Computer(), state_, heading, this);
  screen->setAttribute(Qt::WA_DeleteOnClose);
  screen->SetServices({&league_, prompt_.get(), &reports_, reportPresenter_, &opener_, &dialogs_});
  screen->SetNarration(*playSpeaker_, state_.folders.sounds);
  std::function<void()> stop = PlayClientGameOnScreen(*screen, *games_, std::move(start), [this] { ApplyEnabling(); });
  ApplyEnabling();
  return stop;
}

void MainWindow::OpenGamePreferences(QWidget* parent) {
  // Marked before the dialog opens, so an activation that happens while it is open or as it closes
  // already finds the rebuild pending.
  state_.NewsRebuildPending = true;
  GameSetupDialog dialog(state_, league_, *prompt_, parent);
  dialogs_.Run(dialog);
  // The leader lines are built again straight away, because the options just edited may change
  // them, and are then drawn.
  news_->RebuildLeaderLines(newsGeometry_);
  ShowNews();
}

// A command counts as present if it is registered and its condition, when it has one, holds at
// this moment. The answer can change between calls, so it is asked again both for enabling and for
// running.
bool MainWindow::HasCommand(std::string_view control) const {
  if (!commands_.contains(control)) return false;
  const auto condition = commandConditions_.find(control);
  return condition == commandConditions_.end() || condition->second();
}

// Gives null for a name that no menu entry carries.
QAction* MainWindow::ActionFor(std::string_view control) const {
  const auto it = actions_.find(control);
  return it == actions_.end() ? nullptr : it->second;
}

// Builds the menu bar from the entry table. An entry without a parent goes into its main menu, and
// one with a parent goes into the submenu registered under that name. Submenus and plain items
// both land in actions_, so ApplyEnabling can reach each entry by its control name.
void MainWindow::BuildMenus() {
  std::map<std::string_view, QMenu*> submenus;
  for (int m = 0; m < kMainMenuCount; ++m) {
    menus_[static_cast<std::size_t>(m)] = menuBar()->addMenu(ToQ(kMainMenuCaptions[static_cast<std::size_t>(m)]));
  }
  for (const MenuEntry& e : MainMenuEntries()) {
    // A submenu must stand before its children in the table, since at throws for a name not yet
    // added.
    QMenu* owner = e.parent.empty() ? menus_[static_cast<std::size_t>(e.menu)] : submenus.at(e.parent);
    QAction* action = nullptr;
    if (e.submenu) {
      QMenu* sub = owner->addMenu(ToQ(e.caption));
      submenus.emplace(e.control, sub);
      action = sub->menuAction();
    } else {
      action = owner->addAction(ToQ(e.caption));
      // The handler takes its own copy of the name, so it does not depend on the entry after the
      // loop.
      const std::string control(e.control);
      connect(action, &QAction::triggered, this, [this, control] { RunCommand(control); });
    }
    action->setObjectName(ToQ(e.control));
    actions_.emplace(std::string(e.control), action);
  }
}

void MainWindow::BuildCommandLabels() {
  for (int i = 0; i < kCommandLabelCount; ++i) {
    const CommandLabelEntry& entry = CommandLabels()[static_cast<std::size_t>(i)];
    auto* label = new QLabel(centralWidget());
    label->setObjectName(QString("MainCommand%1").arg(i));
    label->setAlignment(Qt::AlignCenter);
    label->setText(ToQ(entry.caption));
    label->setToolTip(ToQ(entry.toolTip));
    label->setAutoFillBackground(true);
    // The labels are plain QLabels with no click signal; eventFilter turns their enter and release
    // events into highlighting and commands.
    label->installEventFilter(this);
    labels_[static_cast<std::size_t>(i)] = label;
  }
  ShowNormalLook();
}

void MainWindow::BuildSeasonChooser() {
  seasonChooser_ = new QWidget(centralWidget());
  seasonChooser_->setObjectName("OpeningPicture");
  auto* row = new QHBoxLayout(seasonChooser_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel("Seasons", seasonChooser_);
  seasonList_ = new QComboBox(seasonChooser_);
  seasonList_->setObjectName("OpeningSeasonList");
  seasonList_->setMinimumContentsLength(24);
  row->addWidget(caption);
  row->addWidget(seasonList_, 1);
  // activated is sent only when the user picks an entry. Clearing and refilling the list in code
  // therefore does not switch the season.
  connect(seasonList_, &QComboBox::activated, this, &MainWindow::SeasonChosen);
}

void MainWindow::LoadBackgroundPicture() {
  const fs::path file = ResolveInFolder(state_.folders.program, kBackgroundPictureFileName);
  QPixmap picture;
  // A missing or unreadable picture leaves the surface in its plain colour, without a message.
  if (!picture.load(QString::fromStdString(file.string()))) return;
  QPalette palette = centralWidget()->palette();
  palette.setBrush(QPalette::Window, QBrush(picture));
  centralWidget()->setPalette(palette);
}

// Brings the window up to date each time it becomes active: it checks the league, sets the
// enabling, lays out the window, refreshes the news and draws it. How far it goes depends on the
// stop reason. WindowsOpen leaves the layout and the page alone, and only Completed refreshes the
// news tables. The activating_ flag keeps a message box raised on the way from starting a second
// pass inside the first.
void MainWindow::Activate() {
  // The league belongs to the game thread until its game is handed back.
  if (activating_ || (games_ != nullptr && games_->Running())) return;
  activating_ = true;
  // The count starts at zero so that afterwards it tells whether this pass has shown a message.
  prompt_->shown = 0;
  const ActivationResult result = StartUpActivate(state_, league_, *prompt_);
  ApplyEnabling();
  if (result.stop != ActivationStop::WindowsOpen) {
    ShowNormalLook();
    ResizeMainMenu();
  }
  if (result.stop == ActivationStop::Completed) {
    // A rebuild refills the season list itself, before it reads the league;
    // otherwise the list is refilled here.
    bool refilled = false;
    // The hook writes to a local by reference, so SetNews has to call it before returning and must
    // not keep it.
    news_->SetNews(newsGeometry_, [this, &refilled] {
      SetOpeningSeasonList();
      refilled = true;
    });
    if (!refilled) SetOpeningSeasonList();
  }
  if (result.stop != ActivationStop::WindowsOpen) ShowNews();
  if (result.openStadiumPackagePage) OpenWebLink(WebLink::VarnelStadiumPackage, opener_, *prompt_);
  // Closing a message box makes the window active again. Without this flag that activation would
  // start another full pass, which could show the same message and so never settle.
  skipNextActivation_ = prompt_->shown > 0;
  activating_ = false;
}

// Works out from the program state which menus, items and labels are usable, and applies it to the
// widgets. The command test is passed in, so unregistered commands and unmet conditions count too.
// Call it after any change to the league, the connection or the running game.
void MainWindow::ApplyEnabling() {
  const bool gamePlaying = games_ != nullptr && games_->Running();
  const MenuEnabling on = ComputeMenuEnabling(
      state_, [this](std::string_view control) { return HasCommand(control); }, gamePlaying);
  for (int m = 0; m < kMainMenuCount; ++m) {
    menus_[static_cast<std::size_t>(m)]->menuAction()->setEnabled(on.menus[static_cast<std::size_t>(m)]);
  }
  const auto entries = MainMenuEntries();
  // The enabling flags are matched by position to the table BuildMenus used, so item i belongs to
  // entry i.
  for (std::size_t i = 0; i < entries.size(); ++i)
    actions_.at(std::string(entries[i].control))->setEnabled(on.items[i]);
  for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setEnabled(on.commandLabels[i]);
  commandLabelsInert_ = on.commandLabelsInert;
  // Another season would pull the league from under the game.
  if (seasonList_ != nullptr) seasonList_->setEnabled(!gamePlaying);
}

// Computes the command row and the news geometry from the window's outer size and stores the scale
// in the shared layout. It works in twips, 15 to a pixel: a frame of 900 by 600 pixels becomes
// 13500 by 9000. While a game is in progress or this copy is an internet client, the existing
// layout stays.
void MainWindow::ResizeMainMenu() {
  if (state_.GameInProgress || state_.InternetClient) return;
  const QRect outer = frameGeometry();
  const double w = outer.width() * kTwipsPerPixel;
  const double h = outer.height() * kTwipsPerPixel;

  ScreenLayout& layout = state_.layout;
  if (const QScreen* s = screen()) {
    // A maximised window counts its own frame as the screen; otherwise the real screen size is
    // used. A screen of 1920 by 1080 gives an aspect of about 1.78, and a height of zero leaves
    // the previous aspect in place.
    layout.ScreenWidthPixels = isMaximized() ? w / kTwipsPerPixel : s->geometry().width();
    layout.ScreenHeightPixels = isMaximized() ? h / kTwipsPerPixel : s->geometry().height();
    if (layout.ScreenHeightPixels > 0) layout.ScreenAspect = layout.ScreenWidthPixels / layout.ScreenHeightPixels;
  }

  const CommandRowLayout row = LayOutCommandRow(w, h);
  layout.ScreenScaleX = row.ScreenScaleX;
  layout.ScreenScaleY = row.ScreenScaleY;
  layout.CommandLabelFontSize = row.CommandLabelFontSize;

  // The rules place the labels in the outer window; the surface starts
  // below the menu bar, so the row's top is taken from there.
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    QLabel* label = labels_[i];
    label->setText(ToQ(CommandLabels()[i].caption));
    label->setToolTip(ToQ(CommandLabels()[i].toolTip));
    QFont font = label->font();
    font.setPointSize(row.CommandLabelFontSize);
    label->setFont(font);
    // Each value is rounded separately to the nearest pixel: 1000 twips are 66.67 pixels and
    // become 67.
    label->setGeometry(static_cast<int>(std::lround(row.left[i] / kTwipsPerPixel)),
                       static_cast<int>(std::lround(row.top / kTwipsPerPixel)),
                       static_cast<int>(std::lround(row.width[i] / kTwipsPerPixel)),
                       static_cast<int>(std::lround(row.height / kTwipsPerPixel)));
  }
  // The news starts where the command row ends, so this must follow the row's layout. ShowNews and
  // the calls to news_ use the stored result.
  newsGeometry_ = LayOutNewsArea(w, h, row.top + row.height);
}

// Draws the current page and then places the season chooser over it. It reads no league files;
// whoever changes the tables or the geometry does that first.
void MainWindow::ShowNews() {
  if (newsArea_ == nullptr) return;
  newsArea_->Show(news_->Page(), news_->Tables().viewList, news_->Tables().TeamOfView(news_->Page().viewIndex),
                  newsGeometry_);
  // The season chooser sits under the panel picture, its right edge on the
  // year label's, and stays inside the window however small it is.
  seasonChooser_->adjustSize();
  const QRect year = newsArea_->ToSurface(newsGeometry_.yearLabel);
  const QRect panel = newsArea_->ToSurface(newsGeometry_.picture2);
  // A height of 100 layout units is converted to pixels, so the gap under the panel scales with
  // the page.
  const int below = newsArea_->ToSurface(NewsRect{0, 0, 0, 100}).height();
  const QSize surface = centralWidget()->size();
  // right() is the last pixel inside the rectangle, hence the 1. With a surface 900 wide, a
  // chooser 250 wide and a year label ending at pixel 799, left is 800 - 250 = 550, within the
  // limit of 650. The inner max keeps the upper bound at 0 or more when the chooser is wider than
  // the surface, since clamp needs its bounds in order.
  const int left =
      std::clamp(year.right() + 1 - seasonChooser_->width(), 0, std::max(0, surface.width() - seasonChooser_->width()));
  const int top = std::clamp(panel.bottom() + 1 + below, 0, std::max(0, surface.height() - seasonChooser_->height()));
  seasonChooser_->move(left, top);
  // The news area shares the surface, so the chooser is raised to stay on top of it.
  seasonChooser_->raise();
}

// Follows a link on the news page. The meaning of target depends on the kind: the roster screen,
// the player lookup and the playoff box each read it in their own way, and the playoff picture
// ignores it. Nothing opens while a game is in progress.
void MainWindow::OpenNewsLink(NewsLink kind, int target) {
  if (state_.GameInProgress) return;
  switch (kind) {
    case NewsLink::Team:
      state_.GameStarted = false;
      state_.ScreenMode = "ROSTER";
      OpenRosterScreen(state_, league_, *prompt_, reports_, *reportPresenter_, dialogs_, target, this,
                       [this](QWidget& over) { OpenPlayoffPicture(*seasonScreens_, over); });
      break;
    case NewsLink::Player:
      // A target that matches no player gives no card, and the skip mark is then left unset too.
      if (const auto card = PlayerLinkTarget(news_->Tables(), target)) {
        // The card changes nothing the page shows: its closing leaves the
        // page as it is.
        state_.NewsSkipOnce = true;
        playerCards_->Show(card->team, card->slot);
      }
      break;
    case NewsLink::PlayoffPicture:
      OpenPlayoffPicture(*seasonScreens_, *this);
      break;
    case NewsLink::PlayoffBox:
      if (const auto report = PlayoffBoxReport(state_.setup.LeagueFolder, target, *prompt_)) {
        ReportContext context{state_, league_, reports_, *prompt_, *reportPresenter_};
        StatReportXXX(context, *report);
      }
      break;
    case NewsLink::None:
      break;
  }
}

void MainWindow::OpenRecentGame(int game) {
  if (state_.GameInProgress) return;
  const auto& games = league_.schedule.ScheduleGames;
  // Games are numbered from 1, so game 1 is element 0. Zero, negative numbers and numbers past the
  // end of the schedule are ignored.
  if (game < 1 || static_cast<std::size_t>(game) > games.size()) return;
  // Closing the report activates this window again; the mark is set before it opens, as for a
  // player card.
  state_.NewsSkipOnce = true;
  if (const auto report =
          ScheduleGameBoxReport(state_.setup.LeagueFolder, games[static_cast<std::size_t>(game - 1)], *prompt_)) {
    ReportContext context{state_, league_, reports_, *prompt_, *reportPresenter_};
    StatReportXXX(context, *report);
  }
}

// Gives all labels the designed colours and clears their highlight flags together, so that flags
// and looks agree.
void MainWindow::ShowNormalLook() {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i]->setStyleSheet(QString("QLabel { background-color: %1; color: white; } QLabel:disabled { color: %2; }")
                                  .arg(kCommandLabelColor.name(), kDisabledTextColor.name()));
    highlighted_[i] = false;
  }
}

void MainWindow::Highlight(int index) {
  // A label already lit is left alone, which saves setting the style sheets again on repeated
  // enter events.
  if (commandLabelsInert_ || highlighted_[static_cast<std::size_t>(index)]) return;
  // The other labels are reset first, so at most one is lit.
  ShowNormalLook();
  labels_[static_cast<std::size_t>(index)]->setStyleSheet(
      QString("background-color: white; color: %1;").arg(kCommandLabelColor.name()));
  highlighted_[static_cast<std::size_t>(index)] = true;
}

void MainWindow::RunCommand(std::string_view control) {
  // The condition is tested again at the moment of the click, since the state may have changed
  // after the menu was last enabled.
  if (HasCommand(control)) commands_.find(control)->second();
}

void MainWindow::ClickCommandLabel(int index) {
  if (commandLabelsInert_ || !labels_[static_cast<std::size_t>(index)]->isEnabled()) return;
  // The entry is found by the text the label shows, not by its index, so the label must carry a
  // caption exactly as the table has it.
  const CommandLabelEntry* entry = FindCommandLabel(labels_[static_cast<std::size_t>(index)]->text().toStdString());
  if (entry == nullptr) return;
  // Exit is told apart by its caption and goes through ExitProgram instead of the command table.
  if (entry->caption == kExitCaption) {
    ExitProgram();
    return;
  }
  RunCommand(entry->control);
}

// Refills the chooser from the seasons folder. If the folder cannot be listed, the setup is saved
// and loaded again, and the list stays empty.
void MainWindow::SetOpeningSeasonList() {
  seasonList_->clear();
  const auto seasons = ListSeasons(state_.folders.seasons);
  if (!seasons) {
    SaveProgramSetup(state_.setup, *prompt_);
    LoadSetup(state_, *prompt_);
    return;
  }
  for (const std::string& name : *seasons) seasonList_->addItem(QString::fromStdString(name));
  // No row is selected, so the box shows the placeholder text with the current season, and the
  // user can pick any row.
  seasonList_->setCurrentIndex(-1);
  seasonList_->setPlaceholderText(
      QString::fromStdString(SeasonChooserText(state_.setup.LeagueFolder, state_.folders.seasons)));
}

// Switches to the season picked in the chooser. The wait cursor is pushed on a stack, so each path
// after it must reach the matching restore; there is no early return in between. If the choice is
// refused, the environments and the news are left alone.
void MainWindow::SeasonChosen(int row) {
  if (row < 0) return;
  // Disabled so that a second pick cannot arrive while the first is still loading.
  seasonList_->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool chosen = ChooseSeason(state_, league_, seasonList_->itemText(row).toStdString(), *prompt_);
  if (chosen) gameEnvironments_->SeasonChanged();
  // The new league may offer other commands.
  ApplyEnabling();
  // The chooser sits on the window itself, so no activation follows to
  // bring the news page to the new league.
  if (chosen) {
    // The hook refills the list during the rebuild, so the placeholder names the new season.
    news_->SetNews(newsGeometry_, [this] { SetOpeningSeasonList(); });
    ShowNews();
  }
  QGuiApplication::restoreOverrideCursor();
  seasonList_->setEnabled(true);
}

void MainWindow::ExitProgram() {
  if (!ConfirmExit(state_, *prompt_)) return;
  // Set before close, which calls closeEvent directly; without it the user would be asked a second
  // time.
  exitApproved_ = true;
  close();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event is sent both on gaining and on losing activation, and only gaining it matters here.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  if (skipNextActivation_) {
    // The flag covers one activation, the one that follows a message box; the next runs in full.
    skipNextActivation_ = false;
    return;
  }
  Activate();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The geometry has to be computed first, because the page is painted for it and then shown with
  // it.
  ResizeMainMenu();
  // The page is laid out again for the new size; the tables stay.
  news_->PaintNews(newsGeometry_);
  ShowNews();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Reached without approval when the window is closed by its frame or by the system, so the
  // question is asked here. Ignoring the event keeps the window open and leaves a running game
  // untouched.
  if (!exitApproved_) {
    if (!ConfirmExit(state_, *prompt_)) {
      event->ignore();
      return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    RemoveEmptyImagesAtClose(state_.folders, state_.PhotoFolder);
    QGuiApplication::restoreOverrideCursor();
  }
  // A game still running is left where it stands, nothing more of it saved;
  // an autoplay run plays no further game.
  for (auto* autoplay : findChildren<ScheduledGamesWindow*>()) autoplay->StopForExit();
  games_->Abandon();
  event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Escape leaves the program by the same question as the Exit label; other keys go to the base
  // class.
  if (event->key() == Qt::Key_Escape) {
    ExitProgram();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// Watches the surface and the command labels. A mouse move on the surface means the pointer is on
// no label, so the highlight goes; entering a label lights it, and releasing a button on it runs
// its command.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::MouseMove) {
    if (!commandLabelsInert_) ShowNormalLook();
    // False lets the surface handle the move as usual; the filter only observes it.
    return false;
  }
  for (int i = 0; i < kCommandLabelCount; ++i) {
    if (watched != labels_[static_cast<std::size_t>(i)]) continue;
    if (event->type() == QEvent::Enter) Highlight(i);
    // The release counts for whichever mouse button was let go. ClickCommandLabel itself ignores
    // inert and disabled labels, so no test is needed here.
    if (event->type() == QEvent::MouseButtonRelease) ClickCommandLabel(i);
    break;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace fb

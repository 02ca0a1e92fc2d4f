#pragma once
// The main window: the row of 14 command labels, the seven menus, the
// season chooser and, below the command row, the news page. It runs the
// start-up's activation whenever it becomes the active window again, which
// brings the news page up to date, and ends the program.

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainMenus.h"
#include "app/ui/WebLinks.h"
#include "mainscreen/NewsPage.h"
#include "net/session/ClientGame.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameLaunch.h"
#include "season/GameThreadHost.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMenu;

namespace fb {

class GameRequestChannel;
class HostPresenterPeer;
class HostSessionWindowSide;
class InternetSessions;
class LaunchChain;
class Game;
class LeaguePlayerCards;
class NewsArea;
class NewsScreen;
class PlayAnalysisOpener;
class PostGameWindows;
class Speaker;
struct Narrator;
struct SeasonScreenServices;
class WebsiteTeamReports;

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Every service must outlive the window. Reports go to `reportPresenter`;
  // without one, to the report window.
  MainWindow(ProgramState& state, League& league, Prompt& prompt, UrlOpener& opener, DialogRunner& dialogs,
             ReportPresenter* reportPresenter = nullptr, QWidget* parent = nullptr);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  // The activation steps of the start-up, then the menus enabled from the
  // state. Runs by itself each time the window becomes active.
  void Activate();
  // `EnableMainMenu` and the enabling of the top menus and labels.
  void ApplyEnabling();
  // Whether the program has the work behind a menu control yet.
  bool HasCommand(std::string_view control) const;

  QAction* ActionFor(std::string_view control) const;
  QLabel* CommandLabel(int index) const { return labels_[static_cast<std::size_t>(index)]; }
  bool CommandLabelHighlighted(int index) const { return highlighted_[static_cast<std::size_t>(index)]; }
  NewsScreen& News() const { return *news_; }
  LaunchChain& Launches() const { return *launches_; }
  // The Game Over window of a finished game; `done` runs once the user has
  // left it, and the game must live until then.
  void ShowGameOver(Game& game, std::function<void()> done);
  PostGameWindows& PostGame() const { return *postGame_; }
  NewsArea& NewsControls() const { return *newsArea_; }
  // What every game of the program is played with, and the game thread
  // with the window's end of its requests.
  GameEnvironmentOwner& GameEnvironments() { return *gameEnvironments_; }
  GameRequestChannel& GameRequests() { return *gameRequests_; }
  GameThreadRunner& Games() { return *games_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildCommandLabels();
  void BuildSeasonChooser();
  void RegisterCommands();
  void LoadBackgroundPicture();

  void ResizeMainMenu();
  void ShowNews();
  void OpenNewsLink(NewsLink kind, int target);
  void OpenRecentGame(int game);
  void RegisterLaunchCommands();
  void RegisterSeasonScreens();
  // Opens `folder` as the season chooser does.
  bool SwitchSeasonFolder(const std::filesystem::path& folder);
  GameEnvironment& LaunchEnvironment();
  void PlayInstantGame(GameLaunch& launch, std::function<void()> done);
  // Plays `game` on the game screen: a started game, or a resumed one.
  void OpenGameScreen(std::unique_ptr<Game> game, const GameScreenHeading& heading);
  // The game screen of a joined internet game; returns what stops it.
  std::function<void()> OpenClientGameScreen(ClientGameStart start);
  void Highlight(int index);
  void ShowNormalLook();
  void RunCommand(std::string_view control);
  // "&Game Preferences", over `parent`; the leader lines are rebuilt after.
  void OpenGamePreferences(QWidget* parent);
  void ClickCommandLabel(int index);
  void SetOpeningSeasonList();
  void SeasonChosen(int row);
  void ExitProgram();

  ProgramState& state_;
  League& league_;
  std::unique_ptr<CountingPrompt> prompt_;
  UrlOpener& opener_;
  DialogRunner& dialogs_;

  // What the report commands keep from one report to the next.
  ReportState reports_;
  std::unique_ptr<ReportPresenter> ownPresenter_;
  ReportPresenter* reportPresenter_ = nullptr;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<Narrator> narrator_;
  // The web site's comparison and team pages, built from the league's files.
  std::unique_ptr<WebsiteTeamReports> websitePages_;
  // The voice the play-by-play speaks with: the narrator's, through its table.
  std::unique_ptr<Speaker> playSpeaker_;

  CommandMap commands_;
  CommandConditionMap commandConditions_;
  std::map<std::string, QAction*, std::less<>> actions_;
  std::array<QMenu*, kMainMenuCount> menus_{};
  std::array<QLabel*, kCommandLabelCount> labels_{};
  std::array<bool, kCommandLabelCount> highlighted_{};
  std::shared_ptr<LeaguePlayerCards> playerCards_;
  LaunchChain* launches_ = nullptr;
  std::shared_ptr<SeasonScreenServices> seasonScreens_;
  std::unique_ptr<PostGameWindows> postGame_;
  std::unique_ptr<NewsScreen> news_;
  std::unique_ptr<PlayAnalysisOpener> playAnalysis_;
  NewsArea* newsArea_ = nullptr;
  // Where the news page sits, from the window's size at its last layout.
  NewsGeometry newsGeometry_;
  QWidget* seasonChooser_ = nullptr;
  QComboBox* seasonList_ = nullptr;
  bool commandLabelsInert_ = false;

  bool activating_ = false;
  // A message shown during an activation brings the window back to the
  // front when it closes; that return must not activate again, or a
  // failure that repeats would show its message for ever.
  bool skipNextActivation_ = false;
  // Set once the user agreed to end: the Exit label and Esc end without the
  // image clean-up that the close box does.
  bool exitApproved_ = false;

  // The internet session, and the game screen's side and presenter's peer
  // of a game it hosts; the game thread may ask the side until it ends.
  InternetSessions* internet_ = nullptr;
  std::unique_ptr<HostSessionWindowSide> sessionSide_;
  std::unique_ptr<HostPresenterPeer> sessionPeer_;

  // Last, so that a game still running is abandoned, and its thread ended,
  // before anything it uses goes.
  std::unique_ptr<GameEnvironmentOwner> gameEnvironments_;
  std::unique_ptr<GameRequestChannel> gameRequests_;
  std::unique_ptr<GameThreadRunner> games_;
  // What a launched game is loaded and prepared with on this thread before
  // the game thread plays it.
  std::unique_ptr<InstantHost> launchHost_;
  GameDraws launchDraws_;
  std::unique_ptr<GameEnvironment> launchEnvironment_;
};

}  // namespace fb

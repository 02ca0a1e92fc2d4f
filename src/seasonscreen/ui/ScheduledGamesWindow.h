#pragma once
// The Scheduled Games window: one week of the schedule to mark and play,
// the standings, the leaders and the now-playing panel of a game followed
// live. Its runs play on the program's game thread; the window only follows
// them.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/Prompt.h"
#include "season/AutoplaySession.h"
#include "season/GameThreadHost.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QWidget;

namespace fb {

struct Report;

struct ScheduledGamesServices {
  ProgramState& program;
  League& league;
  Prompt& prompt;
  GameEnvironmentOwner& environments;
  GameThreadRunner& games;
  GameRequestPost post;
  // Shows a box score report.
  std::function<void(const Report&)> showReport;
  // Writes the league rules after the ticker check changed.
  std::function<void()> saveRules;
  // The schedule editor's weekday dialog for a game (1-based schedule
  // index) over the window; `chosen` runs once it has closed. Without one a
  // click on the day column does nothing.
  std::function<void(int gameIndex, QWidget* over, std::function<void()> chosen)> chooseWeekday;
};

class ScheduledGamesWindow final : public QDialog {
  Q_OBJECT

 public:
  // The schedule of the league folder open in `services.program`: a
  // playoff folder's scheduled games open the same way once it is the
  // folder open.
  explicit ScheduledGamesWindow(ScheduledGamesServices services, QWidget* parent = nullptr);
  ScheduledGamesWindow(const ScheduledGamesWindow&) = delete;
  ScheduledGamesWindow& operator=(const ScheduledGamesWindow&) = delete;
  ~ScheduledGamesWindow() override;

  // A run goes on (between games or inside one).
  bool Running() const { return session_ != nullptr; }
  // A key-play pause waits for a command.
  bool Paused() const { return pauseReply_ != nullptr; }
  int Week() const { return week_; }
  // The program closes: a run stops after the current game, and a pause
  // is left unanswered for the program's abandon to end.
  void StopForExit();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class PauseSide;

  void BuildControls();
  void Activate();
  void DisplaySked();
  void DisplayStandings();
  void DisplayLeaders();
  void ShowWeek(int week);
  void MarkFromList(int item);
  void ClickGrid(int row, int column);
  void OpenBox(int gameIndex);
  void ChooseTeam(int entry, bool favorite);
  void AllComputer();
  void Play();
  void StopRun();
  void Cancel();
  void Leave();
  void GameStarted(int played, int total, int week, const std::string& visitor, const std::string& home);
  void GameEnded(std::shared_ptr<const SeasonSnapshot> snapshot, int played);
  void RunFinished(AutoplayStart last, int played);
  void ShowNowPlaying(const NowPlayingView& view);
  void BeginPause(const Game& game, GameReply<AutoplayResume> reply);
  void EndPause(AutoplayResume command);
  void CountDown();
  void SetCommandsEnabled(bool on);
  void ShowPicture(QLabel* image, const std::filesystem::path& file, bool stockWhenNone);
  void ShowStockPanel();
  NowPlayingFolders Folders() const;
  void SaveOnLeaving();

  ScheduledGamesServices services_;
  std::unique_ptr<PauseSide> side_;
  std::unique_ptr<AutoplaySession> session_;
  // The season as the window shows it: the league's own while no run goes
  // on, the last game's snapshot during a run.
  std::shared_ptr<const SeasonSnapshot> shown_;
  SeasonSnapshot own_;
  std::vector<int> weekRows_;
  int week_ = 1;
  // What a click on the grid or CPU does once the run it stopped has ended.
  std::function<void()> afterRun_;
  bool closeAfterRun_ = false;
  bool exitPending_ = false;

  GameReply<AutoplayResume> pauseReply_;
  std::unique_ptr<Game> pausedCopy_;
  int countdown_ = 0;

  QTableWidget* grid_ = nullptr;
  QLabel* weekLabel_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QListWidget* gameList_ = nullptr;
  QComboBox* selectTeam_ = nullptr;
  QComboBox* favoriteTeam_ = nullptr;
  QPushButton* cpu_ = nullptr;
  QCheckBox* ticker_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* pause_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* frame1_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QTabWidget* standTab_ = nullptr;
  std::array<QTableWidget*, 2> standLists_{};
  QTabWidget* leaderTab_ = nullptr;
  std::array<QTableWidget*, kLeaderGridCount> leaderGrids_{};
  QWidget* nowPlaying_ = nullptr;
  QLabel* notAvailable_ = nullptr;
  std::array<QLabel*, 3> teamLabels_{};
  std::array<QLabel*, 3> scoreLabels_{};
  std::array<QLabel*, 3> logoImages_{};
  std::array<QLabel*, 3> uniformImages_{};
  std::array<QLabel*, 3> qbImages_{};
  // By image: the file it shows, so a play that changes nothing loads
  // nothing.
  std::map<QLabel*, std::filesystem::path> shownPictures_;
  QLabel* quarterLabel_ = nullptr;
  QLabel* clockLabel_ = nullptr;
  QLabel* downLabel_ = nullptr;
  QLabel* onLabel_ = nullptr;
  QListWidget* pbpList_ = nullptr;
  QLabel* timerLabel_ = nullptr;
  QTimer* countdownTimer_ = nullptr;
  QPushButton* continue_ = nullptr;
  QPushButton* nextPlay_ = nullptr;
  QPushButton* finish_ = nullptr;
  QPushButton* exit_ = nullptr;
  QPushButton* join_ = nullptr;
  QPushButton* box_ = nullptr;
  QLabel* pleaseWait_ = nullptr;
};

// The Play menu's "Scheduled &League Game(s)": reads the schedule and the
// leaders of the open league, then shows the window over `parent`, modal to
// it without a loop of its own. `closed` runs once the window has closed.
ScheduledGamesWindow* OpenScheduledGames(ScheduledGamesServices services, QWidget* parent,
                                         std::function<void()> closed);

}  // namespace fb

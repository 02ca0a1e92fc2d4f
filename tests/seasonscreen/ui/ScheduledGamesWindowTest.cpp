// The Scheduled Games window as the program opens it from the Play menu on a
// fresh data root: a whole season played from it while the window thread
// stays free, the views it leaves, and a key-play pause that closing the
// window cannot cut short.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "mainscreen/NewsScreen.h"
#include "office/DemoPackage.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "reports/output/ReportOutput.h"
#include "seasonscreen/ui/ScheduledGamesWindow.h"
#include "store/LeagueLeadersFile.h"
#include "store/ScheduleFile.h"
#include "support/DemoPackageOnce.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// The length of the whole demo schedule, and so also the progress bar's final value.
constexpr int kSeasonGames = 256;
// The timer is posted once the first week is played, well before the end.
constexpr int kTimerAfter = 16;

class NoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

class NoDialogs final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

// Searches the whole history, because other messages may have come before or after the one looked
// for.
bool Told(const ScriptedPrompt& prompt, const std::string& text) {
  for (const auto& entry : prompt.History())
    if (entry.text == text) return true;
  return false;
}

// Runs the event loop until `done`, at most a few minutes.
bool Await(const std::function<bool()>& done) { return test::PumpUntil(done, 5 * 60 * 1000); }

// Uses a real mouse click, so the list reacts as it would to a user. The text has to match one
// entry exactly, or the helper gives up before clicking.
void ClickListItem(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
}

// The main window on a fresh data root with the demo league installed.
class ScheduledGamesWindowTest : public ::testing::Test {
 protected:
  // Order matters here: the variable is set before LocateDataRoot looks for the root, the folders
  // and the demo package are in place before start-up initializes, and the league is loaded before
  // the main window is built on it.
  ScheduledGamesWindowTest() {
    test::QtApp();
    setenv("FB_DATA_ROOT", root_.Path().c_str(), 1);
    state_.folders = DataFoldersAt(LocateDataRoot());
    state_.demoPackage = test::DemoPackageOnce();
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, {}, prompt_);
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, dialogs_, &presenter_);
    window_->resize(1400, 900);
    window_->show();
    window_->Activate();
  }
  ~ScheduledGamesWindowTest() override {
    // Destroys the window first, while the data root is still set and the records it refers to
    // still exist.
    window_.reset();
    unsetenv("FB_DATA_ROOT");
  }

  // Goes through the Play menu's action instead of building the window directly. It returns null
  // when the action or window is missing, so callers have to assert on the result before using it.
  ScheduledGamesWindow* Open() {
    QAction* action = window_->ActionFor("AUTOPLAYGAME");
    EXPECT_TRUE(action != nullptr && action->isEnabled());
    if (action == nullptr) return nullptr;
    EXPECT_EQ(action->text(), "Scheduled &League Game(s)");
    action->trigger();
    auto* games = window_->findChild<ScheduledGamesWindow*>();
    EXPECT_NE(games, nullptr);
    EXPECT_TRUE(games == nullptr || state_.windows.autoplayWindow);
    return games;
  }

  test::TempFolder root_;
  ProgramState state_;
  League league_;
  // Questions the program asks are answered No unless a test arranges something else.
  ScriptedPrompt prompt_{PromptAnswer::No};
  NoOpener opener_;
  NoDialogs dialogs_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ScheduledGamesWindowTest, AWholeSeasonPlaysWhileTheWindowStaysResponsive) {
  ScheduledGamesWindow* games = Open();
  ASSERT_NE(games, nullptr);
  auto* progress = games->findChild<QProgressBar*>("AutoplayProgress");
  ClickListItem(games->findChild<QListWidget*>("GameList"), "Select All Games");
  auto* play = games->findChild<QPushButton*>("Command7");
  ASSERT_EQ(play->text(), "&Play");

  // A timer posted mid-run, and the window after week 8.
  int timerFiredAt = -1;
  bool timerPosted = false;
  bool shot = false;
  // This timer is served by the window thread's event loop. It can look at the progress during the
  // run only because playing leaves that thread free.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!timerPosted && progress->value() >= kTimerAfter) {
      timerPosted = true;
      // Due at once, so it fires as soon as the loop gets a turn. Were the thread blocked, that
      // would be at the end, with 256 on the progress bar instead of a value from 16 to 255.
      QTimer::singleShot(0, [&] { timerFiredAt = progress->value(); });
    }
    if (!shot && games->Week() > 8) {
      // Set before events are processed, because that call can run this same handler again and
      // would otherwise take the picture twice.
      shot = true;
      // The week's grid is drawn once the events before it are done.
      QApplication::processEvents();
      if (const char* folder = std::getenv("FB_SCREENSHOT_DIR"))
        games->grab().save(QString::fromStdString((std::filesystem::path(folder) / "scheduled-games.png").string()));
    }
  });
  watch.start(5);
  QTest::mouseClick(play, Qt::LeftButton);
  // The click has returned and the games are still being played, so starting a run does not wait
  // for it.
  EXPECT_TRUE(games->Running());
  // Waits for both, since the message can be up while the run is still finishing.
  ASSERT_TRUE(Await([&] { return Told(prompt_, kAllGamesPlayedMessage) && !games->Running(); }));
  watch.stop();

  EXPECT_EQ(progress->maximum(), kSeasonGames);
  EXPECT_EQ(progress->value(), kSeasonGames);
  EXPECT_GE(timerFiredAt, kTimerAfter);
  EXPECT_LT(timerFiredAt, kSeasonGames) << "the timer fired before the end of the run";
  EXPECT_TRUE(shot);

  // The leader grids show the season's leaders.
  const LeagueLeadersRecord& leaders = league_.leaders.record;
  // The name and value arrays are flat, and Element gives the index of an entry in them. In the
  // grid, row 0 is the heading, so the leader stands in row 1.
  const auto rushing = static_cast<std::size_t>(LeagueLeadersRecord::Element(0, 1));
  auto* grid0 = games->findChild<QTableWidget*>("LeaderGrid0");
  ASSERT_NE(grid0->item(1, 0), nullptr);
  EXPECT_EQ(grid0->item(0, 0)->text(), "Rushing Yards");
  EXPECT_EQ(grid0->item(1, 0)->text().toStdString(), leaders.Names[rushing]);
  // Rules out an unfilled list, where two empty names would compare as equal.
  EXPECT_GT(leaders.Values[rushing], 0);

  // A played game's row opens its box score.
  auto* grid = games->findChild<QTableWidget*>("Grid");
  ASSERT_GT(grid->rowCount(), 1);
  // Counted from here, so only the window opened by the click below matters.
  const int shows = presenter_.windowShows;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 7)).center());
  EXPECT_EQ(presenter_.windowShows, shows + 1);
  // The limit is 1 << 22, or 4,194,304 bytes, far more than a box score needs.
  const auto box = ReadWholeFile(ReportFilePath(state_), 1u << 22);
  ASSERT_TRUE(box.has_value());
  EXPECT_GT(box->size(), 1000u);

  // Leaving saves the schedule; the main window's standings follow.
  games->close();
  // The flag clears once the window has really finished, which may be after close() returns.
  ASSERT_TRUE(Await([&] { return !state_.windows.autoplayWindow; }));
  // Makes the main window take up the new results before its tables are read.
  window_->Activate();
  int decisions = 0;
  for (int team = 1; team <= kTeamSlotCount; ++team) {
    const TeamRecord& record = window_->News().Tables().LeagueTeams[static_cast<std::size_t>(team)];
    const int g = record.won + record.lost + record.tied;
    // Team slots without a club have played nothing, so 0 is allowed. The sum below then makes
    // sure the clubs are there: each game counts for two teams, 2 * 256 = 512, which is 32 clubs
    // with 16 games.
    EXPECT_TRUE(g == 0 || g == 16) << team;
    decisions += g;
  }
  EXPECT_EQ(decisions, 2 * kSeasonGames);
  QAction* standings = window_->ActionFor("STANDINGS");
  ASSERT_TRUE(standings != nullptr && standings->isEnabled());
  standings->trigger();
  const auto report = ReadWholeFile(ReportFilePath(state_), 1u << 22);
  ASSERT_TRUE(report.has_value());
  // Every club's line reads 16 games: won, lost and tied follow the city.
  const std::string text(report->begin(), report->end());
  int lines = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    int won = 0, lost = 0, tied = 0;
    // The numbers are read from offset 19, past the city. The length test keeps that offset inside
    // the line, and headings drop out because they do not give three numbers.
    if (line.size() < 20 || std::sscanf(line.c_str() + 19, "%d %d %d", &won, &lost, &tied) != 3) continue;
    EXPECT_EQ(won + lost + tied, 16) << line;
    ++lines;
  }
  // 2 * 256 / 16 = 32 lines, so a report in which no line could be read does not pass unnoticed.
  EXPECT_EQ(lines, 2 * kSeasonGames / 16) << text;
  Schedule sked;
  // Read back from the file, which shows that leaving the window saved the status of the games.
  ASSERT_TRUE(LoadSchedule(state_.setup.LeagueFolder, league_.teams.TeamCities, sked, prompt_));
  for (const ScheduleGame& g : sked.ScheduleGames) EXPECT_EQ(g.GameStatus, kGamePlayed);
}

TEST_F(ScheduledGamesWindowTest, AKeyPlayPauseRefusesClosingAndExitDropsTheGame) {
  // Set in memory before the window opens, so that the first game played runs into a pause of
  // three seconds at the end of a quarter.
  league_.rules.PauseEndOfQuarter = 1;
  league_.rules.KeyPlayPauseTime = 3;
  league_.rules.PauseTeams.fill(255);
  ScheduledGamesWindow* games = Open();
  ASSERT_NE(games, nullptr);
  games->findChild<QTabWidget*>("LeaderTab")->setCurrentIndex(3);
  ClickListItem(games->findChild<QListWidget*>("GameList"), "Select Entire Week");
  int marked = 0;
  // The comparison adds 1 for a marked game and 0 for any other. Selecting the week must mark its
  // 16 games and none of the later weeks.
  for (const ScheduleGame& g : league_.schedule.ScheduleGames) marked += g.GameStatus == kGamePlayNext;
  EXPECT_EQ(marked, 16);
  QTest::mouseClick(games->findChild<QPushButton*>("Command7"), Qt::LeftButton);
  ASSERT_TRUE(Await([&] { return games->Paused(); }));
  // The countdown begins at the full three seconds.
  EXPECT_EQ(games->findChild<QLabel*>("NowPlayingTimerLabel")->text(), ":03");
  // The frame's controls are locked during the pause, while the exit button checked further down
  // stays usable.
  EXPECT_FALSE(games->findChild<QWidget*>("Frame1")->isEnabled());

  games->close();
  EXPECT_TRUE(games->isVisible()) << "closing waits for the pause";
  QTest::keyClick(games, Qt::Key_Escape);
  EXPECT_TRUE(games->isVisible()) << "Cancel waits for the pause";
  // Confirms that both attempts fell within the pause. Had it run out in between, the two checks
  // above would prove nothing.
  ASSERT_TRUE(games->Paused());

  auto* exit = games->findChild<QPushButton*>("ExitCommand");
  ASSERT_TRUE(exit->isEnabled());
  QTest::mouseClick(exit, Qt::LeftButton);
  // Exit ends the pause and the game, and the window gives up its flag only when that is done.
  ASSERT_TRUE(Await([&] { return !state_.windows.autoplayWindow; }));
  Schedule sked;
  ASSERT_TRUE(LoadSchedule(state_.setup.LeagueFolder, league_.teams.TeamCities, sked, prompt_));
  // The game in progress is dropped and not stored as played. The marks set by the selection are
  // gone too, so every game in the file is unplayed again.
  for (const ScheduleGame& g : sked.ScheduleGames) EXPECT_EQ(g.GameStatus, kGameUnplayed);
  EXPECT_FALSE(Told(prompt_, kAllGamesPlayedMessage));
}

}  // namespace
}  // namespace fb

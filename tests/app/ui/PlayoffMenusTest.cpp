// The Play menu's "&Playoffs" entries and the season-mode label on the demo
// league: the playoff folder is created from the menu and the program goes on
// there, the bracket, the picture and the schedule editor open, and the
// label switches back and forth.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "launch/ui/GameOverWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/PostGameWindows.h"
#include "mainscreen/ui/NewsArea.h"
#include "office/DemoPackage.h"
#include "platform/Paths.h"
#include "postgame/GameResults.h"
#include "season/AutoplayRunner.h"
#include "season/PlayoffBracket.h"
#include "seasonscreen/PlayoffFolder.h"
#include "seasonscreen/ScheduleEditing.h"
#include "seasonscreen/ui/PlayoffsWindow.h"
#include "seasonscreen/ui/ScheduledGamesWindow.h"
#include "support/DemoPackageOnce.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Reports failure for every address, so no browser starts during these tests.
class PlayoffMenusNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

// Records the object name and then hands the dialog to onRun, which plays the user. The dialog is
// not shown or executed here, so a hook that needs it visible has to show it. With no hook set,
// the dialog is merely recorded and Run returns at once.
class PlayoffMenusRecordingRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    shown.push_back(dialog.objectName().toStdString());
    if (onRun) onRun(dialog);
  }
  std::vector<std::string> shown;
  // What the user does in the window.
  std::function<void(QDialog&)> onRun;
};

// Searches the whole history for an exact match instead of looking at the last entry, since other
// messages may come after the awaited one.
bool Told(const ScriptedPrompt& prompt, std::string_view text) {
  return std::any_of(prompt.History().begin(), prompt.History().end(),
                     [&](const ScriptedPrompt::Shown& shown) { return shown.text == text; });
}

// Runs the event loop until `done`, at most a few minutes.
bool Await(const std::function<bool()>& done) { return test::PumpUntil(done, 5 * 60 * 1000); }

class PlayoffMenusTest : public ::testing::Test {
 protected:
  // The main window on a fresh data root with the demo league installed.
  PlayoffMenusTest() {
    test::QtApp();
    setenv("FB_DATA_ROOT", root_.Path().c_str(), 1);
    state_.folders = DataFoldersAt(LocateDataRoot());
    // The package has to be in the state before the start-up calls below, which install the demo
    // league from it.
    state_.demoPackage = test::DemoPackageOnce();
    StartUpInitialize(state_, league_, prompt_);
    StartUpLoad(state_, league_, {}, prompt_);
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, runner_, &presenter_);
    window_->resize(1200, 800);
    window_->show();
    window_->Activate();
    // Drops what start-up asked and told, so LastMessage and Told speak only of the test's own
    // actions.
    prompt_.ClearHistory();
  }
  ~PlayoffMenusTest() override {
    // The window is released while the state it works on and the data root variable still exist.
    window_.reset();
    unsetenv("FB_DATA_ROOT");
  }

  // Insists on an enabled action because triggering a disabled one does nothing and would go
  // unnoticed. A failed assertion leaves only this helper; the test itself carries on.
  void Trigger(std::string_view control) {
    QAction* action = window_->ActionFor(control);
    ASSERT_TRUE(action != nullptr && action->isEnabled()) << control;
    action->trigger();
  }
  std::string LastMessage() const { return prompt_.History().empty() ? "" : prompt_.History().back().text; }
  QString SeasonMode() const { return window_->NewsControls().SeasonModeLabel()->text(); }

  test::TempFolder root_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_{PromptAnswer::No};
  PlayoffMenusNoOpener opener_;
  PlayoffMenusRecordingRunner runner_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(PlayoffMenusTest, CreateThePlayoffFolderAndSwitchBackAndForth) {
  // Kept from before the switch, since LeagueFolder changes with it. It is the reference for the
  // way back and for the results file at the end.
  const std::filesystem::path regular = NormalizeLeagueFolder(state_.setup.LeagueFolder);
  EXPECT_EQ(SeasonMode(), "Regular Season");
  // Outside a playoff folder these two commands are still enabled, but they answer with a message
  // and open nothing.
  Trigger("ScheduledPlayoffGamesChartMenu");
  EXPECT_EQ(LastMessage(), kNotPlayoffFolder);
  Trigger("UnscheduledPlayoffGamesMenu");
  EXPECT_EQ(LastMessage(), kNotPlayoffFolder);

  // The unplayed games are no obstacle once the user goes on.
  prompt_.Script(PromptAnswer::Yes);
  // Both answers are queued in advance because the prompt otherwise falls back on No, which would
  // stop the creation.
  prompt_.Script(PromptAnswer::Yes);
  Trigger("CreatePlayoffFolderMenu");
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), PlayoffFolderOf(regular));
  EXPECT_EQ(league_.rules.IsPlayoffFolder, 1);
  EXPECT_EQ(SeasonMode(), "Playoffs");
  EXPECT_EQ(league_.schedule.ScheduleGameCount(), 0);

  Trigger("ScheduledPlayoffGamesChartMenu");
  Trigger("PlayoffPictureMenu");
  // A second menu entry under a differently spelled control. It opens the same window as the one
  // before, hence the two equal names in the expected list.
  Trigger("PlyoffPictureMenu");
  Trigger("SCHEDULELEAGUE");
  EXPECT_EQ(runner_.shown,
            (std::vector<std::string>{"FBPLAYOFFS", "FbPlayoffPicture", "FbPlayoffPicture", "SCHEDULEMENU"}));
  EXPECT_FALSE(state_.GameInProgress) << "the bracket's end lets the news page paint again";

  // The label goes back to the regular season, and on to the playoffs
  // again without building anything.
  QLabel* label = window_->NewsControls().SeasonModeLabel();
  // The label reacts to the release of the button, so this single event stands for the whole
  // click.
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(label, &click);
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), regular);
  EXPECT_EQ(SeasonMode(), "Regular Season");
  prompt_.Script(PromptAnswer::Yes);
  Trigger("PlayoffRegularSeasonToggleMenu");
  EXPECT_EQ(NormalizeLeagueFolder(state_.setup.LeagueFolder), PlayoffFolderOf(regular));
  EXPECT_EQ(SeasonMode(), "Playoffs");

  // A first round added to the playoff schedule plays from "Scheduled
  // Playoff Games", in the playoff folder only.
  PlayoffRecord bracket;
  const std::vector<int> teams = TeamsByCity(league_.teams.TeamCities);
  ASSERT_GE(teams.size(), 16u);
  // Fills both halves of the seed table in one pass, from a zero-based list into one-based seeds.
  // For k = 1, seeds 1 and 9 get teams[0] and teams[8]; for k = 8, seeds 8 and 16 get teams[7] and
  // teams[15]. This is why at least 16 teams are required above.
  for (int k = 1; k <= 8; ++k) {
    bracket.PlayoffSeedTeams[k] = static_cast<std::uint8_t>(teams[static_cast<std::size_t>(k - 1)]);
    bracket.PlayoffSeedTeams[8 + k] = static_cast<std::uint8_t>(teams[static_cast<std::size_t>(k + 7)]);
  }
  // An empty text means the pairings were made. They fill the visitor and home teams that the next
  // loop reads, so this has to come first.
  ASSERT_EQ(SetPairings(bracket), "");
  for (int g = 1; g <= 4; ++g)
    ASSERT_GT(AddScheduleGame(league_.schedule, 1, bracket.PlayoffVisitorTeams[g], bracket.PlayoffHomeTeams[g],
                              league_.teams.TeamCities, prompt_),
              0);
  ASSERT_TRUE(SaveSchedule(state_.setup.LeagueFolder, league_.teams.TeamCities, league_.schedule, prompt_));
  Trigger("ScheduledPlayoffGamesMenu");
  // This window is not handed to the runner; it opens by itself as a child of the main window and
  // is found there by its type.
  auto* games = window_->findChild<ScheduledGamesWindow*>();
  ASSERT_NE(games, nullptr);
  auto* list = games->findChild<QListWidget*>("GameList");
  const auto all = list->findItems("Select All Games", Qt::MatchExactly);
  ASSERT_EQ(all.size(), 1);
  // The rows live in the list's viewport, and visualItemRect gives its rectangle in viewport
  // coordinates, so the click has to go there and not to the list.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(all.front()).center());
  QTest::mouseClick(games->findChild<QPushButton*>("Command7"), Qt::LeftButton);
  // Waits for the message and for the end of the run, because the message alone does not show that
  // the window has stopped working and can be closed.
  ASSERT_TRUE(Await([&] { return Told(prompt_, kAllGamesPlayedMessage) && !games->Running(); }));
  games->close();
  ASSERT_TRUE(Await([&] { return !state_.windows.autoplayWindow; }));

  // A fresh Schedule is read from the playoff folder, so the game states checked below are those
  // on disk and not those in league_.
  Schedule played;
  ASSERT_TRUE(LoadSchedule(state_.setup.LeagueFolder, league_.teams.TeamCities, played, prompt_));
  ASSERT_EQ(played.ScheduleGameCount(), 4);
  for (const ScheduleGame& g : played.ScheduleGames) EXPECT_EQ(g.GameStatus, kGamePlayed);
  // A missing file counts as length 0. The error code form of file_size does not throw, but it
  // returns a huge value on failure, so the error has to be checked.
  const auto resultsLength = [](const std::filesystem::path& folder) {
    std::error_code error;
    const auto length = std::filesystem::file_size(ResolveInFolder(folder, kGameResultsFileName), error);
    return error ? std::uintmax_t{0} : length;
  };
  // Each game leaves two records, so the four games make 4 * 2 = 8 records of kLength bytes.
  EXPECT_EQ(resultsLength(state_.setup.LeagueFolder), 4u * 2 * GameResultRecord::kLength);
  EXPECT_EQ(resultsLength(regular), 0u) << "the regular season's results stay as they were";
}

TEST_F(PlayoffMenusTest, ABracketGameIsPlayedFromItsButtonAndBookedInTheBracket) {
  state_.setup.record.DisplaySpeed = "INSTANT";
  prompt_.Script(PromptAnswer::Yes);
  prompt_.Script(PromptAnswer::Yes);
  Trigger("CreatePlayoffFolderMenu");
  ASSERT_EQ(league_.rules.IsPlayoffFolder, 1);

  const std::vector<int> teams = TeamsByCity(league_.teams.TeamCities);
  // Has to be set before the trigger, since the runner calls it while the command is still
  // running. It does the user's part: seeds, pairings and the click on game 1. Dialogs of another
  // type are passed over by the cast.
  runner_.onRun = [](QDialog& dialog) {
    auto* bracket = qobject_cast<PlayoffsWindow*>(&dialog);
    if (bracket == nullptr) return;
    bracket->show();
    // Gives seed n the nth team of the city order, so seed 1 is teams[0] and seed 8 is teams[7],
    // as the checks at the end expect.
    for (int seed = 1; seed <= 16; ++seed) bracket->ChooseSeed(seed, seed);
    bracket->SetPairingsClicked();
    bracket->GameClicked(1);
  };
  Trigger("ScheduledPlayoffGamesChartMenu");
  auto* setup = window_->findChild<GameSetupDialog*>();
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(setup->isVisible());
  // Played out of sight by the computer.
  for (const char* name : {"VISITORCOMPUTER", "HOMECOMPUTER", "InstantOption"})
    setup->findChild<QRadioButton*>(name)->click();
  QTest::mouseClick(setup->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  // The game runs in the event loop, so the test keeps that loop going until the game-over window
  // exists, for at most 120 seconds.
  ASSERT_TRUE(QTest::qWaitFor([this] { return window_->PostGame().GameOver() != nullptr; }, 120000));
  QApplication::processEvents();
  QTest::mouseClick(window_->PostGame().GameOver()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  // The bracket file may be read only after the launch has ended, because the result is booked on
  // the way there.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->Launches().Playing(); }, 60000));

  // Seed 1 met seed 8 in game 1; its winner waits in game 9.
  Playoffs stored;
  ASSERT_TRUE(LoadPlayoffs(state_.setup.LeagueFolder, stored, prompt_));
  const PlayoffRecord& r = stored.InUse();
  EXPECT_EQ(r.PlayoffHomeTeams[1], teams[0]);
  EXPECT_EQ(r.PlayoffVisitorTeams[1], teams[7]);
  ASSERT_TRUE(BracketGamePlayed(r, 1));
  // The outcome of the game is not fixed, so either team may have won.
  EXPECT_TRUE(r.PlayoffWinners[1] == teams[0] || r.PlayoffWinners[1] == teams[7]);
  EXPECT_GT(r.PlayoffBoxNumbers[1], 0);
  // The winner may have been placed on either side of game 9, so both places are accepted.
  EXPECT_TRUE(r.PlayoffHomeTeams[9] == r.PlayoffWinners[1] || r.PlayoffVisitorTeams[9] == r.PlayoffWinners[1]);
}

}  // namespace
}  // namespace fb

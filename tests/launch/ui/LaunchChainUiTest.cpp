/*
 * Plays whole games through the main window, from a menu command or a row of the news page to the
 * finished result. Both ways meet at the set-up screen: its Ok starts a game thread, Game Over
 * comes back to the window's thread as a request, and leaving it hands the league back. The
 * helpers must therefore run in the order AcceptSetup, WaitForGameOver, LeaveGameOver, and their
 * waits keep Qt's event loop running. Afterwards the tests compare the windows with the league's
 * files and the news page.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "launch/ui/GameOverWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/PostGameWindows.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "launch/ui/UpcomingGameWindow.h"
#include "mainscreen/NewsScreen.h"
#include "mainscreen/ui/NewsArea.h"
#include "office/ExportGames.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/ScheduleFile.h"
#include "support/DemoMainWindow.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The main window on the demo league, fresh, as the program opens it.
class LaunchWindow : public test::DemoMainWindow {
 public:
  // Messages from opening the league are cleared, because the tests later expect an empty history
  // or exactly one message.
  LaunchWindow() : DemoMainWindow({.size = QSize(1500, 950), .instant = true}) { prompt.ClearHistory(); }

  const fs::path& Folder() const { return state.setup.LeagueFolder; }
  // The set-up screen of the launched game: both sides coached by the
  // computer at the instant speed, played out of sight, then Ok.
  void AcceptSetup() {
    // A failed ASSERT leaves only this function, not the calling test; the next helper then
    // reports that no game is playing.
    auto* setup = window->findChild<GameSetupDialog*>();
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(setup->isVisible());
    // With the computer coaching both sides, no play waits for a user's input.
    for (const char* name : {"VISITORCOMPUTER", "HOMECOMPUTER", "InstantOption"})
      setup->findChild<QRadioButton*>(name)->click();
    QTest::mouseClick(setup->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  }
  // The game plays on its own thread; its Game Over window comes back as a
  // request. Null when it never came.
  GameOverWindow* WaitForGameOver() {
    // The game must be under way as soon as Ok returns, so this is checked before the wait.
    EXPECT_TRUE(window->Launches().Playing());
    const auto shown = [this] { return window->PostGame().GameOver() != nullptr; };
    // Waits up to two minutes while handling events. A plain sleep would block the very thread
    // that has to create the Game Over window.
    if (!QTest::qWaitFor(shown, 120000)) return nullptr;
    QApplication::processEvents();
    return window->PostGame().GameOver();
  }
  // "E&xit" ends the launch.
  void LeaveGameOver(GameOverWindow& gameOver) {
    // Call this before relying on the league or the menu commands: the click alone does not end
    // the game, and Playing() stays true until the game thread is finished, for which 60 seconds
    // are allowed.
    QTest::mouseClick(gameOver.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // The game thread finishes the game's end, then hands the game back.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Launches().Playing(); }, 60000));
  }
  static QString Text(const GameOverWindow& gameOver, const char* label) {
    return gameOver.findChild<QLabel*>(label)->text().trimmed();
  }
  // Adds ties to wins and losses, so the count rises by one whatever the result. The table is
  // indexed directly by team number, with 1 as the first team used here.
  int GamesOf(int team) const {
    const TeamRecord& record = window->News().Tables().LeagueTeams[static_cast<std::size_t>(team)];
    return record.won + record.lost + record.tied;
  }
  // The names come in the order of the menu table, so two results can be compared directly as
  // lists.
  std::vector<std::string> EnabledCommands() const {
    std::vector<std::string> on;
    for (const MenuEntry& e : MainMenuEntries())
      if (window->ActionFor(e.control)->isEnabled()) on.emplace_back(e.control);
    return on;
  }
  // Stored names are padded with blanks and in code page 1252; they are trimmed and converted to
  // match the text of the labels.
  std::string City(int team) const { return Cp1252ToUtf8(TrimBlanks(league.teams.TeamCities[team])); }
};

TEST(LaunchChainUiTest, AnUnscheduledLeagueGamePlaysInstantlyFromThePlayMenu) {
  LaunchWindow w;
  // Taken before the launch, to compare with the commands that are on once the game is over.
  const std::vector<std::string> enabledBefore = w.EnabledCommands();
  QAction* command = w.window->ActionFor("League");
  ASSERT_TRUE(command->isEnabled());
  EXPECT_TRUE(w.window->ActionFor("RESUMEmenu")->isEnabled());
  command->trigger();
  TeamChoiceWindow* choice = w.window->Launches().TeamChoice();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->windowTitle(), "Choose teams for an unscheduled league game.");

  // Expects a refusal. The history is cleared first so that exactly one message can be demanded.
  // The click that succeeds is made separately below.
  const auto play = [&](std::string_view refusal) {
    w.prompt.ClearHistory();
    QTest::mouseClick(choice->PlayButton(), Qt::LeftButton);
    ASSERT_EQ(w.prompt.History().size(), 1u);
    EXPECT_EQ(w.prompt.History()[0].text, refusal);
    EXPECT_EQ(w.prompt.History()[0].title, kInvalidGameInformation);
  };
  play(kChooseTwoTeamsMessage);
  choice->TeamList(1)->setCurrentRow(0);
  choice->TeamList(2)->setCurrentRow(0);
  play(kDifferentTeamsMessage);
  choice->TeamList(2)->setCurrentRow(1);
  // List rows start at 0 and team numbers at 1, so row 0 chose team 1 and row 1 chose team 2.
  const int visitor = 1;
  const int home = 2;
  EXPECT_TRUE(choice->TeamLabel(1)->text().startsWith(QString::fromStdString(w.City(visitor))))
      << choice->TeamLabel(1)->text().toStdString();
  EXPECT_TRUE(choice->Panel(2)->toPlainText().contains("Offense"));

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(choice));
    QApplication::processEvents();
    choice->grab().save(QString::fromStdString((fs::path(folder) / "team-choice.png").string()));
  }

  // The league may already hold results, so the test looks for one more and not for a fixed
  // number.
  const std::size_t scoresBefore = ReadExportableGames(w.Folder()).size();
  // Drops the two refusals, so the later check for an empty history covers the launch alone.
  w.prompt.ClearHistory();
  QTest::mouseClick(choice->PlayButton(), Qt::LeftButton);
  w.AcceptSetup();
  EXPECT_EQ(w.window->Launches().TeamChoice(), nullptr) << "the team choice closes once the game begins";
  GameOverWindow* gameOver = w.WaitForGameOver();
  ASSERT_NE(gameOver, nullptr);
  EXPECT_EQ(w.window->findChild<QDialog*>("GAMEFORM"), nullptr) << "an instant game has no game screen";
  // gtest evaluates the streamed text only when the check fails, so front() is not called on an
  // empty history.
  EXPECT_TRUE(w.prompt.History().empty()) << w.prompt.History().front().text;

  // Game Over shows the two teams and the scores their new record keeps.
  const auto scores = ReadExportableGames(w.Folder());
  ASSERT_EQ(scores.size(), scoresBefore + 1);
  // A new result is added at the end, so the last one belongs to this game.
  const ExportableGame& game = scores.back();
  EXPECT_EQ(game.visitor, visitor);
  EXPECT_EQ(game.home, home);
  EXPECT_TRUE(LaunchWindow::Text(*gameOver, "Label1").contains(QString::fromStdString(w.City(visitor))));
  EXPECT_TRUE(LaunchWindow::Text(*gameOver, "Label2").contains(QString::fromStdString(w.City(home))));
  EXPECT_EQ(LaunchWindow::Text(*gameOver, "Label3"), QString::number(game.visitorPoints));
  EXPECT_EQ(LaunchWindow::Text(*gameOver, "Label4"), QString::number(game.homePoints));
  EXPECT_TRUE(fs::exists(ResolveInFolder(w.Folder(), "BOX" + std::to_string(game.number) + ".BOX")));
  // The game thread waits on Game Over and holds the league till then: the
  // commands that would reach it, and the season chooser, are off.
  ASSERT_TRUE(w.window->Games().Running());
  // Goes through the menu table's own offInGame marks, so a command marked later is tested too.
  // This has to happen before LeaveGameOver, which turns the commands on again.
  for (const MenuEntry& e : MainMenuEntries()) {
    if (e.offInGame) {
      EXPECT_FALSE(w.window->ActionFor(e.control)->isEnabled()) << e.control;
    }
  }
  // A command that does not touch the league stays on, so the menu is not simply disabled as a
  // whole.
  EXPECT_TRUE(w.window->ActionFor("AboutMenu")->isEnabled());
  QComboBox* seasons = w.window->findChild<QComboBox*>("OpeningSeasonList");
  EXPECT_FALSE(seasons->isEnabled());
  w.LeaveGameOver(*gameOver);
  // Comparing whole lists catches a command left off as well as one wrongly turned on.
  EXPECT_EQ(w.EnabledCommands(), enabledBefore) << "the commands come back with the league";
  EXPECT_TRUE(seasons->isEnabled());
  EXPECT_FALSE(w.state.GameInProgress);
  // The news page counts the game for both teams.
  EXPECT_EQ(w.GamesOf(visitor), 1);
  EXPECT_EQ(w.GamesOf(home), 1);
}

TEST(LaunchChainUiTest, TheFirstUpcomingGamePlaysNowAndMovesToTheRecentGames) {
  LaunchWindow w;
  QTableWidget& upcoming = *w.window->NewsControls().UpcomingGames();
  ASSERT_GT(upcoming.rowCount(), 1);
  // Row 0 of the table is a heading, so the first game is table row 1 but entry 0 of the page's
  // rows.
  Q_EMIT upcoming.cellDoubleClicked(0, 1);
  EXPECT_EQ(w.window->Launches().Preview(), nullptr) << "the heading row opens nothing";

  const int index = w.window->News().Page().upcomingGames.rows.at(0).game;
  // Game numbers start at 1 and the schedule at 0, so game 5 would be entry 4. The entry is copied
  // because playing the game changes the schedule.
  const ScheduleGame game = w.league.schedule.ScheduleGames.at(static_cast<std::size_t>(index - 1));
  Q_EMIT upcoming.cellDoubleClicked(1, 1);
  UpcomingGameWindow* preview = w.window->Launches().Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), "Game Preview");
  EXPECT_EQ(preview->TeamLabel(1)->text().toStdString(), w.City(game.VisitorTeam));
  EXPECT_EQ(preview->TeamLabel(2)->text().toStdString(), w.City(game.HomeTeam));
  EXPECT_EQ(preview->GameDateLabel()->text().toStdString(), "  Week " + std::to_string(game.Week) + "  ");

  QTest::mouseClick(preview->PlayNowButton(), Qt::LeftButton);
  EXPECT_EQ(w.window->Launches().Preview(), nullptr);
  w.AcceptSetup();
  GameOverWindow* gameOver = w.WaitForGameOver();
  ASSERT_NE(gameOver, nullptr);
  w.LeaveGameOver(*gameOver);
  EXPECT_TRUE(w.prompt.History().empty()) << w.prompt.History().front().text;

  // The schedule is loaded again from the folder to show that the result was saved and not just
  // kept in memory.
  Schedule onDisk;
  ASSERT_TRUE(LoadSchedule(w.Folder(), w.league.teams.TeamCities, onDisk, w.prompt));
  const ScheduleGame& booked = onDisk.ScheduleGames.at(static_cast<std::size_t>(index - 1));
  EXPECT_EQ(booked.GameStatus, kGamePlayed);
  EXPECT_NE(booked.ScoreText.find('-'), std::string::npos) << booked.ScoreText;

  const NewsPage& page = w.window->News().Page();
  ASSERT_FALSE(page.recentGames.rows.empty());
  EXPECT_EQ(page.recentGames.rows[0].game, index);
  // The game must leave the upcoming list as well as enter the recent one; without this a game
  // shown in both would pass.
  for (const NewsGameRow& row : page.upcomingGames.rows) EXPECT_NE(row.game, index);

  QTableWidget& recent = *w.window->NewsControls().RecentGames();
  // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to the
  // table. Row 1 is again the first game below the heading.
  QTest::mouseClick(recent.viewport(), Qt::LeftButton, {}, recent.visualItemRect(recent.item(1, 1)).center());
  // The box score may appear in a report window or as an opened file; the sum accepts either but
  // demands exactly one.
  EXPECT_EQ(w.presenter.windowShows + static_cast<int>(w.presenter.openedFiles.size()), 1)
      << "the recent game opens its box score";
}

}  // namespace
}  // namespace fb

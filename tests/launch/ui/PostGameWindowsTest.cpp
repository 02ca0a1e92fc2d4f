// The windows after a game: Game Over on a league game just played with all
// its saves, and "Game &Films" with its viewer on a league after its first
// weeks.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/ui/MainWindow.h"
#include "launch/FilmView.h"
#include "launch/ui/FilmViewerWindow.h"
#include "launch/ui/GameOverWindow.h"
#include "launch/ui/GraphicalBoxWindow.h"
#include "launch/ui/PostGameWindows.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/GameFilm.h"
#include "reports/boxview/BoxScoreReport.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/SavingLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Refuses each address, so a test run never starts a browser.
class PostGameWindowsNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

// Returns at once, because a modal dialog would wait for a user who is not there.
class NoDialogs final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

// Finds a child by object name and type anywhere below the window. A miss is reported by name, and
// null still goes back to the caller.
template <class T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

TEST(GameOverWindow, ShowsTheScoreMakesTheReportsAndCongratulatesTheChampion) {
  test::QtApp();
  test::SavingLeague league;
  std::unique_ptr<Game> game = league.Play(1);
  ASSERT_NE(game, nullptr);
  ProgramState& program = *league.real.league.environment.program;
  // Reports are written below these folders, so they are pointed at the test league before a
  // window can make one.
  program.folders = DataFoldersAt(league.real.league.league.Root());
  program.GameInProgress = true;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  // Starts as true, so the check for false below also fails if the presenter was never called.
  bool inProgressWhileShown = true;
  presenter.onShow = [&] { inProgressWhileShown = program.GameInProgress; };
  QWidget parent;
  // The program's background picture, which the window is drawn on.
  const QColor textureColor(0xd6, 0xe2, 0xcc);
  // A single colour throughout means one pixel is enough to recognise the picture. It is saved
  // before the windows are built, which receive its path.
  const fs::path background = program.folders.program / "Texture.png";
  QPixmap texture(16, 16);
  texture.fill(textureColor);
  ASSERT_TRUE(texture.save(QString::fromStdString(background.string())));
  PostGameWindows windows(
      ReportContext{program, *league.real.league.environment.league, reports, league.prompt, presenter},
      [] { return false; }, background, parent);
  // Counts how often the window reports that it was left; the test expects exactly one call.
  int done = 0;
  windows.ShowGameOver(*game, [&] { ++done; });
  GameOverWindow* window = windows.GameOver();
  ASSERT_NE(window, nullptr);
  window->resize(560, 260);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  EXPECT_EQ(Child<QLabel>(*window, "Label1")->text().toStdString(), TrimBlanks(game->Side(1).team.city));
  EXPECT_EQ(Child<QLabel>(*window, "Label2")->text().toStdString(), TrimBlanks(game->Side(2).team.city));
  EXPECT_EQ(Child<QLabel>(*window, "Label3")->text(), QString::number(game->situation.Score[1]));
  EXPECT_EQ(Child<QLabel>(*window, "Label4")->text(), QString::number(game->situation.Score[2]));
  EXPECT_TRUE(Child<QRadioButton>(*window, "Option3")->isChecked());
  EXPECT_TRUE(Child<QPushButton>(*window, "SendBoxScoreCommand")->isEnabled());
  EXPECT_EQ(window->palette().brush(QPalette::Window).texture().toImage().pixelColor(3, 3), textureColor);

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    QApplication::processEvents();
    window->grab().save(QString::fromStdString((fs::path(folder) / "game-over.png").string()));
  }

  // The chosen option decides which report Command2 makes; Command4 makes the combined one without
  // another choice.
  Child<QRadioButton>(*window, "Option1")->click();
  Child<QPushButton>(*window, "Command2")->click();
  EXPECT_EQ(presenter.windowShows, 1);
  EXPECT_EQ(reports.ReportKind, "BOXSCORE");
  EXPECT_FALSE(inProgressWhileShown) << "a box score line may open its film";
  // The flag is lowered only while the report is shown and must be back afterwards, as the game
  // has not been left yet.
  EXPECT_TRUE(program.GameInProgress);
  const auto text = ReadWholeFile(ReportFilePath(program), 1 << 20);
  ASSERT_TRUE(text);
  // The file is read as raw bytes, so the line ends are spelled out as carriage return and line
  // feed.
  EXPECT_NE(std::string(text->begin(), text->end()).find("\r\nRecoveries\r\n"), std::string::npos);
  Child<QPushButton>(*window, "Command4")->click();
  EXPECT_EQ(reports.ReportKind, "BOXSCORE-BOTH");

  Child<QPushButton>(*window, "GraphicalBoxCommand")->click();
  auto* box = window->findChild<GraphicalBoxWindow*>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_GT(box->Body(0, 1)->rowCount(), 0);
  EXPECT_GT(box->Body(1, 2)->rowCount(), 0);
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());

  // Set while the window is already open, so the playoff check has to be made on leaving and not
  // on opening.
  game->tables.PlayoffGameFlag = true;
  game->tables.PlayoffGameNumber = 15;
  // Takes side 2 only when it scored more; an equal score would name side 1.
  const int winner = game->situation.Score[1] < game->situation.Score[2] ? 2 : 1;
  // Closing the window is leaving it.
  QTest::keyClick(window, Qt::Key_Escape);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(program.GameInProgress);
  // Fatal, since back() on an empty history is undefined.
  ASSERT_FALSE(league.prompt.History().empty());
  EXPECT_EQ(league.prompt.History().back().text, "Congratulations to " +
                                                     std::string(TrimBlanks(game->Side(winner).team.coachName)) +
                                                     " on your Tolvane Championship!");
}

TEST(FilmWindows, GameFilmsListsTheFilmsAndTheViewerRunsToTheLastPlay) {
  test::QtApp();
  test::PlayedLeague& played = test::PlayedLeague::Shared();
  // The played league is shared between tests, so the window works on copies of its state and
  // season. The folder on disk is still the common one.
  ProgramState state = played.program;
  League league = played.season;
  ScriptedPrompt prompt;
  PostGameWindowsNoOpener opener;
  NoDialogs dialogs;
  test::RecordingReportPresenter presenter;
  // Declared after everything it is given, so it is destroyed first and never outlives what it
  // refers to.
  MainWindow main(state, league, prompt, opener, dialogs, &presenter);

  QAction* films = main.ActionFor("GAMEFILMS");
  ASSERT_TRUE(films && films->isEnabled());
  films->trigger();
  FilmListWindow* list = main.PostGame().FilmList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));

  // The first game's box score names its film, which the list offers.
  const auto first = LoadBoxScoreReport(state.setup.LeagueFolder, "BOX1.BOX", prompt);
  ASSERT_TRUE(first && first->box);
  const std::string film(TrimBlanks(first->box->filmFileName));
  const auto rows = list->Files()->findItems(QString::fromStdString(film), Qt::MatchExactly);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(list->Files()->count(), static_cast<int>(SeasonFilmFiles(state.setup.LeagueFolder).size()));

  list->Files()->setCurrentItem(rows[0]);
  QTest::keyClick(list->Files(), Qt::Key_Return);
  FilmViewerWindow* viewer = main.PostGame().FilmViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  const int plays = static_cast<int>(ReadFilm(state.setup.LeagueFolder, film).size());
  // More than 100 plays guarantees that paging forward and opening at play 40 stay within the
  // film.
  ASSERT_GT(plays, 100);
  EXPECT_EQ(viewer->PlayCount(), plays);
  EXPECT_EQ(viewer->Scroll()->minimum(), 1);
  EXPECT_EQ(viewer->Scroll()->maximum(), plays);
  EXPECT_EQ(viewer->CurrentPlay(), 1);
  EXPECT_FALSE(viewer->PrintedText().endsWith("Game Over"));

  // A page is ten plays: 1 becomes 11, then Right gives 12 and Left returns to 11.
  QTest::keyClick(viewer, Qt::Key_PageDown);
  EXPECT_EQ(viewer->CurrentPlay(), 11);
  QTest::keyClick(viewer, Qt::Key_Right);
  EXPECT_EQ(viewer->CurrentPlay(), 12);
  QTest::keyClick(viewer, Qt::Key_Left);
  EXPECT_EQ(viewer->CurrentPlay(), 11);
  QTest::keyClick(viewer, Qt::Key_End);
  EXPECT_EQ(viewer->CurrentPlay(), plays);
  EXPECT_TRUE(viewer->PrintedText().endsWith("\n   Game Over"));
  // One arg() call fills both places marked %1, so a film of 150 plays would read " 150 of  150".
  EXPECT_EQ(viewer->PlayLabelText(), QString(" %1 of  %1").arg(plays));

  // The report window opens the same viewer at a play of the film.
  main.PostGame().OpenFilm(state.setup.LeagueFolder / film, 40);
  // The viewer is asked for again through PostGame(), so the check holds for whichever window is
  // current.
  EXPECT_EQ(main.PostGame().FilmViewer()->CurrentPlay(), 40);

  viewer->ViewPrint();
  EXPECT_EQ(presenter.windowShows, 1);
  // The printout covers the whole film, so the limit is 16 MiB here against 1 MiB for the box
  // score.
  const auto text = ReadWholeFile(ReportFilePath(state), 1 << 24);
  ASSERT_TRUE(text);
  const std::string film80(80, '_');
  const std::string all(text->begin(), text->end());
  int rules = 0;
  // Each play is expected to print one rule of 80 underscores. The search steps past the whole
  // rule after a hit, as stepping by one character could count a longer line several times.
  for (std::size_t at = all.find(film80); at != std::string::npos; at = all.find(film80, at + film80.size())) ++rules;
  EXPECT_EQ(rules, plays);
  EXPECT_TRUE(prompt.History().empty());
}

}  // namespace
}  // namespace fb

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "engine/Game.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "store/ProgramSetup.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "reports/scouting/ui/ScoutingWindows.h"
#include "support/DemoMainWindow.h"
#include "support/DemoSeason.h"
#include "support/InGameDialogAnswers.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The demo league's main window, an exhibition launched from its Play menu
// with the home side coached by a person at the regular speed.
class CoachedExhibition : public test::DemoMainWindow {
 public:
  CoachedExhibition() : DemoMainWindow({.size = QSize(1200, 800)}) {}

  // `visitorHuman`: both coaches are people.
  GameScreenWindow* Launch(bool visitorHuman = false) { return LaunchExhibition(visitorHuman); }
};

// Answers a message box the game put up (a refused call, a question) with
// Yes or Ok, and an audible box by keeping the call; true when there was one.
bool AnswerMessageBox(QWidget& over) {
  for (QWidget* audible : over.findChildren<QWidget*>("FbAudible")) {
    if (!audible->isVisible()) continue;
    audible->findChild<QPushButton*>("AudibleContinueCommand")->click();
    return true;
  }
  return test::AnswerMessageBox(over);
}

template <class W>
W* Child(QWidget& parent, const QString& name) {
  W* widget = parent.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

TEST(GameScreenWindowTest, AHumanCoachCallsTheKickoffTheDefenceAndAnOffensivePlayToTheEnd) {
  CoachedExhibition w;
  GameScreenWindow* screen = w.Launch();
  ASSERT_NE(screen, nullptr) << "an exhibition with a human coach plays on the game screen";
  ASSERT_EQ(screen->windowTitle(), "Tolvane");
  EXPECT_TRUE(w.window->Games().Running());
  screen->resize(1280, 800);

  bool kicked = false;
  bool punted = false;
  bool defended = false;
  int offensivePlays = 0;
  int plays = 0;
  std::size_t filmBefore = 0;
  // Each decision: answer message boxes until a panel waits, then call.
  bool shot = false;
  // With a folder for screenshots the game goes on until the shot is taken.
  const bool wantShot = std::getenv("FB_SCREENSHOT_DIR") != nullptr;
  for (int decisions = 0;
       decisions < 400 && (offensivePlays < 2 || plays < 5 || !defended || (wantShot && !shot)); ++decisions) {
    const bool pending = QTest::qWaitFor(
        [&] {
          return screen->Pending() != GameScreenWindow::Panel::None || AnswerMessageBox(*screen) ||
                 test::AnswerInGameDialog(*screen);
        },
        60000);
    ASSERT_TRUE(pending) << "no decision came";
    if (screen->Pending() == GameScreenWindow::Panel::None) continue;
    const Game* game = screen->PendingGame();
    ASSERT_NE(game, nullptr);
    const std::size_t film = game->log.FilmPlays.size();
    EXPECT_GE(film, filmBefore) << "the play log never shrinks";
    if (film > filmBefore) ++plays;
    filmBefore = film;
    switch (screen->Pending()) {
      case GameScreenWindow::Panel::Kick: {
        kicked = true;
        // A punt is chosen in the punt-strategy box, its five options
        // priced.
        auto* strategy = screen->findChild<QDialog*>("FbChangePuntStrategyForm");
        if (strategy != nullptr && strategy->isVisible()) {
          auto* options = Child<QListWidget>(*strategy, "List");
          ASSERT_EQ(options->count(), 5);
          EXPECT_TRUE(options->item(3)->text().startsWith("Fake Run         Rush Ave ")) << options->item(3)->text().toStdString();
          QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->visualItemRect(options->item(0)).center());
          punted = true;
          break;
        }
        QPushButton* first = Child<QPushButton>(*screen, "SpecialCommand1");
        ASSERT_TRUE(first->isVisible());
        QTest::mouseClick(first, Qt::LeftButton);
        break;
      }
      case GameScreenWindow::Panel::Defense: {
        if (!defended) {
          // The shaping controls set the call; the match-ups open inside
          // the window.
          QTest::mouseClick(Child<QPushButton>(*screen, "DefLinePlayLabel3"), Qt::LeftButton);
          EXPECT_EQ(screen->PendingGame()->defense.LinePlay, "LEFT");
          QTest::mouseClick(Child<QPushButton>(*screen, "MatchCommandLabel"), Qt::LeftButton);
          auto* matchups = Child<QFrame>(*screen, "MatchupPicture");
          EXPECT_TRUE(matchups->isVisible());
          EXPECT_TRUE(screen->rect().contains(matchups->geometry()));
          EXPECT_TRUE(Child<QLabel>(*screen, "MatchUpLabel1")->text().contains(" vs "));
          QTest::mouseClick(Child<QPushButton>(*screen, "HideMatchupsCommand"), Qt::LeftButton);
          // "In" sets the spread and a second click takes it back.
          QPushButton* spreadIn = Child<QPushButton>(*screen, "CoverSpreadLabel1");
          QTest::mouseClick(spreadIn, Qt::LeftButton);
          EXPECT_EQ(screen->PendingGame()->defense.CoverageSpread, "IN");
          EXPECT_TRUE(spreadIn->isChecked());
          QTest::mouseClick(spreadIn, Qt::LeftButton);
          EXPECT_EQ(screen->PendingGame()->defense.CoverageSpread, "NORMAL");
          EXPECT_FALSE(spreadIn->isChecked());
          EXPECT_FALSE(matchups->isVisible());
          EXPECT_GT(Child<QListWidget>(*screen, "KeyList")->count(), 1);
        }
        defended = true;
        QTest::mouseClick(Child<QPushButton>(*screen, "DefLabel0"), Qt::LeftButton);
        break;
      }
      case GameScreenWindow::Panel::Offense: {
        // The scoreboard tells the game's down, distance and clock.
        const QString board = Child<QLabel>(*screen, "ScoreboardLabel0")->text();
        const auto& s = game->situation;
        EXPECT_TRUE(board.contains(QStringLiteral("Down %1  To Go %2").arg(s.Down).arg(s.YardsToGo)))
            << board.toStdString();
        EXPECT_TRUE(board.contains(
            QStringLiteral("%1:%2").arg(s.ClockSeconds / 60).arg(s.ClockSeconds % 60, 2, 10, QLatin1Char('0'))))
            << board.toStdString();
        // Fourth down: the punt's kick box decides it.
        if (s.Down == 4) {
          QTest::mouseClick(Child<QPushButton>(*screen, "PuntCommand"), Qt::LeftButton);
          break;
        }
        if (offensivePlays == 1) {
          // The page turned to is kept for the next box.
          Child<QTabWidget>(*screen, "OffenseTab")->setCurrentIndex(2);
          EXPECT_EQ(w.state.setup.record.OffenseTabChoice, 2);
          // The quarterback's label opens his call card; a click only
          // chooses a row, a double click calls its play.
          QTest::mouseClick(Child<QLabel>(*screen, "PlayerLabel6"), Qt::LeftButton);
          auto* card = Child<QListWidget>(*screen, "PlayList");
          ASSERT_TRUE(card->isVisible());
          ASSERT_GT(card->count(), 3);
          EXPECT_TRUE(card->item(0)->text().startsWith("Draw       ")) << card->item(0)->text().toStdString();
          EXPECT_TRUE(Child<QLabel>(*screen, "PlayListBottomLabel")->text().startsWith("Passing: "));
          const QRect dive = card->visualItemRect(card->item(1));
          QTest::mouseClick(card->viewport(), Qt::LeftButton, {}, dive.center());
          EXPECT_EQ(screen->Pending(), GameScreenWindow::Panel::Offense) << "one click calls nothing";
          QTest::mouseDClick(card->viewport(), Qt::LeftButton, {}, dive.center());
          ++offensivePlays;
          break;
        }
        // A label opens the list of the six skill players; a row calls the play.
        QPushButton* dive = Child<QPushButton>(*screen, "OffLabel1");
        if (offensivePlays == 2) {
          EXPECT_EQ(Child<QTabWidget>(*screen, "OffenseTab")->currentIndex(), 2) << "the box opens on the page last used";
        }
        Child<QTabWidget>(*screen, "OffenseTab")->setCurrentIndex(0);
        QTest::mouseClick(dive, Qt::LeftButton);
        auto* list = Child<QListWidget>(*screen, "PlayList");
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(list->count(), 6);
        // Each row tells what the play is expected to give its player.
        EXPECT_GT(list->item(0)->text().size(), 14) << list->item(0)->text().toStdString();
        if (!shot && plays >= 5) {
          shot = true;
          if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
            QApplication::processEvents();
            screen->grab().save(QString::fromStdString((fs::path(folder) / "game-screen.png").string()));
          }
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        ++offensivePlays;
        break;
      }
      case GameScreenWindow::Panel::None:
        break;
    }
  }
  EXPECT_TRUE(kicked);
  static_cast<void>(punted);
  EXPECT_TRUE(defended);
  EXPECT_GE(offensivePlays, 2);
  EXPECT_GT(Child<QListWidget>(*screen, "PbpList")->count(), 0) << "the play-by-play tells the plays";
  EXPECT_EQ(w.window->Games().WindowThreadWaits(), 0) << "the window thread never waited on the game";

  // Closing asks first; Yes abandons the game and its thread ends.
  screen->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AnswerMessageBox(*screen); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window->Games().Running(); }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.window->findChild<GameScreenWindow*>("GAMEFORM") == nullptr; }, 5000));
}

TEST(GameScreenWindowTest, TheScoutEntriesOpenASidesScoutingReportThatThePlayClockClosesBelowSixSeconds) {
  CoachedExhibition w;
  // Nine seconds a box: time to open the report, and soon below six.
  w.state.setup.record.UsePlayClock = 1;
  w.state.setup.record.OffensePlayClockChoice = 4;
  w.state.setup.record.DefensePlayClockChoice = 4;
  GameScreenWindow* screen = w.Launch(true);
  ASSERT_NE(screen, nullptr);
  auto* clock = Child<QLabel>(*screen, "PlayClockLabel");
  const auto seconds = [&] { return clock->text().trimmed().right(2).toInt(); };
  QAction* home = screen->findChild<QAction*>("ScoutTeam2");
  ASSERT_TRUE(home != nullptr && home->isEnabled());

  // An offence box with time left on its clock.
  const Game* game = nullptr;
  for (int decisions = 0; decisions < 100 && game == nullptr; ++decisions) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return screen->Pending() != GameScreenWindow::Panel::None || AnswerMessageBox(*screen) ||
                 test::AnswerInGameDialog(*screen);
        },
        60000));
    if (screen->Pending() == GameScreenWindow::Panel::Kick) {
      QTest::mouseClick(Child<QPushButton>(*screen, "SpecialCommand1"), Qt::LeftButton);
    } else if (screen->Pending() == GameScreenWindow::Panel::Defense) {
      QTest::mouseClick(Child<QPushButton>(*screen, "DefLabel0"), Qt::LeftButton);
    } else if (screen->Pending() == GameScreenWindow::Panel::Offense) {
      if (clock->isVisible() && seconds() >= 7) {
        game = screen->PendingGame();
      } else {
        QTest::mouseClick(Child<QPushButton>(*screen, "OffenseComputerCommand"), Qt::LeftButton);
      }
    }
  }
  ASSERT_NE(game, nullptr);
  const std::size_t filmBefore = game->log.FilmPlays.size();

  home->trigger();
  QPointer<FBScout> scout = screen->findChild<FBScout*>("FBScout");
  ASSERT_NE(scout, nullptr);
  EXPECT_TRUE(scout->isVisible());
  EXPECT_EQ(scout->windowTitle().toStdString(), std::string(TrimBlanks(game->Side(2).team.city)) + " Scouting Report");

  // Below six seconds the clock closes it while the box still waits.
  int closedAt = -1;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (scout != nullptr) return false;
        closedAt = seconds();
        return true;
      },
      15000));
  EXPECT_LT(closedAt, 6);
  EXPECT_EQ(screen->Pending(), GameScreenWindow::Panel::Offense);
  EXPECT_EQ(screen->PendingGame()->log.FilmPlays.size(), filmBefore);
  // With the clock running out the entry opens nothing.
  home->trigger();
  EXPECT_EQ(screen->findChild<FBScout*>("FBScout"), nullptr);
}

TEST(GameScreenWindowTest, ThePlayClockRunOutInAnOffenseBoxRunsADelayAndStandsStillInAPuntBox) {
  CoachedExhibition w;
  // The shortest clocks: five seconds for either side.
  w.state.setup.record.UsePlayClock = 1;
  w.state.setup.record.OffensePlayClockChoice = 0;
  w.state.setup.record.DefensePlayClockChoice = 0;
  GameScreenWindow* screen = w.Launch(true);
  ASSERT_NE(screen, nullptr);
  auto* clock = Child<QLabel>(*screen, "PlayClockLabel");

  // Both sides are people: the kickoff and the first defence are called,
  // then the offence waits on a first-down box.
  const Game* game = nullptr;
  for (int decisions = 0; decisions < 100; ++decisions) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return screen->Pending() != GameScreenWindow::Panel::None || AnswerMessageBox(*screen) ||
                 test::AnswerInGameDialog(*screen);
        },
        60000));
    if (screen->Pending() == GameScreenWindow::Panel::None) continue;
    game = screen->PendingGame();
    if (screen->Pending() == GameScreenWindow::Panel::Offense && game->situation.Down < 4 &&
        game->situation.PlayBoxState == PlayBoxCode::Offense)
      break;
    if (screen->Pending() == GameScreenWindow::Panel::Kick) {
      QTest::mouseClick(Child<QPushButton>(*screen, "SpecialCommand1"), Qt::LeftButton);
    } else if (screen->Pending() == GameScreenWindow::Panel::Defense) {
      QTest::mouseClick(Child<QPushButton>(*screen, "DefLabel0"), Qt::LeftButton);
    } else if (screen->Pending() == GameScreenWindow::Panel::Offense) {
      QTest::mouseClick(Child<QPushButton>(*screen, "OffenseComputerCommand"), Qt::LeftButton);
    }
  }
  ASSERT_EQ(screen->Pending(), GameScreenWindow::Panel::Offense);
  const std::size_t filmBefore = game->log.FilmPlays.size();
  const int quarterBefore = game->situation.Quarter;
  const int offense = game->situation.OffenseSide;

  // The clock counts down and runs out; the delay is run with no
  // defensive call asked, and the offence calls again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clock->isVisible() && clock->text() != " :00 "; }, 5000));
  bool defenseAsked = false;
  bool ranOut = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (clock->text() == " :00 ") ranOut = true;
        if (screen->Pending() == GameScreenWindow::Panel::Defense) defenseAsked = true;
        // The delay's flag goes to the referee's window, which the
        // defence answers.
        test::AnswerInGameDialog(*screen);
        const Game* now = screen->PendingGame();
        return now != nullptr && now->log.FilmPlays.size() > filmBefore;
      },
      30000));
  EXPECT_TRUE(ranOut) << "the clock showed \" :00 \"";
  EXPECT_FALSE(defenseAsked);
  game = screen->PendingGame();
  ASSERT_EQ(screen->Pending(), GameScreenWindow::Panel::Offense) << "the offence calls again after its delay";
  EXPECT_EQ(game->situation.OffenseSide, offense);
  EXPECT_EQ(game->situation.Quarter, quarterBefore);
  EXPECT_EQ(game->log.FilmPlays.size(), filmBefore + 1);

  // "Pause Clock" stops the clock for this box: it runs past its five
  // seconds without a delay.
  QAction* pause = screen->findChild<QAction*>("PlayClockOff");
  ASSERT_NE(pause, nullptr);
  pause->trigger();
  const std::size_t filmPaused = game->log.FilmPlays.size();
  QTest::qWait(6500);
  ASSERT_EQ(screen->Pending(), GameScreenWindow::Panel::Offense);
  EXPECT_FALSE(clock->isVisible());
  EXPECT_EQ(screen->PendingGame()->log.FilmPlays.size(), filmPaused);

  // In the punt's box the clock does not count; the punt is chosen in the
  // punt-strategy box.
  QTest::mouseClick(Child<QPushButton>(*screen, "PuntCommand"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Pending() == GameScreenWindow::Panel::Kick; }, 30000));
  auto* strategy = screen->findChild<QDialog*>("FbChangePuntStrategyForm");
  ASSERT_NE(strategy, nullptr);
  EXPECT_TRUE(strategy->isVisible());
  auto* options = Child<QListWidget>(*strategy, "List");
  ASSERT_EQ(options->count(), 5);
  EXPECT_TRUE(options->item(0)->text().startsWith("Punt Deep      ")) << options->item(0)->text().toStdString();
  const std::size_t filmAtPunt = screen->PendingGame()->log.FilmPlays.size();
  QTest::qWait(2500);
  EXPECT_EQ(screen->Pending(), GameScreenWindow::Panel::Kick);
  EXPECT_FALSE(clock->isVisible());
  EXPECT_EQ(screen->PendingGame()->log.FilmPlays.size(), filmAtPunt);

  screen->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AnswerMessageBox(*screen); }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window->Games().Running(); }, 30000));
}

}  // namespace
}  // namespace fb

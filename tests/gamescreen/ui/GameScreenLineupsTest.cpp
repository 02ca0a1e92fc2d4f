/*
 * Plays a launched exhibition up to the offence's panel, then checks that the game screen's menu
 * opens other windows over the game and that a lineup change made there shows on the offence's
 * panel. ReachOffense repeatedly waits for something that needs an answer and answers it, since
 * the game moves on only after each reply. The test then edits the lineup through the roster
 * window's context, waits for that window to be gone and reads the quarterback's label. Last it
 * closes the game screen and waits until the game is no longer running.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "engine/Game.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "net/ui/AddressBookWindow.h"
#include "net/ui/InternetSettingsWindow.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoMainWindow.h"
#include "support/DemoSeason.h"
#include "support/InGameDialogAnswers.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// The demo league's main window with an exhibition launched from the Play
// menu: the home side is coached by a person at the regular speed.
struct HumanExhibition : test::DemoMainWindow {
  GameScreenWindow* Launch() { return LaunchExhibition(); }
};

// Answers what waits for a person until the offence's panel waits: message
// boxes with Ok or Yes, the in-game dialogs with their first choice, the
// defence and kick panels with their first call.
bool ReachOffense(GameScreenWindow& screen) {
  // The cap turns a game that never reaches the offence's panel into a false result instead of an
  // endless loop.
  for (int steps = 0; steps < 600; ++steps) {
    const bool waiting = QTest::qWaitFor(
        [&] {
          return screen.Pending() != GameScreenWindow::Panel::None ||
                 (screen.InGameDialog() != nullptr && screen.InGameDialog()->isVisible()) ||
                 !screen.findChildren<QMessageBox*>().isEmpty();
        },
        60000);
    if (!waiting) return false;
    for (QMessageBox* box : screen.findChildren<QMessageBox*>())
      if (box->isVisible()) {
        // button() gives null for a standard button the box does not have, so Yes is tried first
        // and Ok second, and a box with neither is left alone.
        QAbstractButton* b = box->button(QMessageBox::Yes);
        if (b == nullptr) b = box->button(QMessageBox::Ok);
        if (b != nullptr) b->click();
      }
    if (QDialog* dialog = screen.InGameDialog(); dialog != nullptr && dialog->isVisible()) {
      // One that only shows something closes by itself.
      if (!test::AnswerInGameDialog(screen))
        (void)QTest::qWaitFor(
            [&] {
              QDialog* shown = screen.InGameDialog();
              return shown == nullptr || !shown->isVisible();
            },
            10000);
      // The answer may have changed which panel waits, so the loop goes back to waiting instead of
      // reading Pending() in the same pass.
      continue;
    }
    // Offense is the one case that ends the loop with success. Defense and Kick make a call and go
    // round again, and None comes up when a message box was all there was to answer.
    switch (screen.Pending()) {
      case GameScreenWindow::Panel::Offense:
        return true;
      case GameScreenWindow::Panel::Defense:
        QTest::mouseClick(screen.findChild<QPushButton*>("DefLabel0"), Qt::LeftButton);
        break;
      case GameScreenWindow::Panel::Kick:
        QTest::mouseClick(screen.findChild<QPushButton*>("SpecialCommand1"), Qt::LeftButton);
        break;
      case GameScreenWindow::Panel::None:
        break;
    }
  }
  return false;
}

TEST(GameScreenLineupsTest, HomeLineupOpensTheRosterScreenAndItsQuarterbackIsTheOffencesLabel) {
  HumanExhibition w;
  GameScreenWindow* screen = w.Launch();
  ASSERT_NE(screen, nullptr);
  screen->resize(1280, 800);
  ASSERT_TRUE(ReachOffense(*screen)) << "the home coach gets the ball";
  ASSERT_NE(screen->MenuBar(), nullptr);

  // The internet entries open the main window's own internet windows over the game.
  screen->findChild<QAction*>("InternetSetup")->trigger();
  auto* settings = screen->findChild<InternetSettingsWindow*>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isVisible());
  settings->hide();
  screen->findChild<QAction*>("LeagueAddressBookGameForm")->trigger();
  auto* book = screen->findChild<AddressBookWindow*>();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->isVisible());
  book->hide();

  screen->findChild<QAction*>("HomeLineup")->trigger();
  auto* roster = screen->findChild<RosterForm*>();
  ASSERT_NE(roster, nullptr) << "the roster screen opens over the game";
  ASSERT_TRUE(roster->isVisible());
  // The roster screen must be in its in-game mode and on side 2, the home side, or the edit below
  // would reach the wrong lineup.
  ASSERT_TRUE(roster->Context().GameLineupMode());
  EXPECT_EQ(roster->Context().sideNumber, 2);

  // Another quarterback takes slot 6 of the formation the offence lines up in.
  Game& game = *roster->Context().game;
  // Taken by reference, so the write to slot 6 below changes the side the roster screen works on
  // and not a copy.
  PlaySide& home = roster->Context().side;
  const int formation = game.offense.OffenseFormation;
  const int starter = home.offenseLineups[formation][6];
  // Zero doubles as "none found", which works because the search starts at player 1. With
  // quarterbacks at 3 and 7 and 3 starting, the loop skips 3 and stops at 7, provided 7 is
  // uninjured and carries the home team's number.
  int backup = 0;
  for (int p = 1; p <= kMaxPlayerSlot && backup == 0; ++p)
    if (p != starter && TrimBlanks(home.players[p].player.offensePosition) == "QB" &&
        home.players[p].player.injuryGames == 0 && home.players[p].player.teamNumber == home.teamNumber)
      backup = p;
  ASSERT_NE(backup, 0);
  home.offenseLineups[formation][6] = static_cast<std::uint8_t>(backup);
  roster->close();
  // The label is read only once the form is no longer a child of the screen, not merely hidden.
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen->findChild<RosterForm*>() == nullptr; }, 5000));
  const QString label = screen->findChild<QLabel*>("PlayerLabel6")->text();
  EXPECT_TRUE(label.contains(QString::fromStdString(std::string(TrimBlanks(home.lastNames[backup]))))) << label.toStdString();

  // Closing brings up a question, so the wait below both looks for the box and clicks its Yes. Its
  // result is dropped because the check on Running() decides whether the game ended.
  screen->close();
  (void)QTest::qWaitFor(
      [&] {
        for (QMessageBox* box : screen->findChildren<QMessageBox*>())
          if (box->isVisible() && box->button(QMessageBox::Yes) != nullptr) {
            box->button(QMessageBox::Yes)->click();
            return true;
          }
        return false;
      },
      5000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window->Games().Running(); }, 30000));
}

}  // namespace
}  // namespace fb

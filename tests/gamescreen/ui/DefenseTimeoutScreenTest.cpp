// The defence's timeout question on the screen of the copy that plays the
// game (a local game, or an internet host): a defence coached at this screen
// is asked through "Defense Call Timeout?" while the game thread waits, and
// its answer is the one the game takes; "Computer Coach Both Defenses"
// leaves the answer to the computer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

#include "engine/Game.h"
#include "gamescreen/DefenseTimeoutQuestion.h"
#include "gamescreen/GameScreenPlay.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "season/GameEnvironmentOwner.h"
#include "season/GameLaunch.h"
#include "season/GameThreadHost.h"
#include "support/DemoSeason.h"
#include "support/FixtureGame.h"
#include "support/PumpEvents.h"
#include "support/QtApp.h"

namespace fb {
namespace {

constexpr int kDefenseTimeoutScreenPumpMs = 20000;

// The game screen of the copy that plays the game, with its game thread.
class PlayingCopy {
 public:
  PlayingCopy()
      : owner_(demo.program, demo.season, demo.prompt), games_(owner_, [](std::function<void()> task) {
          QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
        }) {}
  ~PlayingCopy() {
    games_.Abandon();
    delete screen;
  }

  // The game is resumed at its play box, the screen answering for its
  // people.
  void Play(std::unique_ptr<Game> game) {
    screen = new GameScreenWindow(owner_.Computer(), demo.program, MakeGameScreenHeading(*game, 0), &main_);
    screen->resize(1280, 800);
    ASSERT_TRUE(games_.Play(
        std::move(game), *screen, 7, [](Game& g, GameEnvironment& env) { PlayOnGameScreen(g, env, true); },
        [](std::unique_ptr<Game>, GameThreadHost::Outcome) {}));
    screen->SetEnvironment(games_.Environment());
    screen->show();
  }

  QDialog* Question() const {
    for (QDialog* dialog : screen->findChildren<QDialog*>("FBDefenseTimeoutQuestion"))
      if (dialog->isVisible()) return dialog;
    return nullptr;
  }

  bool appReady = (test::QtApp(), true);
  test::DemoSeason demo;
  GameScreenWindow* screen = nullptr;

 private:
  QWidget main_;
  GameEnvironmentOwner owner_;
  GameThreadRunner games_;
};

// Late in the fourth quarter with the clock running: the home defence has
// the question before the visitor's next snap.
std::unique_ptr<Game> LateGame(char visitorCoach, char homeCoach) {
  auto game = test::MakeFixtureGame();
  GameSituation& s = game->situation;
  s.Quarter = 4;
  s.ClockSeconds = 95;
  s.ClockStopped = false;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.TimeoutsLeft[1] = 3;
  s.TimeoutsLeft[2] = 3;
  s.CoachControl[1] = visitorCoach;
  s.CoachControl[2] = homeCoach;
  s.PlayBoxState = PlayBoxCode::DefenseTimeOption;
  return game;
}

TEST(DefenseTimeoutScreenTest, AHumanDefenceAnswersTheQuestionAndTheGameTakesItsAnswer) {
  const struct {
    const char* button;
    int timeoutsLeft;
    bool clockStopped;
  } cases[] = {{"YesCommand", 2, true}, {"NoCommand", 3, false}};
  for (const auto& c : cases) {
    PlayingCopy copy;
    auto game = LateGame('C', 'H');
    const std::string question = DefenseTimeoutQuestionText(*game, 2);
    copy.Play(std::move(game));
    ASSERT_TRUE(test::PumpUntil([&] { return copy.Question() != nullptr; }, kDefenseTimeoutScreenPumpMs)) << c.button;
    QDialog* dialog = copy.Question();
    EXPECT_EQ(dialog->windowTitle(), "Defense Call Timeout?");
    EXPECT_EQ(dialog->findChild<QLabel*>("DefenseTimeLabel")->text().toStdString(), question);
    EXPECT_EQ(dialog->findChild<QLabel*>("ClockLabel")->text(), "1:35");
    EXPECT_EQ(copy.screen->Pending(), GameScreenWindow::Panel::None) << "no call before the answer";
    dialog->findChild<QPushButton*>(c.button)->click();

    // The computer's offence calls, and the defence's panel waits next.
    ASSERT_TRUE(test::PumpUntil([&] { return copy.screen->Pending() == GameScreenWindow::Panel::Defense; },
                                kDefenseTimeoutScreenPumpMs))
        << c.button;
    EXPECT_EQ(copy.Question(), nullptr) << "the window closes with the answer";
    // (The offence may have stopped the clock itself; the defence's
    // timeouts are its coach's alone.)
    const Game* played = copy.screen->PendingGame();
    EXPECT_EQ(played->situation.TimeoutsLeft[2], c.timeoutsLeft) << c.button;
    if (c.clockStopped) {
      EXPECT_TRUE(played->situation.ClockStopped) << c.button;
    }
  }
}

TEST(DefenseTimeoutScreenTest, WithTheComputerCoachingBothDefencesNoQuestionIsPut) {
  PlayingCopy copy;
  auto game = LateGame('H', 'H');
  game->modes.ComputerBothDefenses = true;
  copy.Play(std::move(game));
  // The offence's panel is the first thing the screen's coaches see.
  ASSERT_TRUE(test::PumpUntil([&] { return copy.screen->Pending() == GameScreenWindow::Panel::Offense; },
                              kDefenseTimeoutScreenPumpMs));
  EXPECT_EQ(copy.screen->findChildren<QDialog*>("FBDefenseTimeoutQuestion").size(), 0);
}

}  // namespace
}  // namespace fb

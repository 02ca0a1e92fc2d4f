#pragma once
// The main window on a demo league of its own, opened as the program opens
// it, and the exhibition its Play menu launches with the home side coached by
// a person: the set-up the game screen's window tests and the launch chain's
// tests share.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "launch/ui/GameSetupDialog.h"
#include "launch/ui/LaunchChain.h"
#include "launch/ui/TeamChoiceWindow.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb::test {

// Links open nowhere and dialogs close at once: the tests look at the windows
// themselves.
class NoUrlOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

class NoDialogRunner final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

struct DemoMainWindowOptions {
  QSize size;            // left as the window chooses when empty
  bool instant = false;  // games play at the instant speed, out of sight
};

class DemoMainWindow {
 public:
  explicit DemoMainWindow(DemoMainWindowOptions options = {}) {
    QtApp();
    setenv("FB_DATA_ROOT", season.league.Root().c_str(), 1);
    state.folders = DataFoldersAt(LocateDataRoot());
    StartUpInitialize(state, league, prompt);
    StartUpLoad(state, league, {}, prompt);
    EXPECT_TRUE(ChooseSeason(state, league, season.Folder().filename().string(), prompt));
    if (options.instant) state.setup.record.DisplaySpeed = "INSTANT";
    window = std::make_unique<MainWindow>(state, league, prompt, opener, runner, &presenter);
    if (!options.size.isEmpty()) window->resize(options.size);
    window->show();
    window->Activate();
  }
  ~DemoMainWindow() {
    window.reset();
    unsetenv("FB_DATA_ROOT");
  }
  DemoMainWindow(const DemoMainWindow&) = delete;
  DemoMainWindow& operator=(const DemoMainWindow&) = delete;

  // An exhibition of the first two teams from the Play menu at the regular
  // speed, the home side coached by a person (and the visitor too with
  // `visitorHuman`). Null when a window of the chain did not come.
  GameScreenWindow* LaunchExhibition(bool visitorHuman = false) {
    window->ActionFor("EXHIBITION")->trigger();
    TeamChoiceWindow* choice = window->Launches().TeamChoice();
    if (choice == nullptr) return nullptr;
    choice->TeamList(1)->setCurrentRow(0);
    choice->TeamList(2)->setCurrentRow(1);
    QTest::mouseClick(choice->PlayButton(), Qt::LeftButton);
    auto* setup = window->findChild<GameSetupDialog*>();
    if (setup == nullptr) return nullptr;
    for (const char* name : {visitorHuman ? "VISITORHUMAN" : "VISITORCOMPUTER", "HOMEHUMAN", "RegularOption"})
      setup->findChild<QRadioButton*>(name)->click();
    QTest::mouseClick(setup->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    return window->findChild<GameScreenWindow*>("GAMEFORM");
  }

  DemoSeason season;
  ProgramState state;
  League league;
  ScriptedPrompt prompt{PromptAnswer::No};
  NoUrlOpener opener;
  NoDialogRunner runner;
  RecordingReportPresenter presenter;
  std::unique_ptr<MainWindow> window;
};

// Answers a visible message box the game put up (a refused call, a question)
// with Yes or Ok; true when there was one.
inline bool AnswerMessageBox(QWidget& over) {
  for (QMessageBox* box : over.findChildren<QMessageBox*>()) {
    if (!box->isVisible()) continue;
    QAbstractButton* button = box->button(QMessageBox::Yes);
    if (button == nullptr) button = box->button(QMessageBox::Ok);
    if (button == nullptr) continue;
    button->click();
    return true;
  }
  return false;
}

}  // namespace fb::test

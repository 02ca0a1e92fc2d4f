#pragma once
// The program's main window over a copy of the shared played league, with
// a desktop that opens nothing and a report output that records what it is
// handed.

#include <QDialog>
#include <QUrl>
#include <memory>

#include "app/ui/MainWindow.h"
#include "platform/Prompt.h"
#include "reports/league/PlayedLeague.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb::test {

struct PlayedMainWindow {
  class NoOpener final : public UrlOpener {
   public:
    bool Open(const QUrl&) override { return false; }
  };
  class NoDialogs final : public DialogRunner {
   public:
    void Run(QDialog&) override {}
  };

  PlayedMainWindow() : state(PlayedLeague::Shared().program), league(PlayedLeague::Shared().season) { QtApp(); }
  // After the caller has changed what the window starts from.
  MainWindow& Open() {
    window = std::make_unique<MainWindow>(state, league, prompt, opener, dialogs, &presenter);
    return *window;
  }

  ProgramState state;
  League league;
  ScriptedPrompt prompt;
  NoOpener opener;
  NoDialogs dialogs;
  RecordingReportPresenter presenter;
  std::unique_ptr<MainWindow> window;
};

}  // namespace fb::test

// A played game's side-by-side box score handed to the report output opens
// in the report window as the box score view, with the star players beside
// the logos of the header.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <fstream>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "reports/boxview/ui/BoxStarStrip.h"
#include "reports/boxview/ui/BoxViewPanel.h"
#include "reports/boxview/ui/PlayedBoxScoreView.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ui/ReportWindowPresenter.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb::test {
namespace {

// Shows the window long enough to look at it, as a person would before
// closing it.
struct LookingRunner final : DialogRunner {
  // Stands in for a modal run: reads what the test needs while the window is up, then hides it so
  // that control returns to the presenter. The waiting matters because visibility and layout are
  // settled once the window is exposed.
  void Run(QDialog& dialog) override {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A cast to a reference throws when the dialog is of another type, so a wrong window ends the
    // test here.
    auto& window = dynamic_cast<STATREPORT&>(dialog);
    // Gives null when the window holds no box score view; the test asserts on that after the run.
    view = qobject_cast<BoxViewPanel*>(window.BoxView());
    for (int side = 1; side <= 2; ++side) {
      const auto* strip = window.HeaderSlot(side)->findChild<BoxStarStrip*>();
      stripsShown[side - 1] = strip != nullptr && strip->isVisibleTo(&window);
      // The second side's strip overwrites the first's answer. The test later counts six captions
      // in this one value, so a strip's places must cover both sides.
      if (strip != nullptr) places = strip->Places();
    }
    // 0 stands for "no view", which lets the run finish and leaves the failure to the test's own
    // assertion.
    section = view != nullptr ? view->ShownSection() : 0;
    dialog.hide();
  }
  BoxViewPanel* view = nullptr;
  std::array<bool, 2> stripsShown{};
  BoxPhotoPlaces places{};
  int section = 0;
};

// Opens no address and reports failure, so the test never starts a browser.
struct NoOpener final : UrlOpener {
  bool Open(const QUrl&) override { return false; }
};

// Goes the whole way from a report to the screen: StatReportXXX takes the presenter from the
// context, and the presenter hands its window to the runner, whose notes are checked afterwards.
TEST(BoxViewInWindow, APlayedBoxScoreOpensAsTheViewWithItsStarsBesideTheLogos) {
  QtApp();
  const PlayedBoxScoreView played = PlayBoxScoreGame();
  TempFolder programFolder;
  ProgramState state;
  state.folders.program = InstalledDataFolder();
  state.setup.ProgramFolder = programFolder.Path();
  state.setup.LeagueFolder = played.leagueFolder;
  state.setup.record.ReportStyle = 0;
  League league;
  ReportState reports;
  ScriptedPrompt prompt;
  LookingRunner runner;
  NoOpener opener;
  ReportWindowPresenter presenter(state, league, reports, prompt, runner, opener);
  ReportContext context{state, league, reports, prompt, presenter};

  Report box{.kind = "BOXSCORE", .lines = played.lines, .teams = played.teams, .box = played.summary};
  StatReportXXX(context, box);

  ASSERT_NE(runner.view, nullptr) << "a side-by-side box score is drawn by the view";
  EXPECT_EQ(runner.section, 7) << "a fresh set-up opens on Player Stats";
  EXPECT_EQ(runner.stripsShown, (std::array<bool, 2>{true, true}));
  int captions = 0;
  // Each place adds 1 when its caption is both switched on and not empty, so a blank star does not
  // count.
  for (const BoxPhotoPlace& place : runner.places) captions += place.captionShown && !place.caption.empty();
  EXPECT_EQ(captions, 6) << "three stars a side";
  EXPECT_TRUE(prompt.History().empty());
}

}  // namespace
}  // namespace fb::test

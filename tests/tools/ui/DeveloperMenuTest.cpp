// The main window's Developer menu: shown only when FB_DEV_TOOLS is set, its
// league statistics check hands the report to the report output.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ui/MainWindow.h"
#include "platform/RecordFile.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// Stands in for the opener that MainWindow requires. It reports failure for every address, so a
// test never starts a browser.
class DevMenuNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

// Returns without running the dialog, so a modal window cannot hold up the test.
class DevMenuNoDialogs final : public DialogRunner {
 public:
  void Run(QDialog&) override {}
};

// The program state and league are the fixture's own objects, initialised from the shared played
// league, so `played_` has to be declared before them. The environment variable belongs to the
// whole process, so the destructor clears it for the tests that follow.
class DeveloperMenuTest : public ::testing::Test {
 protected:
  DeveloperMenuTest() : played_(test::PlayedLeague::Shared()), state_(played_.program), league_(played_.season) {
    test::QtApp();
  }
  ~DeveloperMenuTest() override { unsetenv("FB_DEV_TOOLS"); }

  // Builds a new window on each call. A test sets or clears FB_DEV_TOOLS first, so that the window
  // is created under the setting being tested.
  std::unique_ptr<MainWindow> Open() {
    return std::make_unique<MainWindow>(state_, league_, prompt_, opener_, dialogs_, &presenter_);
  }

  test::PlayedLeague& played_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_;
  DevMenuNoOpener opener_;
  DevMenuNoDialogs dialogs_;
  test::RecordingReportPresenter presenter_;
};

TEST_F(DeveloperMenuTest, TheMenuIsThereOnlyWhenAskedFor) {
  unsetenv("FB_DEV_TOOLS");
  EXPECT_EQ(Open()->findChild<QMenu*>("DeveloperMenu"), nullptr);
  setenv("FB_DEV_TOOLS", "1", 1);
  EXPECT_NE(Open()->findChild<QMenu*>("DeveloperMenu"), nullptr);
}

TEST_F(DeveloperMenuTest, TheLeagueStatCheckShowsItsReport) {
  setenv("FB_DEV_TOOLS", "1", 1);
  const auto window = Open();
  auto* check = window->findChild<QAction*>("LeagueStatCheck");
  ASSERT_NE(check, nullptr);
  check->trigger();
  // The report is read straight after the trigger, so the check has to finish writing the file
  // before trigger() returns.
  const auto bytes = ReadWholeFile(ReportFilePath(state_), test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_NE(text.find("\r\n***** Weighted Averages *****\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nWeighted Rush Ave: "), std::string::npos);
  EXPECT_EQ(presenter_.windowShows, 1);
}

}  // namespace
}  // namespace fb

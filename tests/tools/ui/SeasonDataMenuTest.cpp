// The Developer menu's test controls and season-data tools: each is there,
// the challenge test opens the challenge window on its made-up call, a check
// reaches the report output, and the starter list prints to a PDF file.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPrinter>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/MainWindow.h"
#include "office/LeagueTools.h"
#include "platform/RecordFile.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TempFolder.h"
#include "tools/RosterChecks.h"
#include "tools/ui/SeasonDataMenu.h"

namespace fb {
namespace {

// Refuses every address, so no tool started by these tests can open a browser.
class SeasonMenuNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

// Records each dialog's title and class instead of running it, which lets a trigger return at
// once. The class name comes from Qt's meta-object, so it includes the namespace, as in
// "fb::ChallengeDialog".
class SeasonMenuDialogs final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    titles.push_back(dialog.windowTitle().toStdString());
    kinds.push_back(dialog.metaObject()->className());
  }
  std::vector<std::string> titles;
  std::vector<std::string> kinds;
};

class SeasonDataMenuTest : public ::testing::Test {
 protected:
  SeasonDataMenuTest() : played_(test::PlayedLeague::Shared()), state_(played_.program), league_(played_.season) {
    test::QtApp();
    // Has to come before the window is made, since the Developer menu is there only when the
    // variable is set. The destructor clears it again for later tests in the same process.
    setenv("FB_DEV_TOOLS", "1", 1);
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, dialogs_, &presenter_);
  }
  ~SeasonDataMenuTest() override { unsetenv("FB_DEV_TOOLS"); }

  // Gives null when the window has no action of that name, which is how the first test detects a
  // missing tool.
  QAction* Action(const char* name) { return window_->findChild<QAction*>(name); }

  test::PlayedLeague& played_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_;
  SeasonMenuNoOpener opener_;
  SeasonMenuDialogs dialogs_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(SeasonDataMenuTest, EveryToolIsInTheDeveloperMenu) {
  for (const char* name :
       {"SpeechTestCommand", "ReplayChallengeTestCommand", "Label1", "ImportRosterCommand", "FootballHistoryCommand",
        "CONVERSIONCommand", "ProjectionCommand", "ProjectionScheduleImportCommand", "Command3",
        "UpdatePlayersFromProjection", "ValidStuffCheckCommand", "PrintRostersWithCollegeCommand", "Command2",
        "WriteLongNameCaseLines", "AddOneYearToAgeCommand", "NameTeamsByNumber"})
    EXPECT_NE(Action(name), nullptr) << name;
}

TEST_F(SeasonDataMenuTest, TheChallengeTestOpensTheChallengeWindow) {
  Action("ReplayChallengeTestCommand")->trigger();
  ASSERT_EQ(dialogs_.kinds.size(), 1u);
  EXPECT_EQ(dialogs_.kinds[0], "fb::ChallengeDialog");
  // Team 1, the offence, may challenge.
  EXPECT_EQ(dialogs_.titles[0].rfind(league_.teams.TeamCities[1], 0), 0u) << dialogs_.titles[0];
}

TEST_F(SeasonDataMenuTest, TheValidDataCheckShowsItsReport) {
  Action("ValidStuffCheckCommand")->trigger();
  EXPECT_EQ(presenter_.windowShows, 1);
  const auto bytes = ReadWholeFile(ReportFilePath(state_), test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  // The report has to open with this heading; finding it further down would not be enough.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()).rfind("Suspicious List:\r\n", 0), 0u);
}

TEST_F(SeasonDataMenuTest, TheStarterListPrintsToPdf) {
  LeagueToolsContext tools{state_, league_, prompt_};
  const auto pages = StarterListPages(tools);
  // An empty list would leave nothing to print, so the test stops here before it touches the
  // printer.
  ASSERT_FALSE(pages.empty());
  test::TempFolder folder;
  const auto file = folder.Path() / "starters.pdf";
  QPrinter printer;
  // With PDF output and a file name the printer writes to the temporary folder, and no real
  // printer is needed.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  ASSERT_TRUE(PrintStarterList(pages, printer));
  const auto bytes = ReadWholeFile(file, test::kAnyTestFileLength);
  ASSERT_TRUE(bytes);
  // Every PDF file begins with these four characters, so this shows that a real document was
  // written and not just an empty file.
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "%PDF");
}

}  // namespace
}  // namespace fb

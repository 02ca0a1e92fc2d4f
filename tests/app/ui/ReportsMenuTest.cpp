// The Reports menu of the main window on a league after its first weeks: each
// report command writes its report to the report file and hands it to the
// presenter, the commands whose windows come later stay disabled, and
// "Playoff Picture" opens the picture except in a college league, where it
// beeps.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/MainWindow.h"
#include "platform/RecordFile.h"
#include "reports/league/LeagueReportGolden.h"
#include "reports/league/PlayedLeague.h"
#include "reports/league/PowerRankings.h"
#include "reports/league/RecordsReport.h"
#include "reports/league/StandingsReport.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ui/ReportWindow.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

class ReportsMenuNoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return false; }
};

class NoDialogs final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override { shown.push_back(dialog.objectName().toStdString()); }
  std::vector<std::string> shown;
};

class ReportsMenuTest : public ::testing::Test {
 protected:
  ReportsMenuTest() : played_(test::PlayedLeague::Shared()), state_(played_.program), league_(played_.season) {
    test::QtApp();
    window_ = std::make_unique<MainWindow>(state_, league_, prompt_, opener_, dialogs_, &presenter_);
  }

  // Triggers the menu item and returns the report file it left.
  std::string Run(std::string_view control) {
    QAction* action = window_->ActionFor(control);
    EXPECT_TRUE(action && action->isEnabled()) << control;
    if (action) action->trigger();
    const auto bytes = ReadWholeFile(ReportFilePath(state_), test::kAnyTestFileLength);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }

  test::PlayedLeague& played_;
  ProgramState state_;
  League league_;
  ScriptedPrompt prompt_;
  ReportsMenuNoOpener opener_;
  NoDialogs dialogs_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ReportsMenuTest, EachReportCommandShowsItsReport) {
  const auto power = BuildPowerRankings(state_, league_, prompt_);
  ASSERT_TRUE(power);
  EXPECT_EQ(Run("POWERRANKINGS"), test::ReportFileText(power->lines));
  EXPECT_EQ(presenter_.windowShows, 1);

  EXPECT_EQ(Run("LeagueTop5"), test::ReportFileText(BuildRecords(league_.records, 5).lines));
  EXPECT_EQ(Run("LeagueTop1"), test::ReportFileText(BuildRecords(league_.records, 1).lines));
  // The games booked their records in the data root's all-time book too.
  const auto allTime = std::make_unique<RecordBook>();
  ASSERT_TRUE(LoadLeagueRecords(AllTimeRecordBookFolder(state_.folders), *allTime, prompt_));
  EXPECT_EQ(Run("AllTimeTop1"), test::ReportFileText(BuildRecords(*allTime, 1).lines));
  EXPECT_EQ(presenter_.windowShows, 4);

  struct Titled {
    std::string_view control;
    std::string_view title;
  };
  for (const Titled t :
       {Titled{"SALARYCAPREPORT", "League Salary Cap Report"}, Titled{"LEAGUEDIRECTORY", "League Directory"},
        Titled{"STANDINGS", ""}, Titled{"HeadToHeadResults", ""}, Titled{"RecordInCommonGames", ""},
        Titled{"OpponentRecordsMenu", ""}, Titled{"StrengthOfVictory", ""},
        Titled{"CurrentInjuriesMenu", "Injury Report"}, Titled{"InjuryHistoryMenu", "League Injury History"}}) {
    const int before = presenter_.windowShows;
    const std::string text = Run(t.control);
    EXPECT_FALSE(text.empty()) << t.control;
    EXPECT_TRUE(text.starts_with(t.title)) << t.control;
    EXPECT_EQ(presenter_.windowShows, before + 1) << t.control;
  }
  EXPECT_TRUE(prompt_.History().empty()) << prompt_.History().front().text;
  EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor) << "the busy pointer of the injury report is gone";
}

// Without a presenter of its own the main window shows reports in the
// report window, which reads the report file the command wrote.
TEST_F(ReportsMenuTest, TheProgramsOwnPresenterShowsTheReportWindow) {
  struct SeeingDialogs final : DialogRunner {
    void Run(QDialog& dialog) override {
      auto& window = dynamic_cast<STATREPORT&>(dialog);
      window.Activate();
      lines = window.Model().Lines();
    }
    std::vector<std::string> lines;
  } dialogs;
  MainWindow program(state_, league_, prompt_, opener_, dialogs);
  program.ActionFor("STANDINGS")->trigger();
  ASSERT_FALSE(dialogs.lines.empty());
  const auto standings = BuildStandings(state_, league_, prompt_);
  ASSERT_TRUE(standings);
  EXPECT_EQ(dialogs.lines, standings->lines);
  EXPECT_TRUE(prompt_.History().empty());
}

TEST_F(ReportsMenuTest, PlayAnalysisOpensTheBoard) {
  QAction* board = window_->ActionFor("GAMEBOARDANAL");
  ASSERT_TRUE(window_->HasCommand("GAMEBOARDANAL"));
  ASSERT_TRUE(board->isEnabled());
  board->trigger();
  EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"FbGameBoard2013"});
}

TEST_F(ReportsMenuTest, ThePlayoffPictureOpensOutsideACollegeLeague) {
  ASSERT_FALSE(league_.rules.IsCollege());
  QAction* picture = window_->ActionFor("PlyoffPictureMenu");
  ASSERT_TRUE(picture->isEnabled());
  picture->trigger();
  EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"FbPlayoffPicture"});

  league_.rules.LeagueLevel = "C";
  window_->ApplyEnabling();
  ASSERT_TRUE(picture->isEnabled());
  picture->trigger();
  EXPECT_EQ(dialogs_.shown.size(), 1u) << "a beep, nothing else";
  EXPECT_EQ(presenter_.windowShows, 0);
  EXPECT_TRUE(prompt_.History().empty());
}

}  // namespace
}  // namespace fb

// "Team Reports" on the played league: it opens on the lowest city from the
// main menu and on the roster's team when held to it, shows each tab's
// report, opens the box score of a played game and ignores a coming one,
// and hands the custom report to the report output.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

#include "app/ui/MainWindow.h"
#include "platform/Cp1252.h"
#include "reports/league/PlayedLeague.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "reports/teamreports/ui/TeamReportsWindow.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

QString Joined(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromStdString(Cp1252ToUtf8(lines[i]));
  }
  return text;
}

class TeamReportsWindowTest : public ::testing::Test {
 protected:
  TeamReportsWindowTest() : played_(test::PlayedLeague::Shared()) { test::QtApp(); }

  ReportContext Context() {
    return ReportContext{played_.program, played_.season, reports_, played_.prompt, presenter_};
  }

  test::PlayedLeague& played_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
};

TEST_F(TeamReportsWindowTest, OpensOnTheLowestCityAndShowsEachTabsReport) {
  TEAMREPORTS window(Context(), 0);
  const std::vector<int> byCity = TeamSlotsByCity(played_.season.teams.TeamCities);
  ASSERT_EQ(window.TeamList().count(), static_cast<int>(byCity.size()));
  EXPECT_EQ(window.TeamList().currentRow(), 0);
  ASSERT_EQ(window.CurrentTeam(), byCity.front());
  EXPECT_TRUE(window.TeamList().isEnabled());

  const auto team = LoadTeamForReport(played_.program, played_.season, played_.prompt, byCity.front());
  ASSERT_TRUE(team);
  EXPECT_EQ(window.Header().text().toStdString(), TeamReportsHeader(team->side->team));
  const TeamRecord& record = team->side->team;
  EXPECT_GE(window.GameList().count(), record.won + record.lost + record.tied);

  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Roster));
  EXPECT_EQ(window.TextView().toPlainText(), Joined(RosterReportLines(*team->side, team->teamNumber)) + "\n");
  EXPECT_EQ(reports_.ReportKind, "ROSTER");

  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Team));
  EXPECT_EQ(window.TextView().toPlainText().toStdString(), kRealDataMessage);
  window.ReplayOption().setChecked(true);
  const TeamReportSubject subject = team->Subject(played_.season.teams.TeamCities);
  EXPECT_EQ(window.TextView().toPlainText(),
            Joined(TeamStatsReportLines(*team->side, subject.gamesPlayed, subject.gameLines)) + "\n");

  EXPECT_TRUE(played_.prompt.History().empty());

  // Kept for the eye when the run asks for it (under a real display).
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Roster));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab().save(QString::fromUtf8(folder) + "/team-reports.png");
  }
}

TEST_F(TeamReportsWindowTest, APlayedGameOpensItsBoxScoreAndAComingOneNothing) {
  TEAMREPORTS window(Context(), 0);
  const auto team = LoadTeamForReport(played_.program, played_.season, played_.prompt, window.CurrentTeam());
  ASSERT_TRUE(team);
  ASSERT_FALSE(team->games.empty());
  ASSERT_GT(window.GameList().count(), static_cast<int>(team->games.size())) << "the league has weeks to play";

  window.OpenGame(static_cast<int>(team->games.size()));
  EXPECT_EQ(presenter_.windowShows, 0);
  window.OpenGame(0);
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(reports_.ReportKind, "BOXSCORE--xxx");
  EXPECT_TRUE(played_.prompt.History().empty());
}

TEST_F(TeamReportsWindowTest, HeldToATeamTheListAndTheViewAreClosed) {
  const std::vector<int> byCity = TeamSlotsByCity(played_.season.teams.TeamCities);
  TEAMREPORTS window(Context(), byCity.back());
  EXPECT_EQ(window.CurrentTeam(), byCity.back());
  EXPECT_FALSE(window.TeamList().isEnabled());
  EXPECT_FALSE(window.AllTeamsOption().isEnabled());
  EXPECT_FALSE(window.AllTeamsOption().isChecked());

  window.SectionBox(TeamReportSection::Salaries).setChecked(true);
  window.BuildCustomReport();
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(reports_.ReportKind, "SALARY");
}

TEST_F(TeamReportsWindowTest, TheTeamMenuOpensTheWindow) {
  class Dialogs final : public DialogRunner {
   public:
    void Run(QDialog& dialog) override { shown.push_back(dialog.objectName().toStdString()); }
    std::vector<std::string> shown;
  } dialogs;
  class NoOpener final : public UrlOpener {
   public:
    bool Open(const QUrl&) override { return false; }
  } opener;
  ProgramState state = played_.program;
  League league = played_.season;
  ScriptedPrompt prompt;
  MainWindow program(state, league, prompt, opener, dialogs, &presenter_);
  QAction* team = program.ActionFor("TEAMSTATS");
  ASSERT_TRUE(team && team->isEnabled());
  team->trigger();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TEAMREPORTS"});
}

}  // namespace
}  // namespace fb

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
#include <sstream>

#include "app/ui/MainWindow.h"
#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"
#include "reports/league/PlayedLeague.h"
#include "reports/teamreports/TeamReportText.h"
#include "reports/teamreports/TeamReports.h"
#include "reports/teamreports/TeamStatGrids.h"
#include "reports/teamreports/ui/StatGridPanel.h"
#include "reports/teamreports/ui/TeamReportsWindow.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// Each test builds the window over one shared played league but with its own report state and
// presenter, then sets it off through its tabs, options and open calls. What the widgets show is
// compared with the same report or figures built directly from the league data, so the
// expectations follow the league instead of being typed in. The report kind and the presenter's
// count show what was handed on for output. The prompt comes with the shared league, and several
// tests end by checking that its history is still empty.
QString TeamReportsWindowJoined(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromStdString(Cp1252ToUtf8(lines[i]));
  }
  return text;
}

class TeamReportsWindowTest : public ::testing::Test {
 protected:
  // Qt widgets need an application object first. Calling QtApp() here puts it ahead of the
  // windows, which the test bodies create later.
  TeamReportsWindowTest() : played_(test::PlayedLeague::Shared()) { test::QtApp(); }

  // The window writes through this context into the fixture's own members, which is how a test can
  // read ReportKind and windowShows afterwards. Those members outlive the window, a local of the
  // test body.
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
  // A lower bound only, because the list also holds games still to be played.
  EXPECT_GE(window.GameList().count(), record.won + record.lost + record.tied);

  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Roster));
  // The join puts breaks only between lines, while the view's text also ends in one, hence the
  // added newline.
  EXPECT_EQ(window.TextView().toPlainText(),
            TeamReportsWindowJoined(RosterReportLines(*team->side, team->teamNumber)) + "\n");
  EXPECT_EQ(reports_.ReportKind, "ROSTER");

  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Team));
  // Before the replay option is checked this tab shows a message in place of the statistics, so
  // this check has to come before the switch below.
  EXPECT_EQ(window.TextView().toPlainText().toStdString(), kRealDataMessage);
  window.ReplayOption().setChecked(true);
  const TeamReportSubject subject = team->Subject(played_.season.teams.TeamCities);
  EXPECT_EQ(window.TextView().toPlainText(),
            TeamReportsWindowJoined(TeamStatsReportLines(*team->side, subject.gamesPlayed, subject.gameLines)) + "\n");

  EXPECT_TRUE(played_.prompt.History().empty());

  // Kept for the eye when the run asks for it (under a real display).
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Roster));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab().save(QString::fromUtf8(folder) + "/team-reports.png");
  }
}

// The whole-number figures of a grid line after its name columns.
std::vector<long> LineFigures(const QString& line, int nameColumns) {
  // The line must be at least nameColumns long, or substr throws. A word that starts with no
  // number makes stol throw, and a decimal is cut at its point: "20 85 4.3" gives 20, 85, 4.
  std::istringstream in(line.toStdString().substr(static_cast<std::size_t>(nameColumns)));
  std::vector<long> figures;
  for (std::string word; in >> word;) figures.push_back(std::stol(word));
  return figures;
}

TEST_F(TeamReportsWindowTest, ThePlayersTabShowsTheSeasonInGrids) {
  TEAMREPORTS window(Context(), 0);
  const auto team = LoadTeamForReport(played_.program, played_.season, played_.prompt, window.CurrentTeam());
  ASSERT_TRUE(team);
  const PlaySide& side = *team->side;
  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Players));
  window.ReplayOption().setChecked(true);
  StatGridPanel& panel = window.StatPanel();
  // isHidden() tells whether the widget itself was hidden, so it works although the window has not
  // been shown. isVisible() would be false for everything here.
  EXPECT_FALSE(panel.isHidden());
  EXPECT_TRUE(window.TextView().isHidden());
  // The listing stays behind the grids for "View/Print".
  EXPECT_EQ(reports_.ReportKind, "TEAMREPORT");

  // The rushing grid: each row is the player's season as his roster file
  // holds it, the team line the team's own totals.
  GridTable& rushing = panel.Grid(2);
  EXPECT_FALSE(rushing.isHidden());
  const StatPage page = BuildTeamStatGrids(side, team->teamNumber, StatsKindCode::ReplaySeason, 0, false, false);
  const StatGridBox& rushers = page.grids[1];
  // With at least two rows the loop below cannot pass on an empty grid, and the order of the
  // players is tested too.
  ASSERT_GT(rushers.rowPlayers.size(), 1u);
  ASSERT_EQ(rushing.rowCount(), static_cast<int>(rushers.rowPlayers.size()));
  for (int r = 0; r < rushing.rowCount(); ++r) {
    SCOPED_TRACE(r);
    // rowPlayers names the player behind each row, so a grid sorted differently from the page
    // would fail here.
    const PlayerStatLine& line =
        PlayerStats(side, StatsKindCode::ReplaySeason, rushers.rowPlayers[static_cast<std::size_t>(r)]);
    const std::vector<long> figures = LineFigures(rushing.Text(r, 0), 13);
    ASSERT_GE(figures.size(), 2u);
    EXPECT_EQ(figures[0], line.rushingAttempts);
    EXPECT_EQ(figures[1], line.rushingYards);
  }
  const std::vector<long> teamLine = LineFigures(panel.TeamLine(2).Text(0, 0), 13);
  ASSERT_GE(teamLine.size(), 2u);
  EXPECT_EQ(teamLine[0], side.team.Total(kRushingAttempts));
  EXPECT_EQ(teamLine[1], side.team.Total(kRushingYards));
  // The names take 14 columns in the passing grid, against 13 in the rushing grid.
  const std::vector<long> passing = LineFigures(panel.TeamLine(1).Text(0, 0), 14);
  ASSERT_GE(passing.size(), 2u);
  EXPECT_EQ(passing[0], side.team.Total(kPassAttempts));
  EXPECT_EQ(passing[1], side.team.Total(kCompletions));

  // Kept for the eye when the run asks for it (under a real display).
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab().save(QString::fromUtf8(folder) + "/team-reports-players.png");
    window.hide();
  }

  // "Injuries" leaves its one grid; the offence's grids and team lines go.
  panel.List().setCurrentRow(3);
  // Grid 1 held passing a moment ago and is now reused for the injuries, so its heading is checked
  // as well as its visibility.
  EXPECT_FALSE(panel.Grid(1).isHidden());
  EXPECT_EQ(panel.Grid(1).Heading(1), "Injuries");
  for (int n = 1; n <= kStatGridCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(panel.TeamLine(n).isHidden());
    if (n > 1) {
      EXPECT_TRUE(panel.Grid(n).isHidden());
    }
  }
  // The real season's special teams: returns, kicking and punting only.
  panel.List().setCurrentRow(2);
  // The list row was chosen while the replay season was still on. Switching the season must
  // therefore lay out the grids again for the row already selected.
  window.RealOption().setChecked(true);
  EXPECT_FALSE(panel.Grid(4).isHidden());
  EXPECT_TRUE(panel.Grid(5).isHidden());

  // Another tab brings the text back.
  window.Tabs().setCurrentIndex(static_cast<int>(TeamReportTab::Roster));
  EXPECT_TRUE(panel.isHidden());
  EXPECT_FALSE(window.TextView().isHidden());
  EXPECT_TRUE(played_.prompt.History().empty());
}

TEST_F(TeamReportsWindowTest, APlayedGameOpensItsBoxScoreAndAComingOneNothing) {
  TEAMREPORTS window(Context(), 0);
  const auto team = LoadTeamForReport(played_.program, played_.season, played_.prompt, window.CurrentTeam());
  ASSERT_TRUE(team);
  ASSERT_FALSE(team->games.empty());
  // Played games come first in the list, so the count of played games is also the row of the first
  // coming one: with 10 played, row 10. This makes sure that row exists.
  ASSERT_GT(window.GameList().count(), static_cast<int>(team->games.size())) << "the league has weeks to play";

  // The coming game is tried first, while the count is still 0. The single show afterwards can
  // then only belong to the played game.
  window.OpenGame(static_cast<int>(team->games.size()));
  EXPECT_EQ(presenter_.windowShows, 0);
  window.OpenGame(0);
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(reports_.ReportKind, "BOXSCORE--xxx");
  EXPECT_TRUE(played_.prompt.History().empty());
}

TEST_F(TeamReportsWindowTest, HeldToATeamTheListAndTheViewAreClosed) {
  const std::vector<int> byCity = TeamSlotsByCity(played_.season.teams.TeamCities);
  // A team number here holds the window to that team, where the other tests pass 0. Taking the
  // last city keeps the normal opening choice, the first, from passing by accident in a league of
  // several teams.
  TEAMREPORTS window(Context(), byCity.back());
  EXPECT_EQ(window.CurrentTeam(), byCity.back());
  EXPECT_FALSE(window.TeamList().isEnabled());
  EXPECT_FALSE(window.AllTeamsOption().isEnabled());
  EXPECT_FALSE(window.AllTeamsOption().isChecked());

  // The section has to be checked before the report is built. With salaries checked, the kind
  // recorded is "SALARY".
  window.SectionBox(TeamReportSection::Salaries).setChecked(true);
  window.BuildCustomReport();
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(reports_.ReportKind, "SALARY");
}

TEST_F(TeamReportsWindowTest, TheTeamMenuOpensTheWindow) {
  class Dialogs final : public DialogRunner {
   public:
    // Only the dialog's name is noted and the dialog is not executed, so trigger() returns without
    // waiting for a user to close it.
    void Run(QDialog& dialog) override { shown.push_back(dialog.objectName().toStdString()); }
    std::vector<std::string> shown;
  } dialogs;
  class NoOpener final : public UrlOpener {
   public:
    bool Open(const QUrl&) override { return false; }
  } opener;
  // The main window works on copies, which keeps changes to these two objects out of the league
  // shared with other tests.
  ProgramState state = played_.program;
  League league = played_.season;
  ScriptedPrompt prompt;
  MainWindow program(state, league, prompt, opener, dialogs, &presenter_);
  QAction* team = program.ActionFor("TEAMSTATS");
  // The null check comes first, so a missing action fails the test instead of being dereferenced.
  ASSERT_TRUE(team && team->isEnabled());
  team->trigger();
  // Comparing the whole list also proves that exactly one dialog was run.
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"TEAMREPORTS"});
}

}  // namespace
}  // namespace fb

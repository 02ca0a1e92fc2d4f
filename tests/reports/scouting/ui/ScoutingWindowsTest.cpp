// The scouting, match-up and team ratings windows: a played team's tendencies
// with their report, the league's, the match-ups of a prepared game with the
// play clock's close calls, and the ratings analysis sorted by a click.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <memory>

#include "reports/compare/ui/TeamRatingsWindow.h"
#include "reports/league/PlayedLeague.h"
#include "reports/scouting/ui/MatchupWindow.h"
#include "reports/scouting/ui/ScoutingWindows.h"
#include "reports/teamreports/TeamReportTabs.h"
#include "support/PreparedLeague.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// The played league is shared by reference, so a change made to it in one test is seen by the
// next. The report state and the presenter are made new for each test, and the count of shown
// windows starts afresh.
class ScoutingWindowsTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built, so it is called for here,
  // ahead of each test body.
  ScoutingWindowsTest() : played_(test::PlayedLeague::Shared()) { test::QtApp(); }
  ReportContext Context() {
    return ReportContext{played_.program, played_.season, reports_, played_.prompt, presenter_};
  }

  test::PlayedLeague& played_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
};

TEST_F(ScoutingWindowsTest, ATeamsTendenciesShowAndPrintAndThePlayClockClosesThem) {
  const auto team = LoadTeamForReport(played_.program, played_.season, played_.prompt, 1);
  ASSERT_TRUE(team);
  // The window is given the side owned by team, which is declared first and so outlives it.
  FBScout scout(Context(), *team->side);
  EXPECT_TRUE(scout.windowTitle().endsWith(" Scouting Report"));
  QTableWidget& offense = scout.Panels().Grid(ScoutSide::Offense);
  // Fatal on failure, because item() returns null for a row that is not there and the next line
  // dereferences it.
  ASSERT_EQ(offense.rowCount(), 99) << "a played team has logged calls";
  EXPECT_TRUE(offense.item(16, 0)->text().startsWith("Total Plays: "));
  EXPECT_EQ(scout.Panels().Grid(ScoutSide::Defense).rowCount(), 99);

  scout.Panels().List(ScoutSide::Offense, 0).setCurrentRow(4);
  scout.Panels().List(ScoutSide::Offense, 3).setCurrentRow(13);
  // How many plays match depends on the games played, so only the upper bound is fixed: 99 rows
  // with a match, a single message row without one.
  EXPECT_LE(offense.rowCount(), 99);

  scout.ViewPrint();
  EXPECT_EQ(presenter_.windowShows, 1);
  // The window stays open at six seconds and closes at five, so the two calls hold both sides of
  // the limit.
  EXPECT_FALSE(scout.CloseForPlayClock(6));
  EXPECT_TRUE(scout.CloseForPlayClock(5));

  FBLeagueScoutingReport league(Context());
  EXPECT_EQ(league.windowTitle(), "League Scouting Report");
  // The league counts every team's calls, at least those of the team.
  const int leagueTotal = league.Panels().Grid(ScoutSide::Defense).item(17, 0)->text().mid(13).toInt();
  // "Total Plays: " is 13 characters long, so mid(13) leaves the number. The total stands in row
  // 17 of the defence grid but in row 16 of the offence grid.
  const int teamTotal = scout.Panels().Grid(ScoutSide::Defense).item(17, 0)->text().mid(13).toInt();
  // toInt() gives 0 for text that is not a number, so this also catches a cell that was misread.
  EXPECT_GT(teamTotal, 0);
  EXPECT_GT(leagueTotal, teamTotal);
}

TEST_F(ScoutingWindowsTest, TheMatchUpsOfAPreparedGameCloseAtTenSeconds) {
  test::PreparedLeague prepared;
  auto game = std::make_unique<Game>();
  ASSERT_TRUE(prepared.LoadFirstSnap(*game));
  FBMATCH matchup(*game, QString());
  EXPECT_EQ(matchup.OffenseList().currentRow(), 0);
  // These are the row counts of the analysis grids: two rows and five receivers for the cover,
  // five rows for the zone.
  EXPECT_EQ(matchup.CoverGrid().rowCount(), 7);
  EXPECT_EQ(matchup.ZoneGrid().rowCount(), 5);
  EXPECT_EQ(matchup.RunGrid().rowCount(), 11);
  // Selecting another defence recalculates the match-ups for a trial formation only; the loaded
  // game has formation 1 and must keep it.
  matchup.DefenseList().setCurrentRow(3);
  EXPECT_EQ(game->defense.DefenseFormation, 1) << "trying a formation leaves the game's";
  // The limit here is ten seconds, not the five of the scouting window.
  EXPECT_FALSE(matchup.ShowPlayClock(11));
  EXPECT_TRUE(matchup.ShowPlayClock(10));
}

TEST_F(ScoutingWindowsTest, TheRatingsAnalysisListsEveryTeamAndSortsByAClickedColumn) {
  FBTeamRatingsAnalysis analysis(Context());
  QTableWidget& offense = analysis.OffenseGrid();
  ASSERT_EQ(offense.rowCount(), test::PlayedLeague::kTeams);
  // The grid is sorted in place from high to low, so each row is compared with the one above it,
  // and equal values pass.
  analysis.ClickOffenseColumn(2);
  for (int r = 1; r < offense.rowCount(); ++r)
    EXPECT_GE(offense.item(r - 1, 2)->text().toInt(), offense.item(r, 2)->text().toInt());
  QTableWidget& defense = analysis.DefenseGrid();
  ASSERT_EQ(defense.rowCount(), test::PlayedLeague::kTeams);
  // The defence grid has its own sort column, so it is clicked and checked separately.
  analysis.ClickDefenseColumn(1);
  for (int r = 1; r < defense.rowCount(); ++r)
    EXPECT_GE(defense.item(r - 1, 1)->text().toInt(), defense.item(r, 1)->text().toInt());
}

}  // namespace
}  // namespace fb

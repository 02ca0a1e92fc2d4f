// "Team Comparison Charts" on the played league: the charts follow the
// divisions chosen, a header click sorts, the report goes to the output with
// kind "TEAMCOMPARE", and Exit keeps the choices in the rules and the counts
// in the set-up record.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/Paths.h"
#include "platform/RecordFile.h"
#include "reports/compare/ui/TeamCompareWindow.h"
#include "reports/league/PlayedLeague.h"
#include "reports/output/ReportOutput.h"
#include "store/LeagueRules.h"
#include "store/ProgramSetup.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// One pass through the form in the order a user would take. It plays a league of its own and not
// the shared one, because Exit writes into the league's folder and its program folder.
TEST(TeamCompareWindowTest, ChartsFollowTheDivisionsAndExitKeepsTheChoices) {
  test::QtApp();
  test::PlayedLeague played(test::PlayedLeague::kTeams, 2);
  ReportState reports;
  test::RecordingReportPresenter presenter;
  ReportContext context{played.program, played.season, reports, played.prompt, presenter};
  TEAMCOMPAREFORM form(context);

  QTableWidget& offense = form.ChartGrid(CompareChartKind::Offense);
  EXPECT_EQ(offense.rowCount(), test::PlayedLeague::kTeams) << "a new league chooses every division";
  EXPECT_EQ(form.LeagueGrid(CompareChartKind::Offense).item(0, 0)->text(), "League");

  // The played league fills division 1; division 2 alone has no team.
  form.DivisionList().clearSelection();
  // The charts are rebuilt by the change of selection itself; there is no button to press. List
  // rows 1 and 2 are divisions 1 and 2.
  form.DivisionList().item(2)->setSelected(true);
  EXPECT_EQ(offense.rowCount(), 0);
  // Adds to the selection, so both divisions are chosen now and the second contributes no team.
  form.DivisionList().item(1)->setSelected(true);
  EXPECT_EQ(offense.rowCount(), test::PlayedLeague::kTeams);

  form.ClickHeader(CompareChartKind::Offense, 2);
  // Compares the cells as numbers, since as text "100" would sort before "20".
  for (int r = 1; r < offense.rowCount(); ++r)
    EXPECT_LE(offense.item(r - 1, 2)->text().toInt(), offense.item(r, 2)->text().toInt());

  // Leaves division 2 alone, so the charts are empty when the report is asked for and its figures
  // cannot come from them.
  form.DivisionList().item(1)->setSelected(false);
  form.MainCount().setText("3");
  form.SecondaryCount().setText("2");
  form.ViewReport();
  EXPECT_EQ(presenter.windowShows, 1);
  EXPECT_EQ(reports.ReportKind, "TEAMCOMPARE");
  const auto file = ReadWholeFile(ReportFilePath(played.program), 1 << 20);
  ASSERT_TRUE(file);
  EXPECT_NE(std::string(file->begin(), file->end()).find("Net Yards"), std::string::npos);
  EXPECT_EQ(offense.rowCount(), 0) << "the report ranks every team and leaves the charts on the divisions chosen";

  // The files read below are checked after this call, which stores the choices.
  form.Exit();
  const auto setup = ReadWholeFile(ResolveInFolder(played.program.setup.ProgramFolder, kProgramSetupFileName),
                                   ProgramSetupRecord::kLength);
  ASSERT_TRUE(setup);
  // Bytes 518 and 519 are read next, so the record must hold at least 520.
  ASSERT_GE(setup->size(), 520u);
  EXPECT_EQ((*setup)[518], 3) << "Main Leader";
  EXPECT_EQ((*setup)[519], 2) << "Secondary";
  const auto rules = ReadWholeFile(ResolveInFolder(played.Folder(), kLeagueRulesFileName), LeagueRulesRecord::kLength);
  ASSERT_TRUE(rules);
  ASSERT_GE(rules->size(), 810u);
  // The list's rows lie one byte each from 791 on: row 0 is All Teams, row 2 is at 793. A chosen
  // row is stored as 255, others as 0, which matches the last selection above.
  EXPECT_EQ((*rules)[791], 0) << "All Teams";
  EXPECT_EQ((*rules)[792], 0) << "division 1";
  EXPECT_EQ((*rules)[793], 255) << "division 2";
}

}  // namespace
}  // namespace fb

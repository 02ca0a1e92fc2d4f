// Reports > League > "&Big Games" on a league after its first weeks: the
// chart window opens without waiting, and "&View Report" hands the chosen
// kind's chart to the report output.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>

#include "platform/RecordFile.h"
#include "reports/league/LeagueReportGolden.h"
#include "reports/output/ReportOutput.h"
#include "seasonscreen/BigGameChart.h"
#include "seasonscreen/ui/BigGameChartWindow.h"
#include "seasonscreen/ui/PlayedMainWindow.h"

namespace fb {
namespace {

TEST(BigGameChartWindowTest, TheReportsMenuOpensTheChartAndItsReportGoesOut) {
  test::PlayedMainWindow program;
  MainWindow& window = program.Open();
  // A reference, so the folder and report path read below are those the window itself works with.
  const ProgramState& state = program.state;

  QAction* command = window.ActionFor("BIGGAMES");
  ASSERT_TRUE(command != nullptr && command->isEnabled());
  command->trigger();
  auto* chart = window.findChild<BigGameChartWindow*>("BIGGAMEFORM");
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "Big Game Chart");
  EXPECT_EQ(chart->findChild<QLineEdit*>("Text1")->text(), "40");
  command->trigger();
  EXPECT_EQ(window.findChildren<BigGameChartWindow*>().size(), 1) << "one chart window, brought back";

  // The options are counted from 0 here, but from 1 in the button's name and in the call that
  // builds the chart: entry 1, "Option1_2" and kind 2 are all rushing.
  const BigGameChartOption& rushing = kBigGameChartOptions[1];
  chart->findChild<QRadioButton*>("Option1_2")->click();
  chart->findChild<QLineEdit*>("Text1")->setText("3");
  QTest::mouseClick(chart->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_EQ(program.presenter.windowShows, 1);
  // The same chart is built directly from the league folder, so the file written by the button can
  // be compared with it as a whole.
  const Report expected = BuildBigGameChart(state.setup.LeagueFolder, 2, "3");
  ASSERT_GE(expected.lines.size(), 3u) << "four weeks give 100-yard rushing games";
  EXPECT_EQ(expected.lines[0], "  " + std::string(rushing.heading));
  // With 3 typed as the count, five lines leave room for three games and at most two other lines,
  // the heading among them.
  EXPECT_LE(expected.lines.size(), 5u);
  const auto file = ReadWholeFile(ReportFilePath(state), test::kAnyTestFileLength);
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(file->begin(), file->end()), test::ReportFileText(expected.lines));
  // An empty history shows that the click went through without a message to the user.
  EXPECT_TRUE(program.prompt.History().empty());

  // Pictures are taken only when the variable names a folder, and an ordinary run skips this
  // block.
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
    QApplication::processEvents();
    chart->grab().save(QString::fromStdString((std::filesystem::path(folder) / "big-game-chart.png").string()));
  }
  // Closing must leave the object alive, because the next line still asks it whether it is
  // visible.
  QTest::mouseClick(chart->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  EXPECT_FALSE(chart->isVisible());
}

}  // namespace
}  // namespace fb

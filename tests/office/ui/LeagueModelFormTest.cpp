/*
 * Runs the league modeling window from its opening to a finished new league. Two hooks stand in
 * for the surrounding program: one receives the name of the league to make current, the other the
 * lines of the report. Building is tried first without a source folder, which must stop with a
 * message, and then with one, after which the hooks, the window and the new folder are checked.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "office/ui/LeagueModelForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"

namespace fb {
namespace {

using test::DemoSeason;
using test::QtApp;

TEST(LeagueModelForm, TheBuiltLeagueBecomesCurrentAndItsReportIsShown) {
  QtApp();
  DemoSeason season(4, 31);
  const auto data = season.program.folders.seasons / "Data";
  // The source is a full copy of the current season, so the modeling has a real league folder to
  // take its data from.
  std::filesystem::copy(season.Folder(), data, std::filesystem::copy_options::recursive);

  std::string chosen;
  std::vector<std::string> report;
  ModelWindowHooks hooks;
  // Returning true tells the window that the season could be opened. The name is kept so that the
  // test can see whether and with what it was called.
  hooks.chooseSeason = [&](const std::string& name) {
    chosen = name;
    return true;
  };
  hooks.showReport = [&](const std::vector<std::string>& lines) { report = lines; };
  FBMODEL window(season.program, season.prompt, hooks);
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), "Tolvane League Modeling");
  // The flag follows the window: set while it is open and cleared again once the build has closed
  // it.
  EXPECT_TRUE(season.program.windows.modelWindow);
  EXPECT_EQ(window.findChild<QLineEdit*>("OldText")->text().toStdString(), season.Folder().string());
  EXPECT_EQ(window.findChild<QLineEdit*>("NewText")->text().toStdString(),
            (season.program.folders.seasons / "NewFolder").string());

  window.findChild<QPushButton*>("Command1")->click();
  ASSERT_EQ(season.prompt.History().size(), 1u);
  EXPECT_EQ(season.prompt.History()[0].text, "You must specify a folder to obtain data from!");
  EXPECT_EQ(season.prompt.History()[0].title, "Missing folder");
  // The hook must not have been called, since no league was built.
  EXPECT_TRUE(chosen.empty());

  window.findChild<QLineEdit*>("SourceText")->setText(QString::fromStdString(data.string()));
  window.findChild<QPushButton*>("Command1")->click();
  // The hook gets the folder's name alone, although the field on the window holds the whole path.
  EXPECT_EQ(chosen, "NewFolder");
  ASSERT_GE(report.size(), 4u);
  EXPECT_EQ(report[0], "Players Not Moved Forward To New League");
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(season.program.windows.modelWindow);
  EXPECT_TRUE(std::filesystem::exists(season.program.folders.seasons / "NewFolder" / "Model-Players-Not-Found.TXT"));
}

}  // namespace
}  // namespace fb

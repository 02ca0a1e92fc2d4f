// The schedule editor on the demo league's schedule: a week at a time, coach
// and day clicks, a removed game, the export handed to the CSV window, and
// Save and Cancel against the file.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <cstdlib>
#include <filesystem>

#include "office/ui/CsvForm.h"
#include "platform/ui/GridTable.h"
#include "seasonscreen/ui/ScheduleEditorWindow.h"
#include "seasonscreen/ui/WeekdayDialog.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

class ScheduleEditorWindowRecordingDialogs final : public DialogRunner {
 public:
  // Plays the user's part by the type of the dialog: for the CSV window it notes how many rows
  // were handed over, for the weekday window it picks day 7. It returns at once, and the editor
  // carries on with that choice.
  void Run(QDialog& dialog) override {
    shown.push_back(dialog.objectName().toStdString());
    if (auto* csv = qobject_cast<FbCsv*>(&dialog)) exportedRows = csv->Grid().rowCount();
    if (auto* weekday = qobject_cast<WeekdayDialog*>(&dialog)) weekday->ChooseWeekday(7);
  }
  std::vector<std::string> shown;
  // Stays -1 until an export happens, which tells no export from one with 0 rows.
  int exportedRows = -1;
};

class ScheduleEditorWindowTest : public testing::Test {
 protected:
  ScheduleEditorWindowTest() {
    test::QtApp();
    window = std::make_unique<ScheduleEditorWindow>(
        ReportContext{demo.program, demo.season, reports, demo.prompt, presenter}, dialogs);
    window->show();
  }

  // The live schedule in memory, which the window edits in place.
  Schedule& Games() { return demo.season.schedule; }

  test::DemoSeason demo;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  ScheduleEditorWindowRecordingDialogs dialogs;
  std::unique_ptr<ScheduleEditorWindow> window;
};

TEST_F(ScheduleEditorWindowTest, EditsTheWeekInMemoryAndSaveWritesThem) {
  GridTable& grid = window->WeekGrid();
  EXPECT_EQ(grid.rowCount(), 16);
  EXPECT_EQ(window->GameCount().text(), " 256 Games");
  // Week 0 does not exist, and the editor ends up on week 1.
  window->ShowWeek(0);
  EXPECT_EQ(window->Week(), 1);

  // WeekGameRows gives schedule numbers counted from 1, hence the - 1 at each access to
  // ScheduleGames.
  const int first = window->WeekGameRows()[0];
  // A copy of the text, since the click below changes the field it came from.
  const std::string coach = Games().ScheduleGames[static_cast<std::size_t>(first - 1)].HomeCoach;
  // Column 4 switches the home coach between computer and human. A stored "C" reads "Human" after
  // the click, and anything else reads "Computer".
  window->ClickWeekGrid(0, 4);
  EXPECT_NE(Games().ScheduleGames[static_cast<std::size_t>(first - 1)].HomeCoach, coach);
  EXPECT_EQ(grid.Text(0, 4), coach == "C" ? "Human" : "Computer");

  // Column 0 asks for the day through the weekday dialog, where the runner answers 7, shown as
  // "Sat".
  window->ClickWeekGrid(0, 0);
  EXPECT_EQ(dialogs.shown.back(), "FBWeekDayChoice");
  EXPECT_EQ(Games().ScheduleGames[static_cast<std::size_t>(first - 1)].Weekday, 7);
  EXPECT_EQ(grid.Text(0, 0), "Sat") << "Saturday games come after Wednesday to Friday, before Sunday";

  window->RemoveGame(0);
  EXPECT_EQ(grid.rowCount(), 15);
  EXPECT_EQ(window->GameCount().text(), " 255 Games");

  // The export takes the schedule as edited so far, before any save, and leaves out the removed
  // game: 256 - 1 = 255 rows.
  window->ExportSchedule();
  EXPECT_EQ(dialogs.shown.back(), "FbCsv");
  EXPECT_EQ(dialogs.exportedRows, 255);

  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    window->resize(1100, 650);
    QApplication::processEvents();
    window->grab().save(QString::fromStdString((std::filesystem::path(folder) / "schedule-editor.png").string()));
  }

  window->SaveSked();
  EXPECT_FALSE(window->isVisible());
  // Loaded into a schedule of its own, so the count comes from the file. The removed game is not
  // in it.
  Schedule saved;
  ASSERT_TRUE(LoadSchedule(demo.Folder(), demo.season.teams.TeamCities, saved, demo.prompt));
  EXPECT_EQ(saved.ScheduleGameCount(), 255);
}

TEST_F(ScheduleEditorWindowTest, CancelGoesBackToTheSavedSchedule) {
  window->ShowWeek(3);
  window->RemoveGame(2);
  window->AddGame(0, 1);
  // A removed game keeps its entry, marked kGameTeamEmpty, and the added one gets a new entry: 256
  // + 1 = 257, although one game was taken out. The window's label leaves such emptied entries out
  // of its count.
  ASSERT_EQ(Games().ScheduleGameCount(), 257);
  window->CancelSked();
  // Both edits are undone: the added entry is gone, and no entry is left marked as empty.
  EXPECT_EQ(Games().ScheduleGameCount(), 256);
  EXPECT_EQ(std::count_if(Games().ScheduleGames.begin(), Games().ScheduleGames.end(),
                          [](const ScheduleGame& g) { return g.GameStatus == kGameTeamEmpty; }),
            0);
}

}  // namespace
}  // namespace fb

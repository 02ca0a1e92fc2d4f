/*
 * Drives the CSV save window, the draft board's CSV button, the league export and the schedule
 * import through real clicks on a small test league. Each test builds a form on the fixture's
 * league, works its widgets by object name, then checks the scripted prompt's history and the
 * files or schedule left behind. The draft board test goes further: its runner shows one window
 * from inside another, so the driving code must tell the two apart.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/LeagueExport.h"
#include "office/PlayerTools.h"
#include "office/ui/CsvForm.h"
#include "office/ui/LeagueExportForm.h"
#include "office/ui/ScheduleImportForm.h"
#include "platform/Csv.h"
#include "platform/RecordFile.h"
#include "platform/TextTrim.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/GridTable.h"
#include "reports/output/Report.h"
#include "rosterscreen/ui/DraftCommands.h"
#include "store/PlaySide.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "team/TeamLoad.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Reports a missing widget under its name and then returns null. EXPECT is used because a gtest
// ASSERT can't be placed in a function that returns a value.
template <class Widget>
Widget* CsvFormChild(QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void CsvFormClick(QWidget& window, const char* button) {
  QTest::mouseClick(CsvFormChild<QPushButton>(window, button), Qt::LeftButton);
}

// A file that can't be read comes back as an empty string, so the caller's comparison fails with a
// normal test message.
std::string CsvFormFileText(const fs::path& path) {
  const auto bytes = ReadWholeFile(path, test::kAnyTestFileLength);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Shows each window it is given and lets the test work it.
class CsvFormDrivingRunner final : public DialogRunner {
 public:
  // The class name is recorded before `drive` runs, so inside `drive` the size of `shown` already
  // counts the current window. Run can be entered again from within `drive` when a click there
  // opens another window through the same runner.
  void Run(QDialog& dialog) override {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    shown.push_back(dialog.metaObject()->className());
    if (drive) drive(dialog);
    dialog.hide();
  }
  std::function<void(QDialog&)> drive;
  std::vector<std::string> shown;
};

class CsvFormTest : public ::testing::Test {
 protected:
  CsvFormTest() : demo_(4, 7) { test::QtApp(); }

  test::DemoSeason demo_;
};

TEST_F(CsvFormTest, SavesTheShownColumnsOfACopiedGrid) {
  GridTable source;
  source.Reset(2, 3);
  source.SetHeading(0, "Player");
  source.SetHeading(1, "Sort");
  source.SetHeading(2, "Salary");
  source.SetText(0, 0, "Smith, John");
  source.SetText(0, 1, "9");
  source.SetText(0, 2, "1,250");
  source.SetText(1, 0, QString::fromUtf8("Mu\xC3\xB1oz, Al"));
  source.SetText(1, 2, "800");
  // Zero width hides the "Sort" column, which must then be absent from the saved file.
  source.SetColumnPixels(1, 0);

  FbCsv form(demo_.program.setup.ProgramFolder, demo_.Folder(), demo_.prompt);
  form.CopyGrid(source);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "Save CSV As File");

  // No file name has been given yet, so the save is refused and the window stays open.
  CsvFormClick(form, "SaveCommand");
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History()[0].text, "Please select a valid file name!");
  EXPECT_TRUE(form.isVisible());

  // A file clicked in the list gives its name without the extension.
  { std::ofstream(demo_.Folder() / "board.csv") << "old"; }
  form.hide();
  form.show();
  auto* files = CsvFormChild<QListWidget>(form, "File1");
  ASSERT_EQ(files->count(), 1);
  // Item views take mouse events through their viewport, so the click goes there, at the centre of
  // the row's rectangle.
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
  EXPECT_EQ(CsvFormChild<QLineEdit>(form, "FileNameText")->text(), "board");
  // No answer is queued for the overwrite question, and the save still goes ahead: the scripted
  // prompt's default lets it through.
  CsvFormClick(form, "SaveCommand");
  EXPECT_EQ(demo_.prompt.History().back().text,
            (demo_.Folder() / "board.csv").string() + " Already Exists. Overwrite?");
  EXPECT_FALSE(form.isVisible());
  // "Smith, John" keeps its comma and is quoted, while "1,250" loses its comma and needs no
  // quotes. The two UTF-8 bytes C3 B1 are written as the single byte F1.
  EXPECT_EQ(CsvFormFileText(demo_.Folder() / "board.csv"),
            "Player,Salary\r\n\"Smith, John\",1250\r\n\"Mu\xF1oz, Al\",800\r\n");
  // The comma is gone from the form's own grid too, not just from the file.
  EXPECT_EQ(form.Grid().Text(0, 2), "1250");
}

TEST_F(CsvFormTest, TheDraftBoardsCsvButtonOpensTheWindowOnTheBoard) {
  // Releasing two teams' players fills the pool, which gives the draft board rows to save.
  for (int team = 1; team <= 2; ++team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load{demo_.Folder(),      demo_.season.rules,      demo_.season.teams.TeamCities,
                         demo_.program.parks, demo_.program.eraTables, demo_.prompt};
    ASSERT_TRUE(LoadTeam(*side, team, load));
    PlayerToolContext tools{*side, load};
    ASSERT_TRUE(ReleaseAllPlayers(tools));
  }
  QWidget parent;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  CsvFormDrivingRunner runner;
  // Called once per window. With one name in `shown` it is the draft window, whose CSV click opens
  // the second window before returning; the nested call then sees two names and saves. A failed
  // ASSERT here leaves the lambda, not the test.
  runner.drive = [&](QDialog& dialog) {
    if (runner.shown.size() == 1) {
      QPushButton* csv = CsvFormChild<QPushButton>(dialog, "CsvCommand");
      ASSERT_TRUE(csv->isEnabled());
      CsvFormClick(dialog, "CsvCommand");
      return;
    }
    CsvFormChild<QLineEdit>(dialog, "FileNameText")->setText("draft board");
    CsvFormClick(dialog, "SaveCommand");
  };
  RunDraftWindow(demo_.program, demo_.season, demo_.prompt, reports, presenter, runner, parent, 0);
  EXPECT_EQ(runner.shown, (std::vector<std::string>{"fb::FBdraft", "fb::FbCsv"}));
  const CsvText csv = ReadCsv(CsvFormFileText(demo_.Folder() / "draft board.csv"));
  ASSERT_FALSE(csv.error);
  ASSERT_GT(csv.records.size(), 1u);
  // Every record must be as wide as the heading record, which would fail if a comma inside a value
  // were left unquoted.
  for (const CsvRecord& record : csv.records) EXPECT_EQ(record.fields.size(), csv.records[0].fields.size());
}

TEST_F(CsvFormTest, ExportLeagueDataFromTheTeamList) {
  FbExportLeagueData form(demo_.program, demo_.season, demo_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* teams = CsvFormChild<QListWidget>(form, "TeamList");
  // Row 0 stands for the complete league and the teams follow, so item(2) below is the second team
  // listed.
  ASSERT_EQ(teams->count(), 5);
  EXPECT_EQ(teams->item(0)->text(), "Complete League");
  EXPECT_EQ(CsvFormChild<QComboBox>(form, "Zlist")->currentText(), "Real Statistics");

  CsvFormClick(form, "Command2");
  EXPECT_EQ(demo_.prompt.History().back().text, "You must select a team or complete league to export!");
  EXPECT_TRUE(form.isVisible());

  QTest::mouseClick(teams->viewport(), Qt::LeftButton, {}, teams->visualItemRect(teams->item(2)).center());
  const std::string city = teams->item(2)->text().toStdString();
  EXPECT_EQ(CsvFormChild<QLineEdit>(form, "Text1")->text().toStdString(), city);
  EXPECT_NE(form.CurrentTeamNumber(), kCompleteLeagueExport);
  CsvFormChild<QComboBox>(form, "Zlist")->setCurrentIndex(1);
  CsvFormClick(form, "Command2");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(demo_.prompt.History().back().text, "Export complete! File is located in " + demo_.Folder().string());
  // The file is named after the city and ends in .txt, yet its content is parsed as CSV.
  const CsvText csv = ReadCsv(CsvFormFileText(demo_.Folder() / (city + ".txt")));
  ASSERT_FALSE(csv.error);
  ASSERT_GT(csv.records.size(), 1u);
  EXPECT_EQ(csv.records[0].fields.size(), 96u);
}

TEST_F(CsvFormTest, ImportScheduleFromTheChosenFile) {
  std::string text;
  // Builds lines of game number, first team, second team, numbered 1 to 3. City names are trimmed
  // of their padding first.
  for (int g = 0; g < 3; ++g)
    text += std::to_string(g + 1) + "," + std::string(TrimBlanks(demo_.season.teams.TeamCities[1])) + "," +
            std::string(TrimBlanks(demo_.season.teams.TeamCities[2])) + "\r\n";
  // Binary mode keeps the "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
  std::ofstream(demo_.Folder() / "games.csv", std::ios::binary) << text;
  { std::ofstream(demo_.Folder() / "notes.doc") << "x"; }

  FBImportCSVSchedule form(demo_.program.setup.ProgramFolder, demo_.Folder(), demo_.season, demo_.prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "Import CSB Schedule");
  auto* files = CsvFormChild<QListWidget>(form, "File1");
  ASSERT_EQ(files->findItems("games.csv", Qt::MatchExactly).size(), 1);
  EXPECT_TRUE(files->findItems("notes.doc", Qt::MatchExactly).isEmpty());
  files->setCurrentItem(files->findItems("games.csv", Qt::MatchExactly)[0]);
  CsvFormClick(form, "ImportCommand");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(demo_.prompt.History().back().text, "Imported 3 games!");
  // The count is read from the season in memory, so the import must have changed the season object
  // it was given.
  EXPECT_EQ(demo_.season.schedule.ScheduleGameCount(), 3);
}

}  // namespace
}  // namespace fb

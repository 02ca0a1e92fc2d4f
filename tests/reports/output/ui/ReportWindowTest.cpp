/*
 * Shows the report window for a report written to a temporary folder and checks its painting,
 * scrolling, commands, ways out, box score view and film links. ReportFixture.Write puts the lines
 * in TEMPTLV.TXT and sets the report kind, and the window loads them when it is shown. Write
 * therefore comes before show, and a test that changes the state afterwards hides the window and
 * shows it again. The last test runs the same window through its presenter, with recorders in
 * place of the dialog loop and the desktop.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/UrlOpener.h"
#include "postgame/BoxScoreRecords.h"
#include "reports/output/ui/ReportWindow.h"
#include "reports/output/ui/ReportWindowPresenter.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Pads the left half with blanks to 44 characters, so the right half starts at index 44. A left
// half longer than that would be cut.
std::string SideBySide(std::string_view left, std::string_view right) {
  std::string line(left);
  line.resize(44, ' ');
  line.append(right);
  return line;
}

// Holds what the windows are built on. Each test declares it before its window, so it is destroyed
// after the window.
struct ReportFixture {
  test::TempFolder folder;
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  ReportState reports;
  ScriptedPrompt prompt;

  ReportFixture() {
    // Qt needs its application object before the first widget is made.
    test::QtApp();
    state->setup.LeagueFolder = folder.Path();
    state->setup.ProgramFolder = folder.Path();
    state->folders.program = folder.Path();
    // The tests that sample pixels or click on a line work out the line height from this size, so
    // a change here must be made there too.
    state->setup.record.ReportFontSize = 12;
  }

  std::filesystem::path File() const { return folder.Path() / "TEMPTLV.TXT"; }

  // Writes the lines with CR LF endings, as the window will read them, and sets the kind that
  // decides how they are shown.
  void Write(const std::vector<std::string>& lines, std::string kind) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    ReplaceFileAtomically(File(), std::string_view(text));
    reports.ReportKind = std::move(kind);
  }

  std::string FileText() const {
    const auto bytes = ReadWholeFile(File(), test::kAnyTestFileLength);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
  }
};

std::vector<std::string> Standings() {
  return {"League Standings",       "", "Eastern Conference", "Tolvane      10   6   0",
          "Orrin        9   7   0", "", "Western Conference", "Brellin      11   5   0",
          "Castor       4  12   0", ""};
}

QAction* Action(QWidget& window, const char* name) {
  auto* action = window.findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  return action;
}

TEST(ReportWindow, StandingsShowWithBandsOnTheirHeadings) {
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  // The two empty arguments mean that there are no file actions and no maker for a box score view.
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(window.windowTitle(), "Tolvane Stat Report");
  EXPECT_EQ(window.Model().LineCount(), 10);
  EXPECT_TRUE(window.LinesArea()->isVisible());
  const auto& screen = window.Screen();
  ASSERT_GE(screen.size(), 9u);
  std::vector<int> banded;
  for (const PaintedLine& line : screen)
    if (!line.bands.empty()) banded.push_back(line.lineNumber);
  EXPECT_EQ(banded, (std::vector<int>{1, 3, 7}));
  // The caption is the report's line with one blank put in front.
  EXPECT_EQ(screen[3].caption, " Tolvane      10   6   0");

  // The painted viewport: a band is black at its left, a plain line white
  // between its letters' rows.
  const QImage image = window.LinesArea()->viewport()->grab().toImage();
  // The height of one line in pixels at font size 12: (12 + 336 + 20) / 15 is about 24.5.
  const double step = (12 + 28.0 * 12 + 20) / 15;
  const auto pixel = [&](int line) { return image.pixelColor(8, static_cast<int>((line - 1) * step + 2)); };
  EXPECT_EQ(pixel(3), QColor(Qt::black));
  EXPECT_EQ(pixel(4), QColor(Qt::white));
  EXPECT_EQ(pixel(7), QColor(Qt::black));
  // No header for a league report; the grid waits for box scores.
  EXPECT_FALSE(window.findChild<QWidget*>("HeaderShape")->isVisible());
  EXPECT_FALSE(Action(window, "BoxscoreInformationMenu")->isEnabled());
}

TEST(ReportWindow, KeysAndTheWheelScroll) {
  ReportFixture f;
  std::vector<std::string> lines;
  for (int i = 1; i <= 300; ++i) lines.push_back("Row " + std::to_string(i));
  f.Write(lines, "LEAGUE");
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* area = window.LinesArea();
  // Line numbers count from 1, and so does the top line.
  EXPECT_EQ(window.TopLine(), 1);

  QTest::keyClick(area, Qt::Key_Down);
  EXPECT_EQ(window.TopLine(), 6);  // a fiftieth of 300 lines a step
  // The first painted line follows the top line, and the scroll bar's value is that same line
  // number.
  EXPECT_EQ(window.Screen().front().caption, " Row 6");
  EXPECT_EQ(window.LinesArea()->verticalScrollBar()->value(), 6);
  QTest::keyClick(area, Qt::Key_Up);
  EXPECT_EQ(window.TopLine(), 1);

  const int visible = window.VisibleLines();
  QTest::keyClick(area, Qt::Key_PageDown);
  // A page moves by exactly the number of visible lines, so no line is shown twice.
  EXPECT_EQ(window.TopLine(), 1 + visible);
  QTest::keyClick(area, Qt::Key_End);
  EXPECT_EQ(window.TopLine(), 300 - visible + 1);
  QTest::keyClick(area, Qt::Key_Home);
  EXPECT_EQ(window.TopLine(), 1);

  QWheelEvent down(QPointF(20, 20), QPointF(20, 20), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  // Sent to the viewport, the widget inside the scroll area that receives wheel events.
  QApplication::sendEvent(window.LinesArea()->viewport(), &down);
  EXPECT_EQ(window.TopLine(), 12);

  window.LinesArea()->verticalScrollBar()->setValue(250);
  EXPECT_EQ(window.TopLine(), 250);
  EXPECT_EQ(window.Screen().front().caption, " Row 250");
}

TEST(ReportWindow, ExitEmptiesTheFileAndTheTexts) {
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  f.reports.ReportHeaderText = "Week 3";
  f.reports.ReportFooterText = "Our league";
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Action(window, "EXITFILE")->trigger();
  EXPECT_FALSE(window.isVisible());
  // The file is still there but empty; a deleted one would read "<missing>".
  EXPECT_EQ(f.FileText(), "");
  EXPECT_EQ(f.reports.ReportHeaderText, "");
  EXPECT_EQ(f.reports.ReportFooterText, "");
  EXPECT_EQ(window.Model().LineCount(), 0);
  EXPECT_TRUE(f.prompt.History().empty());
}

TEST(ReportWindow, OtherWaysOutKeepTheFile) {
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  f.reports.ReportHeaderText = "Week 3";
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  // Taken before any way out is tried, to compare with the file at the end.
  const std::string text = f.FileText();

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  // Escape drops the loaded lines but not the file, so the next show reads all ten again.
  EXPECT_EQ(window.Model().LineCount(), 0);

  // A click on a heading of a league report leaves the window too.
  window.show();
  ASSERT_EQ(window.Model().LineCount(), 10);
  QTest::mouseClick(window.LinesArea()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_FALSE(window.isVisible());
  // Unlike Escape, a click hides the window with its lines still loaded.
  EXPECT_EQ(window.Model().LineCount(), 10);

  window.show();
  QTest::mouseClick(window.LinesArea()->viewport(), Qt::RightButton, {}, QPoint(20, 5));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(f.FileText(), text);
  EXPECT_EQ(f.reports.ReportHeaderText, "Week 3");
}

TEST(ReportWindow, FileCommandsCallTheirActions) {
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  std::vector<std::string> called;
  // The mail action is left empty on purpose: a command without an action must show as disabled.
  ReportFileActions actions{.print = [&] { called.push_back("print"); },
                            .saveToDisk = [&] { called.push_back("disk"); },
                            .saveHtml = [&] { called.push_back("html"); },
                            .mailMembers = {},
                            .editHeader = [&] { called.push_back("header"); }};
  STATREPORT window(*f.state, f.reports, f.prompt, actions, {});
  window.show();
  for (const char* name : {"PRINTFILE", "DISKFILE", "HTMLMENU", "REPORTHEADER"}) Action(window, name)->trigger();
  EXPECT_FALSE(Action(window, "EMAILLEAGUEMEMBERS")->isEnabled());
  // These two buttons do the same as the print and disk commands of the menu, which is why both
  // names come up twice in the list.
  QTest::mouseClick(window.findChild<QWidget*>("Command1"), Qt::LeftButton);
  QTest::mouseClick(window.findChild<QWidget*>("Command3"), Qt::LeftButton);
  EXPECT_EQ(called, (std::vector<std::string>{"print", "disk", "html", "header", "print", "disk"}));
}

TEST(ReportWindow, FontSizeIsSavedAndRepaints) {
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  const int width = window.width();
  Action(window, "FontSizeSetting3")->trigger();  // "8"
  EXPECT_EQ(f.state->setup.record.ReportFontSize, 8);
  // The new size goes to the setup file in the program folder at once, without waiting for the
  // window to close.
  EXPECT_TRUE(std::filesystem::exists(ResolveInFolder(f.folder.Path(), kProgramSetupFileName)));
  EXPECT_TRUE(f.prompt.History().empty());
  EXPECT_EQ(window.width(), width);
  // At the smaller size all ten lines of the report fit on the screen.
  EXPECT_EQ(window.Screen().size(), 10u);
}

std::vector<std::string> SideBySideBox() {
  std::vector<std::string> lines = {"Tolvane at Brellin",       "", "Sunday", "Tolvane   7  7  0  0  14",
                                    "Brellin   3  0  7  0  10", ""};
  // The same heading stands in both halves, one for each team.
  lines.push_back(SideBySide("Passing  Att Cmp", "Passing  Att Cmp"));
  return lines;
}

std::vector<ReportTeamMarks> BoxTeams() {
  std::vector<ReportTeamMarks> teams(2);
  teams[0].name = "Tolvane";
  teams[0].abbreviation = "TOL";
  // Scores by period with the total last: 7 + 7 + 0 + 0 + 0 = 14.
  teams[0].scores = {7, 7, 0, 0, 0, 14};
  teams[1].name = "Brellin";
  teams[1].abbreviation = "BRL";
  teams[1].scores = {3, 0, 7, 0, 0, 10};
  return teams;
}

TEST(ReportWindow, SideBySideBoxScoresGoToTheBoxView) {
  ReportFixture f;
  f.Write(SideBySideBox(), "BOXSCORE");
  f.reports.teams = BoxTeams();
  int layouts = 0;
  // The fifth argument builds the box score view. The label gets the window's widget as its
  // parent, so Qt deletes it along with that parent.
  STATREPORT window(*f.state, f.reports, f.prompt, {},
                    [](QWidget* parent, const std::vector<std::string>&) { return new QLabel("view", parent); });
  // Connected before the first show, so that the layout made while opening is counted too.
  QObject::connect(&window, &STATREPORT::BoxViewLayout, [&] { ++layouts; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(window.BoxViewActive());
  ASSERT_NE(window.BoxView(), nullptr);
  EXPECT_TRUE(window.BoxView()->isVisible());
  EXPECT_FALSE(window.LinesArea()->isVisible());
  EXPECT_EQ(layouts, 1);
  EXPECT_TRUE(Action(window, "BoxscoreInformationMenu")->isEnabled());

  EXPECT_EQ(window.findChild<QLabel*>("TeamLabel")->text(), "Tolvane 14  Brellin 10");
  const auto* grid = window.findChild<QTableWidget*>("ScoreGrid");
  ASSERT_TRUE(grid->isVisible());
  // Columns 1 to 4 hold the quarters and column 5 the total. The fifth score, zero for both teams,
  // gets no column.
  EXPECT_EQ(grid->columnCount(), 6);
  EXPECT_EQ(grid->item(0, 5)->text(), "   F");
  // Row 0 is the heading, so row 2 is the second team and this is its third quarter.
  EXPECT_EQ(grid->item(2, 3)->text(), "7");
  EXPECT_EQ(grid->item(1, 5)->text(), "14");

  // Typing in the film search lays the view out again.
  window.SearchText()->setText("pass");
  EXPECT_EQ(layouts, 2);

  // The internet client shows the same box score as text.
  f.state->InternetClient = true;
  // The setting is looked at when the window is shown, so it has to be hidden and shown again.
  window.hide();
  window.show();
  EXPECT_FALSE(window.BoxViewActive());
  EXPECT_TRUE(window.LinesArea()->isVisible());
  // Score lines carry their teams' marks.
  EXPECT_EQ(window.Screen()[3].mark.team, 1);
  EXPECT_EQ(window.Screen()[4].mark.team, 2);
  // The score line of 24 characters is widened to 108.
  EXPECT_EQ(window.Screen()[3].caption.size(), 108u);
}

TEST(ReportWindow, APlayLineOpensTheFilmAndOtherLinesLeave) {
  ReportFixture f;
  std::vector<std::string> lines = {"Tolvane at Brellin", "", "Sunday", "Tolvane 14", "Brellin 10", "", "  Passing"};
  for (int i = 8; i <= 12; ++i) lines.push_back("                 TOL 1-10 run " + std::to_string(i));
  lines.push_back("");
  f.Write(lines, "BOXSCORE");
  f.reports.teams = BoxTeams();
  auto box = std::make_shared<BoxSummary>();
  box->boxTextFilmIndex[9] = 4;
  box->filmFileName = "GAME7.flm";
  // The report state shares this object with the test, so the film name changed further down
  // reaches the window without a new show.
  f.reports.box = box;
  std::vector<std::pair<std::filesystem::path, int>> opened;
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_FALSE(window.BoxViewActive());
  const double step = (12 + 28.0 * 12 + 20) / 15;
  const auto click = [&](int line) {
    QTest::mouseClick(window.LinesArea()->viewport(), Qt::LeftButton, {},
                      QPoint(40, static_cast<int>((line - 1) * step + step / 2)));
  };

  // No film viewer yet: the play line keeps the window as it is.
  click(9);
  EXPECT_TRUE(window.isVisible());

  window.SetFilmOpener([&](const std::filesystem::path& film, int play) { opened.emplace_back(film, play); });
  click(9);
  click(10);  // no play of its own, none on the next line
  ASSERT_EQ(opened.size(), 1u);
  // The film name is looked up in the league folder, and the second value is the play from the
  // index, not the line clicked.
  EXPECT_EQ(opened[0].first, f.folder.Path() / "GAME7.flm");
  EXPECT_EQ(opened[0].second, 4);
  EXPECT_TRUE(f.reports.KeepReportOnActivate);
  EXPECT_TRUE(window.isVisible());

  // A film name that reaches outside the season folder opens nothing.
  box->filmFileName = "../GAME7.flm";
  click(9);
  EXPECT_EQ(opened.size(), 1u);

  // A blank line leaves, the lines kept.
  click(6);
  EXPECT_FALSE(window.isVisible());
  // Leaving by a click keeps all 13 lines loaded.
  EXPECT_EQ(window.Model().LineCount(), 13);
}

TEST(ReportWindow, TeamReportsShowTheirTeamInTheHeader) {
  ReportFixture f;
  f.Write({"Team Report", "  Rushing  Att"}, "ROSTER");
  f.reports.teams = BoxTeams();
  f.reports.teams.resize(1);
  f.reports.teams[0].season = 2031;
  STATREPORT window(*f.state, f.reports, f.prompt, {}, {});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(window.findChild<QWidget*>("HeaderShape")->isVisible());
  // With a single team the header shows its season and name instead of a score.
  EXPECT_EQ(window.findChild<QLabel*>("TeamLabel")->text(), "2031 Tolvane");
  EXPECT_FALSE(window.findChild<QWidget*>("ScoreGrid")->isVisible());
  EXPECT_FALSE(window.findChild<QWidget*>("LogoImage1")->isVisible());  // no logo named

  f.state->folders.logos = f.folder.Path();
  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(QString::fromStdString((f.folder.Path() / "Tolvane.jpg").string()), "JPG"));
  // The name differs from the saved file in its letter case, and the logo must be found all the
  // same.
  f.reports.teams[0].logoName = "TOLVANE.JPG";
  // The header is filled when the window is shown, so the new logo needs another show.
  window.hide();
  window.show();
  const auto* shown = window.findChild<QLabel*>("LogoImage1");
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(shown->pixmap().isNull());
  // There is no second team, so its logo stays hidden.
  EXPECT_FALSE(window.findChild<QWidget*>("LogoImage2")->isVisible());
}

TEST(ReportWindow, PresenterRunsTheWindowAndOpensFiles) {
  struct RecordingRunner final : DialogRunner {
    void Run(QDialog& dialog) override {
      dialog.show();
      // Read before ExitReport, which empties the report. The cast holds because the presenter
      // runs just the report window here. A count left at -1 would mean that no window was run.
      lines = static_cast<STATREPORT&>(dialog).Model().LineCount();
      static_cast<STATREPORT&>(dialog).ExitReport();
    }
    int lines = -1;
  } runner;
  struct RecordingOpener final : UrlOpener {
    // Records the address and reports success, so no program is started on the desktop.
    bool Open(const QUrl& url) override {
      opened.push_back(url);
      return true;
    }
    std::vector<QUrl> opened;
  } opener;
  ReportFixture f;
  f.Write(Standings(), "STANDINGS");
  League league;
  ReportWindowPresenter presenter(*f.state, league, f.reports, f.prompt, runner, opener);
  QWidget* preferencesOver = nullptr;
  presenter.SetPreferencesOpener([&](QWidget* over) { preferencesOver = over; });
  presenter.ShowReportWindow();
  EXPECT_EQ(runner.lines, 10);
  // The window still exists after its run has ended, so its menu can be triggered here.
  Action(*presenter.Window(), "GamePreferencesMenu")->trigger();
  EXPECT_EQ(preferencesOver, presenter.Window());
  EXPECT_EQ(f.FileText(), "");
  EXPECT_EQ(presenter.Window()->WheelStep(), 0);

  EXPECT_TRUE(presenter.OpenWithDesktop(f.File()));
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(QString::fromStdString(f.File().string())));
}

}  // namespace
}  // namespace fb

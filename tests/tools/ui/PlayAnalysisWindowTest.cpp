// "Tolvane Play Analysis" on a small generated league: its controls drive the
// board, a double click hands a PLAY-TEST report to the report output, the
// close box is refused, and the roster screen's entry opens it on its team.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "reports/output/ReportOutput.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "store/FormationLineups.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "team/TeamLoad.h"
#include "tools/ui/PlayAnalysisWindow.h"

namespace fb {
namespace {

// Notes what would have been shown and returns at once, without running the dialog. The board's
// two teams are read during the call, while the dialog is certain to exist, and the cast leaves
// them untouched for dialogs of another kind.
class BoardWindowDialogs final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    shown.push_back(dialog.objectName().toStdString());
    if (auto* board = dynamic_cast<PlayAnalysisWindow*>(&dialog)) {
      offence = board->Board().OffenseTeam();
      defence = board->Board().DefenseTeam();
    }
  }
  std::vector<std::string> shown;
  int offence = 0;
  int defence = 0;
};

// Each test starts from an activated window with the first team on offence and the second on
// defence. `window_` is declared last, so it is destroyed before the demo, report state and
// presenter it was given. It is created in the constructor's body because Context() needs those
// members ready.
class PlayAnalysisWindowTest : public ::testing::Test {
 protected:
  PlayAnalysisWindowTest() : demo_(4, 11) {
    test::QtApp();
    window_ = std::make_unique<PlayAnalysisWindow>(demo_.program, demo_.season, demo_.prompt, Context());
    window_->Activate();
    // The first opening from the main window chooses no team by itself.
    EXPECT_EQ(window_->Board().OffenseTeam(), 0);
    window_->findChild<QListWidget*>("TeamListOffense")->setCurrentRow(0);
    window_->findChild<QListWidget*>("TeamListDefense")->setCurrentRow(1);
  }

  ReportContext Context() { return ReportContext{demo_.program, demo_.season, reports_, demo_.prompt, presenter_}; }

  template <typename T>
  T* Find(const char* name) {
    T* widget = window_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Emits the list's signal directly instead of sending mouse events, so the window need not be
  // visible. The count is checked first because item() gives null for a row past the end.
  void DoubleClickRun(int row) {
    QListWidget* runs = Find<QListWidget>("RunList");
    ASSERT_GT(runs->count(), row);
    Q_EMIT runs->itemDoubleClicked(runs->item(row));
  }

  test::DemoSeason demo_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<PlayAnalysisWindow> window_;
};

TEST_F(PlayAnalysisWindowTest, TheBoardOpensOnTheFirstTeamWithItsListsInAFixedPitchFont) {
  EXPECT_EQ(window_->windowTitle(), "Tolvane Play Analysis");
  // The four rows match the first argument of the demo season, which is built with 4 teams.
  EXPECT_EQ(Find<QListWidget>("TeamListOffense")->count(), 4);
  EXPECT_EQ(Find<QListWidget>("OffensePlatoonList")->count(), kOffenseFormationCount);
  EXPECT_EQ(Find<QListWidget>("DefensePlatoonList")->count(), kDefenseFormationCount);
  QListWidget* runs = Find<QListWidget>("RunList");
  EXPECT_GT(runs->count(), 0);
  EXPECT_TRUE(QFontInfo(runs->font()).fixedPitch());
  EXPECT_TRUE(QFontInfo(Find<QListWidget>("PassList")->font()).fixedPitch());
  EXPECT_EQ(Find<QLabel>("Label14")->text().toStdString(), AnalysisBoard::RunHeader());
  for (const char* toggle : {"OffOption1", "DefLabel0", "PlayerLabel1"})
    EXPECT_EQ(Find<QPushButton>(toggle)->focusPolicy(), Qt::StrongFocus) << toggle;
  QPushButton* strong = Find<QPushButton>("OffOption12");
  EXPECT_EQ(strong->text(), "Strong-R");
  strong->click();
  strong->click();
  // Caption and tool tip name opposite sides. After two clicks the offence is strong right: the
  // tool tip says so, while the button already reads "Strong-L".
  EXPECT_EQ(window_->Board().BoardGame().offense.StrongSide, "R");
  EXPECT_EQ(strong->text(), "Strong-L");
  EXPECT_EQ(strong->toolTip(), "Currently playing strong right");
}

TEST_F(PlayAnalysisWindowTest, ARefusedCallShowsItsMessageAndTheCallStaysBasic) {
  int twoBacks = 0;
  // Looks for the first defensive formation with exactly two defensive backs, one fewer than a
  // pass defence needs. Formations are numbered from 1 and list rows from 0, hence the minus one
  // when the row is chosen. The assertion after the loop stops the test if the tables hold no such
  // formation.
  for (int f = 1; f <= kDefenseFormationCount && twoBacks == 0; ++f)
    if (kFormationTables.formationDBCount[static_cast<std::size_t>(f)] == 2) twoBacks = f;
  ASSERT_NE(twoBacks, 0);
  Find<QListWidget>("DefensePlatoonList")->setCurrentRow(twoBacks - 1);
  Find<QPushButton>("DefLabel2")->click();
  ASSERT_FALSE(demo_.prompt.History().empty());
  EXPECT_EQ(demo_.prompt.History().back().text, "You may not call a PASS defense with fewer than 3 defensive backs!");
  EXPECT_EQ(demo_.prompt.History().back().title, "Illegal Play Call!");
  // The refusal must leave the call at 0, the basic one, and not at the pass defence that was
  // asked for.
  EXPECT_EQ(window_->Board().ChosenCall(), 0);
}

// The count is typed as text. "0 Plays" must give one message, no report file and no report
// window. This also proves that the file found after the second double click came from the run
// with "100 Plays".
TEST_F(PlayAnalysisWindowTest, ADoubleClickTestsTheRowAndHandsTheReportOn) {
  QComboBox* count = Find<QComboBox>("TestList");
  count->setEditText("0 Plays");
  DoubleClickRun(0);
  ASSERT_EQ(demo_.prompt.History().size(), 1u);
  EXPECT_EQ(demo_.prompt.History().back().text, "You must specify a quantity of test plays.");
  EXPECT_FALSE(std::filesystem::exists(ReportFilePath(demo_.program)));
  EXPECT_EQ(presenter_.windowShows, 0);

  count->setEditText("100 Plays");
  DoubleClickRun(0);
  EXPECT_EQ(reports_.ReportKind, "PLAY-TEST");
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_TRUE(std::filesystem::exists(ReportFilePath(demo_.program)));
}

TEST_F(PlayAnalysisWindowTest, MatchShowsEachReceiversCoverMan) {
  // A child widget counts as visible only when its window is shown too, so without this the panel
  // would seem hidden even after the click.
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QWidget* panel = Find<QWidget>("MatchupPicture");
  EXPECT_FALSE(panel->isVisible());
  Find<QPushButton>("MatchCommandLabel")->click();
  EXPECT_TRUE(panel->isVisible());
  for (int slot = 1; slot <= 5; ++slot) {
    const QString line = Find<QLabel>(QStringLiteral("MatchUpLabel%1").arg(slot).toUtf8().constData())->text();
    EXPECT_TRUE(line.contains(" vs ")) << line.toStdString();
  }
  Find<QPushButton>("HideMatchupsCommand")->click();
  EXPECT_FALSE(panel->isVisible());
}

// Every control keeps its place in the design as the window grows, and the
// free safety is chosen in the match-up panel among the backs.
TEST_F(PlayAnalysisWindowTest, ControlsKeepTheirPlaceInTheDesignAtAnySize) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QListWidget* teams = Find<QListWidget>("TeamListOffense");
  QWidget* defence = Find<QWidget>("DefenseFrame");
  // The design is 19185 by 9660 twips, 15 to the pixel.
  window_->resize(1279, 644);
  // Lets the pending resize and layout events run before the geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(teams->geometry(), QRect(4, 24, 153, 173));
  EXPECT_EQ(defence->geometry(), QRect(855, 4, 420, 636));
  const double small = teams->font().pointSizeF();
  window_->resize(2558, 1288);
  QApplication::processEvents();
  // The width is 305 and not 2 * 153 = 306, and the height 347 and not 2 * 173 = 346. Sizes are
  // worked out afresh from the design, so rounding does not build up from one resize to the next.
  EXPECT_EQ(teams->geometry(), QRect(8, 48, 305, 347));
  EXPECT_EQ(defence->geometry(), QRect(1709, 8, 841, 1272));
  EXPECT_NEAR(teams->font().pointSizeF(), 2 * small, 0.01);
  // The run list does not follow the window's growth without limit: its font stays at 10 points or
  // less even at double size.
  EXPECT_LE(Find<QListWidget>("RunList")->font().pointSize(), 10);

  Find<QPushButton>("MatchCommandLabel")->click();
  QComboBox* safety = Find<QComboBox>("FreeSafetySlotList");
  // These controls are compared with the board's own answers and not with fixed numbers, so the
  // checks hold whichever formation is in play.
  EXPECT_EQ(safety->count(), static_cast<int>(window_->Board().FreeSafetyRows().size()));
  EXPECT_EQ(safety->isEnabled(), window_->Board().FreeSafetyOffered());
  EXPECT_EQ(Find<QListWidget>("KeyList")->isEnabled(), window_->Board().KeyListEnabled());
  EXPECT_EQ(Find<QListWidget>("DoubleList")->isEnabled(), window_->Board().DoubledListEnabled());
}

// The background picture is the program's; a missing file leaves the plain look.
TEST(PlayAnalysisBackground, APictureIsShownAndAMissingOneIsSkipped) {
  test::QtApp();
  test::DemoSeason demo(4, 11);
  ReportState reports;
  test::RecordingReportPresenter presenter;
  const ReportContext context{demo.program, demo.season, reports, demo.prompt, presenter};
  const std::filesystem::path picture = demo.program.folders.program / "FootballTexture.jpg";
  // A tiny picture is made on the spot in the demo's program folder. If the image library cannot
  // write JPG, the assertion on save() stops the test here and not at a misleading check further
  // down.
  QImage texture(8, 8, QImage::Format_RGB32);
  texture.fill(Qt::darkGreen);
  ASSERT_TRUE(texture.save(QString::fromStdString(picture.string()), "JPG"));
  PlayAnalysisWindow shown(demo.program, demo.season, demo.prompt, context, nullptr, picture);
  EXPECT_TRUE(shown.autoFillBackground());
  EXPECT_FALSE(shown.palette().brush(QPalette::Window).texture().isNull());
  PlayAnalysisWindow plain(demo.program, demo.season, demo.prompt, context, nullptr,
                           demo.program.folders.program / "Missing.jpg");
  EXPECT_FALSE(plain.autoFillBackground());
  // A missing picture is passed over in silence, with no message to the user.
  EXPECT_TRUE(demo.prompt.History().empty());
}

TEST_F(PlayAnalysisWindowTest, TheCloseBoxIsRefusedAndExitHides) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  // close() returns false when the window refuses the close event. The Exit button takes another
  // way and hides the window, which stays alive in `window_`.
  EXPECT_FALSE(window_->close());
  EXPECT_TRUE(window_->isVisible());
  Find<QPushButton>("ExitCommand")->click();
  EXPECT_FALSE(window_->isVisible());
}

// The roster screen's entry saves its team, opens the board on it (both
// sides the first time) and shows the team again afterwards.
TEST(PlayAnalysisRosterEntry, TheRosterScreenOpensTheBoardOnItsTeam) {
  test::QtApp();
  test::DemoSeason demo(4, 11);
  demo.program.ScreenMode = "ROSTER";
  auto side = std::make_unique<PlaySide>();
  // The first team in the roster list is loaded into `side` before the form is made, so the form
  // has a team to show and the later comparisons have a known number.
  const int team = BuildRosterTeamList(demo.season.teams.TeamCities).slots.front();
  RosterContext context{demo.program, demo.season, demo.prompt, *side, 1, nullptr, {}};
  TeamLoadContext load = RosterTeamLoadContext(context);
  ASSERT_TRUE(LoadTeam(*side, team, load));

  ReportState reports;
  test::RecordingReportPresenter presenter;
  BoardWindowDialogs dialogs;
  QWidget main;
  // The form is not handed this object, yet the click below ends in the `dialogs` given only here.
  // It has to be constructed before the click and live as long as the form is used.
  PlayAnalysisOpener opener(demo.program, demo.season, demo.prompt,
                            ReportContext{demo.program, demo.season, reports, demo.prompt, presenter}, dialogs, main);
  RosterForm form(demo.program, demo.season, demo.prompt, *side, 1, nullptr, reports, presenter);
  form.Activate();
  for (const char* control : {"PlayAnalysisMenu", "PlayAnalysisCommand"}) {
    QAction* action = form.ActionFor(control);
    // A control may have no menu action behind it; only those that have one are checked.
    if (action == nullptr) continue;
    EXPECT_TRUE(action->isEnabled()) << control;
  }
  QPushButton* command = form.findChild<QPushButton*>("PlayAnalysisCommand");
  ASSERT_NE(command, nullptr);
  ASSERT_TRUE(command->isEnabled());
  command->click();
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"FbGameBoard2013"});
  // The board had no teams yet, so the roster's team is put on both sides.
  EXPECT_EQ(dialogs.offence, team);
  EXPECT_EQ(dialogs.defence, team);
  EXPECT_EQ(side->teamNumber, team);

  // During a game the entry only beeps.
  demo.program.GameInProgress = true;
  command->click();
  // Still one entry, the one from the first click, so the click during the game opened nothing.
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The board on the demo league itself, for the project's pictures.
TEST(PlayAnalysisScreenshot, Screenshot) {
  // Names the folder that receives the picture. It has to exist already, because saving an image
  // does not create folders. Without the variable the test is skipped, so ordinary runs write no
  // picture.
  const char* folder = std::getenv("FB_SCREENSHOT_DIR");
  if (folder == nullptr) GTEST_SKIP() << "FB_SCREENSHOT_DIR is not set";
  test::QtApp();
  test::DemoSeason demo;
  ReportState reports;
  test::RecordingReportPresenter presenter;
  PlayAnalysisWindow window(demo.program, demo.season, demo.prompt,
                            ReportContext{demo.program, demo.season, reports, demo.prompt, presenter});
  window.Activate();
  window.findChild<QListWidget*>("TeamListDefense")->setCurrentRow(1);
  window.resize(1500, 920);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  window.grab().save(QString::fromStdString((std::filesystem::path(folder) / "play-analysis.png").string()));
}

}  // namespace
}  // namespace fb

/*
 * Drives the roster screen with real clicks and keys on a demo league and checks what reaches the
 * side, the files and the windows it opens. The fixture loads one team, and each test opens a form
 * on it, or on a side of a game. Edits change the side in memory first; leaving the screen or
 * choosing another team writes them to the roster file, except during a game. Dialog runners stand
 * in for the user wherever a command would open a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "coach/CoachPassword.h"
#include "coach/ui/CoachPasswordForms.h"
#include "platform/RecordFile.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/GridTable.h"
#include "roster/LineupAutofill.h"
#include "rosterscreen/PlayerViews.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "rosterscreen/ui/RosterScreenOpener.h"
#include "store/ProgramSetup.h"
#include "store/RosterFile.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kQbChart = 0;  // `QbDepth`, the first depth byte

// The demo league with the set-up's roster defaults, and its first team
// loaded into a side of the screen's own.
class RosterFormTest : public ::testing::Test {
 protected:
  RosterFormTest() {
    test::QtApp();
    ProgramSetup& setup = demo_.program.setup;
    // Plain "1th" and "2th" are enough here; index 0 is left as it was.
    for (int n = 1; n <= 99; ++n) setup.OrdinalTexts[n] = std::to_string(n) + "th";
    // Each tab starts sorted by column 1 in order 2, which is descending; order 1 is ascending.
    setup.record.RosterSortColumn.fill(1);
    setup.record.RosterSortOrder.fill(2);
    setup.record.RosterShowDurability = 1;
    setup.record.RosterPhotos = 1;
    setup.record.ReportStyle = 0;
    demo_.program.ScreenMode = "ROSTER";
    team_ = BuildRosterTeamList(demo_.season.teams.TeamCities).slots.front();
    Load(*side_, team_);
  }

  void Load(PlaySide& side, int team) {
    RosterContext context{demo_.program, demo_.season, demo_.prompt, side, 1, nullptr, {}};
    TeamLoadContext load = RosterTeamLoadContext(context);
    // Follows the program's flag, so a test of the game line-up must set GameInProgress before it
    // calls Load.
    load.gameInProgress = demo_.program.GameInProgress;
    ASSERT_TRUE(LoadTeam(side, team, load));
  }

  std::unique_ptr<RosterForm> Open(PlaySide& side, int sideNumber = 1, Game* game = nullptr) {
    auto form = std::make_unique<RosterForm>(demo_.program, demo_.season, demo_.prompt, side, sideNumber, game,
                                             reports_, presenter_);
    form->show();
    // The click helpers work with positions on the screen, which are reliable only once the window
    // is shown and laid out.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }

  static GridTable* Grid(RosterForm& form, const char* name) { return form.findChild<GridTable*>(name); }

  static void ClickCell(GridTable* grid, int row, int column) {
    // Scrolling comes first, because the cell's rectangle is given in viewport coordinates and a
    // row out of view couldn't be hit. The click goes to the viewport, which is the widget that
    // receives the mouse in an item view.
    grid->scrollToItem(grid->item(row, column));
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  static void ClickHeading(GridTable* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // Aims at the middle of the heading, away from the edges where a press would start a resize: a
    // section at 120 that is 60 wide is clicked at 150.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  }

  static std::vector<std::string> Column(GridTable* grid, int column) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts.push_back(grid->Text(r, column).toStdString());
    return texts;
  }

  // Highlights a quarterback who is not at rank 3 and puts him there
  // through the depth page; returns his slot and the old rank-3 holder's.
  std::pair<int, int> MoveQuarterbackToRankThree(RosterForm& form, const PlaySide& side) {
    form.findChild<QTabWidget*>("ROSTERTAB")->setCurrentIndex(0);
    form.findChild<QTabWidget*>("MasterTab")->setCurrentIndex(1);
    form.findChild<QTabBar*>("SkillDepthTab")->setCurrentIndex(0);
    // The depth byte counts down from 10 for the first man, so the third has 8, and 0 means no
    // place on the chart. oldHolder stays 0 if nobody is third.
    int oldHolder = 0;
    for (int s = 1; s <= kMaxPlayerSlot; ++s)
      if (side.players[s].depth.depthValues[kQbChart] == 8) oldHolder = s;
    GridTable* grid = Grid(form, "Grid");
    // Walks up from the last row past the old holder, so that the click brings a real change.
    // Column 0 is hidden and holds the player's slot. An empty grid gives row -1, which the check
    // below reports.
    int row = grid->rowCount() - 1;
    while (row > 0 && grid->Text(row, 0).toInt() == oldHolder) --row;
    EXPECT_GE(row, 0);
    ClickCell(grid, row, 3);
    const int chosen = form.State().SelectedPlayerSlot;
    EXPECT_EQ(chosen, grid->Text(row, 0).toInt());
    // Row 2 of the depth grid is the third rank.
    ClickCell(Grid(form, "SkillDepthGrid"), 2, 1);
    // This button leaves the screen. The form is hidden afterwards, and callers may then look at
    // what was saved.
    QTest::mouseClick(form.findChild<QPushButton*>("PLAYGAME"), Qt::LeftButton);
    return {chosen, oldHolder};
  }

  test::DemoSeason demo_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  std::unique_ptr<PlaySide> side_ = std::make_unique<PlaySide>();
  int team_ = 0;
};

// Reads every file whole, in binary, keyed by its path. Comparing two such maps therefore finds
// files that were added, removed or changed by a single byte.
std::map<fs::path, std::string> FilesUnder(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST_F(RosterFormTest, OpensOnADemoTeamWithEveryTabDrawn) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  EXPECT_TRUE(demo_.program.windows.rosterWindow);
  EXPECT_EQ(form->windowTitle().toStdString(), RosterWindowCaption(side_->team));
  EXPECT_EQ(form->findChild<QLabel*>("TeamButton")->text().toStdString(), TeamButtonText(side_->team));

  auto* tabs = form->findChild<QTabWidget*>("ROSTERTAB");
  ASSERT_EQ(tabs->count(), kRosterTabCount);
  for (int t = 0; t < kRosterTabCount; ++t)
    EXPECT_EQ(tabs->tabText(t).toStdString(), kRosterTabCaptions[static_cast<std::size_t>(t)]);
  EXPECT_EQ(tabs->tabText(0), "QB");
  EXPECT_EQ(tabs->tabText(17), "History");

  const std::string count = form->findChild<QLabel*>("PlayerCountLabel")->text().toStdString();
  // The first number may not be 0, so "45 players (43 available)" passes and an empty team fails.
  EXPECT_TRUE(std::regex_match(count, std::regex(R"([1-9][0-9]* players \([0-9]+ available\))"))) << count;

  GridTable* grid = Grid(*form, "Grid");
  for (int t = 0; t < kRosterTabCount; ++t) {
    tabs->setCurrentIndex(t);
    // Lets pending redraws run before the grid is examined.
    QApplication::processEvents();
    // Only the first kRosterPlayerViewCount tabs show players in the shared grid; the later ones
    // have grids of their own, checked after the loop.
    if (t < kRosterPlayerViewCount) {
      EXPECT_GT(grid->rowCount(), 0) << t;
      EXPECT_TRUE(grid->isColumnHidden(0) && grid->isColumnHidden(1)) << t;
      EXPECT_TRUE(grid->isVisible()) << t;
    }
  }
  EXPECT_GT(Grid(*form, "ScheduleGrid")->columnCount(), 0);
  EXPECT_EQ(Grid(*form, "RankGrid")->rowCount(), 12) << "13 rows with the headings";
  EXPECT_GT(Grid(*form, "HistoryGrid")->columnCount(), 0);
  // The loop ended on the last tab, so that is the one the set-up must remember.
  EXPECT_EQ(demo_.program.setup.record.RosterTab, kRosterHistoryTab) << "the tab chosen is kept";

  // The commands the program has are open.
  for (const char* open : {"ActiveInactiveMenu", "AUTOFILLLINEUPS", "TEAMREPORTSMENU", "TENDENCIES", "SALARYREPORT",
                           "ExportCoachMenu", "WEEKSOFF", "PLAYERPHOTOS"})
    EXPECT_TRUE(form->ActionFor(open)->isEnabled()) << open;

  // The roster listing of the grid shown goes to the report output.
  tabs->setCurrentIndex(0);
  QTest::mouseClick(form->findChild<QPushButton*>("ViewPrintCommand"), Qt::LeftButton);
  EXPECT_EQ(presenter_.windowShows, 1);

  // Kept for the eye when the run asks for it (under a real display).
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    form->grab().save(QString::fromStdString((fs::path(folder) / "roster-screen.png").string()));
  }
  form->hide();
  EXPECT_FALSE(demo_.program.windows.rosterWindow);
}

TEST_F(RosterFormTest, ADepthChartPlacementReachesTheRosterFileWhenTheScreenIsLeft) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  const auto [chosen, oldHolder] = MoveQuarterbackToRankThree(*form, *side_);
  EXPECT_FALSE(form->isVisible());

  auto blocks = std::make_unique<RosterBlocks>();
  // Reads the file and not the side, since the side would hold the change even if nothing had been
  // saved.
  ReadRoster(demo_.Folder(), team_, kSevenRecordRosterFormat, *blocks);
  EXPECT_EQ((*blocks)[chosen].depth.depthValues[kQbChart], 8);
  // With no earlier third man there is nobody whose place had to be cleared.
  if (oldHolder != 0) {
    EXPECT_EQ((*blocks)[oldHolder].depth.depthValues[kQbChart], 0);
  }
}

TEST_F(RosterFormTest, ArrowKeysMoveTheHighlightedPlayerAndEnterOpensHisCard) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  // Notes the window a command opens and returns at once.
  class TitleRunner final : public DialogRunner {
   public:
    void Run(QDialog& dialog) override { title = dialog.windowTitle().toStdString(); }
    std::string title;
  } runner;
  form->SetDialogRunner(runner);
  GridTable* grid = Grid(*form, "Grid");
  ASSERT_GT(grid->rowCount(), 1);
  ClickCell(grid, 0, 3);
  EXPECT_EQ(form->State().SelectedPlayerSlot, grid->Text(0, 0).toInt());
  QTest::keyClick(grid, Qt::Key_Down);
  // One key press moves the highlight from row 0 to row 1, whose hidden first column tells the
  // slot to expect.
  const int slot = grid->Text(1, 0).toInt();
  EXPECT_EQ(form->State().SelectedPlayerSlot, slot);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_NE(runner.title.find(side_->lastNames[slot]), std::string::npos) << runner.title;
  EXPECT_TRUE(form->isVisible());
}

TEST_F(RosterFormTest, StatisticsAndScoutOpenTheTeamsReportsAndTendencies) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  class NameRunner final : public DialogRunner {
   public:
    void Run(QDialog& dialog) override { names.push_back(dialog.objectName().toStdString()); }
    std::vector<std::string> names;
  } runner;
  form->SetDialogRunner(runner);
  form->ActionFor("TEAMREPORTSMENU")->trigger();
  form->ActionFor("TENDENCIES")->trigger();
  // The names are kept in the order of the triggers, so this also shows that each command opened
  // exactly one window.
  EXPECT_EQ(runner.names, (std::vector<std::string>{"TEAMREPORTS", "FBScout"}));
}

TEST_F(RosterFormTest, ChoosingAnotherTeamSavesTheTeamShownFirst) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  form->findChild<QTabWidget*>("MasterTab")->setCurrentIndex(1);
  GridTable* grid = Grid(*form, "Grid");
  // Goes up from the bottom past the man who is already first, value 10, because placing him there
  // again would leave nothing to save.
  int row = grid->rowCount() - 1;
  while (row > 0 && side_->players[grid->Text(row, 0).toInt()].depth.depthValues[kQbChart] == 10) --row;
  ClickCell(grid, row, 3);
  const int chosen = form->State().SelectedPlayerSlot;
  ASSERT_NE(side_->players[chosen].depth.depthValues[kQbChart], 10);
  ClickCell(Grid(*form, "SkillDepthGrid"), 0, 1);
  ASSERT_EQ(side_->players[chosen].depth.depthValues[kQbChart], 10);

  auto* teams = form->findChild<QComboBox*>("TeamList");
  const int other = teams->currentIndex() == 0 ? 1 : 0;
  const int otherTeam = form->State().TeamListSlots[static_cast<std::size_t>(other)];
  // Emitted by hand, because Qt sends `activated` only for a choice made by the user and not when
  // the index is set in code.
  Q_EMIT teams->activated(other);
  EXPECT_EQ(side_->teamNumber, otherTeam);
  EXPECT_EQ(form->windowTitle().toStdString(), RosterWindowCaption(side_->team));

  auto blocks = std::make_unique<RosterBlocks>();
  // The side now holds the other team, so the old team's change can be found only in its file.
  ReadRoster(demo_.Folder(), team_, kSevenRecordRosterFormat, *blocks);
  EXPECT_EQ((*blocks)[chosen].depth.depthValues[kQbChart], 10);
}

TEST_F(RosterFormTest, GameLineupModeChangesTheGameSideAndWritesNothing) {
  auto game = std::make_unique<Game>();
  const RosterTeamList list = BuildRosterTeamList(demo_.season.teams.TeamCities);
  // Both settings come before the loads: Load copies the flag, and the form opened later finds the
  // mode in place.
  demo_.program.GameInProgress = true;
  demo_.program.ScreenMode = "GAMELINEUP";
  Load(game->Side(1), list.slots[0]);
  Load(game->Side(2), list.slots[1]);
  game->SideTeamNumber[1] = list.slots[0];
  game->SideTeamNumber[2] = list.slots[1];
  // Leaves side 2 without line-ups, so the check at the end can tell whether leaving the screen
  // filled them.
  EraseLineups(game->Side(2));
  // Taken after the loads and before the form opens, so that a difference can come only from the
  // screen.
  const std::map<fs::path, std::string> before = FilesUnder(demo_.league.Root());

  std::unique_ptr<RosterForm> form = Open(game->Side(1), 1, game.get());
  EXPECT_FALSE(form->findChild<QWidget*>("TeamList")->isVisible()) << "no team switching during a game";
  const auto [chosen, oldHolder] = MoveQuarterbackToRankThree(*form, game->Side(1));
  static_cast<void>(oldHolder);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(game->Side(1).players[chosen].depth.depthValues[kQbChart], 8) << "the game's side changed";
  EXPECT_EQ(demo_.program.ScreenMode, "GAME");
  EXPECT_NE(game->Side(2).offenseLineups[1][6], 0) << "the other side's gaps filled too";
  // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the contents of all files on a
  // failure.
  EXPECT_TRUE(FilesUnder(demo_.league.Root()) == before) << "every file as it was";
}

TEST_F(RosterFormTest, HeadingClicksSortBothWaysAndTheTabKeepsThemAfterReopening) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  auto* tabs = form->findChild<QTabWidget*>("ROSTERTAB");
  constexpr int kTab = 4;  // "OL": its position column is not counted as column 1
  constexpr int kColumn = 4;
  tabs->setCurrentIndex(kTab);
  GridTable* grid = Grid(*form, "Grid");

  // Reads the record from the set-up file each time, so the test sees what was saved and not what
  // the program holds in memory.
  const auto setupBytes = [this] {
    std::array<std::uint8_t, ProgramSetupRecord::kLength> bytes{};
    ReadRecord(demo_.program.setup.ProgramFolder / kProgramSetupFileName, ProgramSetupRecord::kLength, 1, bytes);
    return bytes;
  };
  // Looks at neighbours only. Order 1 wants rising texts and anything else falling ones; equal
  // neighbours pass either way.
  const auto sortedBy = [](const std::vector<std::string>& texts, int order) {
    for (std::size_t i = 1; i < texts.size(); ++i) {
      const bool outOfOrder = order == 1 ? GridTextLess(texts[i], texts[i - 1]) : GridTextLess(texts[i - 1], texts[i]);
      if (outOfOrder) return false;
    }
    return true;
  };

  // Two clicks leave the column sorted in one direction or the other, and the test accepts
  // whichever the file names.
  ClickHeading(grid, kColumn);
  ClickHeading(grid, kColumn);
  std::array<std::uint8_t, ProgramSetupRecord::kLength> bytes = setupBytes();
  // The saved sort columns start at byte 549 and the orders at byte 570, one byte per tab, so tab
  // 4 uses 553 and 574. If another column was saved, this becomes 0 and the next check stops the
  // test.
  const int firstOrder = bytes[549 + kTab] == kColumn ? bytes[570 + kTab] : 0;
  ASSERT_TRUE(firstOrder == 1 || firstOrder == 2) << int{bytes[549 + kTab]} << " " << int{bytes[570 + kTab]};
  const std::vector<std::string> first = Column(grid, kColumn);
  EXPECT_TRUE(sortedBy(first, firstOrder));

  ClickHeading(grid, kColumn);
  bytes = setupBytes();
  EXPECT_EQ(bytes[549 + kTab], kColumn);
  const int secondOrder = bytes[570 + kTab];
  // 3 minus the order swaps 1 and 2.
  EXPECT_EQ(secondOrder, 3 - firstOrder) << "the same heading again sorts the other way";
  const std::vector<std::string> second = Column(grid, kColumn);
  EXPECT_TRUE(sortedBy(second, secondOrder));
  EXPECT_NE(first, second);
  form.reset();

  // A new showing reads the set-up file's choice for the tab.
  demo_.program.setup.record = DecodeRecord<ProgramSetupRecord>(setupBytes());
  demo_.program.setup.record.RosterTab = kTab;
  form = Open(*side_);
  EXPECT_EQ(form->findChild<QTabWidget*>("ROSTERTAB")->currentIndex(), kTab);
  EXPECT_EQ(Column(Grid(*form, "Grid"), kColumn), second);
}

// The base lists rewrite the computer coach's game plan, so a locked coach
// keeps them on his plan unless the password is given.
// Answers "Enter Password" with `typed` (nothing: closes it) and keeps the
// captions of the other windows the screen opened.
class PasswordRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    // Any window other than the password check is only noted by its caption and closed by
    // returning.
    if (qobject_cast<PasswordCheckForm*>(&dialog) == nullptr) {
      opened.push_back(dialog.windowTitle().toStdString());
      return;
    }
    auto* text = dialog.findChild<QLineEdit*>("Text1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->echoMode(), QLineEdit::Password);
    // Without a typed text the dialog is rejected, as when the user closes it.
    if (!typed) {
      dialog.reject();
      return;
    }
    text->setText(QString::fromStdString(*typed));
    dialog.findChild<QPushButton*>("Command1")->click();
  }
  std::optional<std::string> typed;
  std::vector<std::string> opened;
};

TEST_F(RosterFormTest, ALockedCoachKeepsHisBaseFormationsWithoutThePassword) {
  ASSERT_TRUE(SetCoachPassword(side_->coach, "secret", 1));
  auto form = Open(*side_);
  PasswordRunner runner;
  form->SetDialogRunner(runner);
  auto* offense = form->findChild<QComboBox*>("BasicOffenseList");
  // Formations in the plan count from 1 and the list from 0. With base 3 the list stands at 2 and
  // `other` is 0; with base 1 it stands at 0 and `other` is 1, so the choice is always a change.
  const int base = side_->plan.BaseOffenseFormation;
  const int other = base == 1 ? 1 : 0;

  offense->setCurrentIndex(other);
  EXPECT_EQ(side_->plan.BaseOffenseFormation, base);
  // After the refusal the list must go back to the plan's formation, or the screen would show a
  // choice that wasn't made.
  EXPECT_EQ(offense->currentIndex(), base - 1);

  runner.typed = "wrong";
  offense->setCurrentIndex(other);
  EXPECT_EQ(side_->plan.BaseOffenseFormation, base);
  EXPECT_EQ(demo_.prompt.History().back().text, "Access Denied!");

  runner.typed = "secret";
  // The answer has to be queued before the choice, because the question comes up while the index
  // is being set.
  demo_.prompt.Script(PromptAnswer::No);  // keep the plan's formations
  offense->setCurrentIndex(other);
  EXPECT_EQ(side_->plan.BaseOffenseFormation, other + 1);
}

TEST_F(RosterFormTest, TheCoachWindowsOfALockedTeamOpenOnlyWithItsPassword) {
  ASSERT_TRUE(SetCoachPassword(side_->coach, "Bayou 12", 1));
  auto form = Open(*side_);
  PasswordRunner runner;
  form->SetDialogRunner(runner);
  // The lock doesn't grey the commands out; the password is asked for when one is triggered.
  for (const char* command : {"ComputerCoach2007", "SetQuickDfeenseMenu", "COACHPASSWORD"})
    EXPECT_TRUE(form->ActionFor(command)->isEnabled()) << command;

  // Differs from the password only in the case of one letter, and is refused.
  runner.typed = "bayou 12";
  form->ActionFor("SetQuickDfeenseMenu")->trigger();
  EXPECT_TRUE(runner.opened.empty());
  EXPECT_EQ(demo_.prompt.History().back().title, "Wrong Password!");
  EXPECT_EQ(demo_.prompt.History().back().text, "Access Denied!");

  runner.typed.reset();  // closed without "Ok"
  form->ActionFor("COACHPASSWORD")->trigger();
  EXPECT_TRUE(runner.opened.empty());

  // Blanks around the password are ignored. Each of the three commands must open its window, in
  // the order of the triggers.
  runner.typed = " Bayou 12 ";
  form->ActionFor("SetQuickDfeenseMenu")->trigger();
  form->ActionFor("ComputerCoach2007")->trigger();
  form->ActionFor("COACHPASSWORD")->trigger();
  EXPECT_EQ(runner.opened,
            (std::vector<std::string>{"Quick Defense Setup", "Computer Game Plan", "Computer Coach Password"}));

  // Leaving saves the team: the lock is on, and its text field holds no
  // trace of the password.
  QTest::mouseClick(form->findChild<QPushButton*>("PLAYGAME"), Qt::LeftButton);
  std::ifstream in(demo_.Folder() / "FbCoaches", std::ios::binary);
  std::string coaches(std::istreambuf_iterator<char>(in), {});
  // Records follow each other by team number, which starts at 1, so team 3 begins after two whole
  // records.
  const std::size_t record = static_cast<std::size_t>(team_ - 1) * CoachRecord::kLength;
  // Makes sure that the last byte looked at, 985 within the record, exists.
  ASSERT_GE(coaches.size(), record + 986);
  // The twelve bytes from 973 to 984 are the text field, which may hold only zero bytes or blanks;
  // the byte after them is the lock.
  for (std::size_t at = record + 973; at < record + 985; ++at)
    EXPECT_TRUE(coaches[at] == '\0' || coaches[at] == ' ') << at - record;
  EXPECT_EQ(coaches[record + 985], 1);
}

// A dialog runner that shows the screen as the user would see it opened.
class ShowingRunner final : public DialogRunner {
 public:
  // Showing and hiding matter here, because the form sets its window flag when shown and clears it
  // when hidden. The title is read in between.
  void Run(QDialog& dialog) override {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    title = dialog.windowTitle().toStdString();
    dialog.hide();
  }
  std::string title;
};

TEST_F(RosterFormTest, TheTeamChoiceOpensTheScreenOnTheChosenTeam) {
  ShowingRunner runner;
  // Emptied so that "ROSTER" below can only have been set by the opener.
  demo_.program.ScreenMode.clear();
  ASSERT_TRUE(
      OpenRosterScreen(demo_.program, demo_.season, demo_.prompt, reports_, presenter_, runner, team_, nullptr));
  // The opener isn't given side_ and must load the team itself; the fixture's copy serves only to
  // work out the expected caption.
  EXPECT_EQ(runner.title, RosterWindowCaption(side_->team));
  EXPECT_EQ(demo_.program.ScreenMode, "ROSTER");
  EXPECT_FALSE(demo_.program.windows.rosterWindow);
}

TEST_F(RosterFormTest, TheStandingLabelOpensThePlayoffPictureOverTheScreen) {
  std::unique_ptr<RosterForm> form = Open(*side_);
  QWidget* openedOver = nullptr;
  // The opener is handed the widget to open over, which must be the form itself. A QLabel has no
  // clicked signal, so the test sends a real mouse click.
  form->SetPlayoffPictureOpener([&](QWidget& over) { openedOver = &over; });
  QTest::mouseClick(form->findChild<QLabel*>("PlayoffModuleLabel"), Qt::LeftButton);
  EXPECT_EQ(openedOver, form.get());
}

}  // namespace
}  // namespace fb

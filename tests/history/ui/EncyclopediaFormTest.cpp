/*
 * Drives the encyclopedia window and its add-data window by clicking, typing and emitting widget
 * signals, then reads back the grid, the labels, the prompt history and the files. SetUp saves a
 * program setup and writes the seed player-seasons to the current encyclopedia's player file. Open
 * then builds the form over the fixture's shared state and activates it, so the helpers that look
 * into the form need Open first. The reopening test goes through the registered command instead
 * and catches the form inside the dialog runner.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/EncyclopediaFiles.h"
#include "history/ui/AddDataForm.h"
#include "history/ui/EncyclopediaForm.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "store/League.h"
#include "store/ProgramSetup.h"
#include "store/TeamRecords.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Runs a scripted user in place of a person for every window a command
// shows, then closes it as the user would.
class ScriptedDialogs final : public DialogRunner {
 public:
  // The name is noted before the hook runs and the window is hidden after it. Nothing here shows
  // the window, so a hook that needs a visible one must show it itself.
  void Run(QDialog& dialog) override {
    shown.push_back(dialog.objectName().toStdString());
    if (onRun) onRun(dialog);
    dialog.hide();
  }
  // May stay empty: Run then only notes the name and hides the window. A test sets it before the
  // command that opens the window.
  std::function<void(QDialog&)> onRun;
  std::vector<std::string> shown;
};

// One row of the seed table. SetUp narrows the numbers to the widths of the stored record: a byte
// for the year, 16 bits for attempts and yards.
struct Season {
  const char* name;
  const char* position;
  int year;
  const char* team;
  int attempts;
  int yards;
};

// Rushers of 1975 and 1976; a passer without a carry, whom the rushing
// report leaves out.
const std::vector<Season> kSeasons = {
    {"Adams,Al", "RB", 1975, "ABC", 20, 90},
    {"Baker,Bo", "RB", 1976, "ABC", 15, 150},
    {"Adams,Al", "RB", 1976, "DEF", 30, 60},
    {"Carter,Cy", "QB", 1975, "DEF", 0, 0},
};

class EncyclopediaFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::QtApp();
    state_.folders = DataFoldersAt(league_.Root());
    state_.DataRootFolder = league_.Root();
    state_.setup.ProgramFolder = league_.ProgramFolder();
    state_.setup.LeagueFolder = league_.Folder();
    state_.setup.record.StoredLeagueFolder = league_.Folder().string() + "/";
    state_.setup.record.EncName[0] = "FbEncyclopedia";
    state_.setup.record.EncName[1] = "Second";
    // Counts from 1 while EncName counts from 0, so 1 picks "FbEncyclopedia", the name that the
    // add-data window's title shows.
    state_.setup.record.CurrentEncyclopedia = 1;
    ASSERT_TRUE(SaveProgramSetup(state_.setup, prompt_));
    files_ = *CurrentEncyclopediaFiles(state_.setup.record, state_.DataRootFolder);
    std::vector<std::uint8_t> blocks;
    // Each season becomes a block of its own, joined in table order, so Baker's 1976 season comes
    // before Adams's. The heading test relies on that order for rows of equal year.
    for (const Season& s : kSeasons) {
      PlayerBlock block;
      block.player.fullName = s.name;
      block.player.offensePosition = s.position;
      block.player.teamNumber = 1;
      block.realSeason.games = 14;
      // The year is stored as its distance from 1850 to fit a byte: 1975 becomes 125 and 1976
      // becomes 126.
      block.realSeason.seasonYearByte = static_cast<std::uint8_t>(s.year - 1850);
      block.realSeason.rushingAttempts = static_cast<std::int16_t>(s.attempts);
      block.realSeason.rushingYards = static_cast<std::int16_t>(s.yards);
      block.ratings.currentTeam = s.team;
      const auto image = PlayerSeasonImage(block);
      blocks.insert(blocks.end(), image.begin(), image.end());
    }
    AppendPlayerSeasons(files_.player, blocks);
  }

  // A second call replaces form_ and destroys the earlier form, so references and widget pointers
  // taken from that one must not be used afterwards.
  FBENCYCLOPEDIA& Open() {
    form_ = std::make_unique<FBENCYCLOPEDIA>(state_, ReportContext{state_, league_data_, reports_, prompt_, presenter_},
                                             prompt_, dialogs_);
    form_->Activate();
    return *form_;
  }

  // Gives null when the form has no child of this name and type. Callers mostly use the result
  // unchecked, so the object names are a contract between the form and these tests.
  template <typename T>
  T* Find(const char* name) {
    return form_->findChild<T*>(QString::fromLatin1(name));
  }

  // Reads the form's own grid rows rather than the view, with the blanks around each cell cut. In
  // the rushing report column 0 is the running number, 1 the year, 2 the name and 4 the attempts.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    for (const auto& row : form_->Grid().rows) cells.emplace_back(TrimBlanks(row[static_cast<std::size_t>(column)]));
    return cells;
  }

  // Emits the header's signal directly, so the window need not be on screen as it must be for real
  // mouse events.
  void ClickHeading(int column) { Q_EMIT Find<QTableView>("Grid")->horizontalHeader()->sectionClicked(column); }

  test::TestLeague league_;
  ProgramState state_;
  League league_data_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  ScriptedPrompt prompt_;
  ScriptedDialogs dialogs_;
  EncyclopediaFileSet files_;
  // Declared last and so destroyed first, while the state, prompt, presenter and dialogs it was
  // built with still exist.
  std::unique_ptr<FBENCYCLOPEDIA> form_;
};

TEST_F(EncyclopediaFormTest, FirstOpeningReadsNothingUntilTheUserChooses) {
  // Cleared first, so that finding it true afterwards proves that the opening set it.
  state_.NewsRebuildPending = false;
  FBENCYCLOPEDIA& form = Open();
  EXPECT_TRUE(state_.NewsRebuildPending);
  EXPECT_EQ(form.windowTitle(), "Tolvane Encyclopedia");
  EXPECT_EQ(form.Grid().RowCount(), 0);
  EXPECT_FALSE(Find<QPushButton>("ViewPrintCommand")->isEnabled());
  auto* seasons = Find<QComboBox>("SeasonsIncludedList");
  // The two years of the seed data and a last entry, index 2, whose choice empties the year box
  // again.
  ASSERT_EQ(seasons->count(), 3);
  EXPECT_EQ(seasons->itemText(0), "1975");
  EXPECT_EQ(seasons->itemText(1), "1976");

  // The user's first choice runs the search.
  Find<QPushButton>("SEARCHVIEWCommand")->click();
  EXPECT_EQ(form.Grid().RowCount(), 3);
  EXPECT_EQ(Find<QLabel>("MatchesLabel")->text(), "  3 Records Found.  ");
  EXPECT_TRUE(Find<QPushButton>("ViewPrintCommand")->isEnabled());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));

  // A year of the seasons list goes into both year boxes and searches.
  seasons->setCurrentIndex(0);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test emits it by
  // hand.
  Q_EMIT seasons->activated(0);
  EXPECT_EQ(Find<QLineEdit>("FIRSTYEARText")->text(), "1975");
  EXPECT_EQ(Find<QLineEdit>("LASTYEARText")->text(), "1975");
  Q_EMIT seasons->activated(2);
  EXPECT_TRUE(Find<QLineEdit>("FIRSTYEARText")->text().isEmpty());
}

TEST_F(EncyclopediaFormTest, HeadingClicksStartYearsAscendingFiguresDescendingAndTurnOnTheSecondClick) {
  Open();
  Find<QPushButton>("SEARCHVIEWCommand")->click();
  ASSERT_EQ(form_->Grid().RowCount(), 3);
  EXPECT_FALSE(form_->SortColumn().has_value());

  struct Click {
    int column;
    bool onFirstRow;
    std::vector<std::string> attempts;
    int order;
  };
  // The clicks form one run: each acts on the sort column and order that the click before it left,
  // so a row cannot be moved or dropped alone. Order 1 is ascending and 2 descending.
  const std::vector<Click> clicks = {
      {1, false, {"20", "15", "30"}, 1},  // year: 1975 first, equal years keep their order
      {1, false, {"15", "30", "20"}, 2},  // the same column again: 1976 first
      {4, false, {"30", "20", "15"}, 2},  // another column starts highest first
      {4, true, {"15", "20", "30"}, 1},   // a cell of the first data row sorts as its heading does
      {1, false, {"20", "15", "30"}, 1},  // back to the year: ascending again
  };
  for (const Click& click : clicks) {
    if (click.onFirstRow) {
      auto* view = Find<QTableView>("Grid");
      Q_EMIT view->clicked(view->model()->index(0, click.column));
    } else {
      ClickHeading(click.column);
    }
    SCOPED_TRACE(click.column);
    EXPECT_EQ(Column(4), click.attempts);
    EXPECT_EQ(form_->SortColumn(), click.column);
    EXPECT_EQ(form_->SortOrder(), click.order);
    // The running numbers belong to the position and not to the player, so they read 1, 2, 3 after
    // every sort.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
  }
}

TEST_F(EncyclopediaFormTest, DoubleClickOnARowSearchesThatPlayerAlone) {
  Open();
  form_->show();
  Find<QLineEdit>("FIRSTYEARText")->setText("1975");
  Find<QLineEdit>("POText")->setText("RB");
  Find<QPushButton>("SEARCHVIEWCommand")->click();
  Find<QLineEdit>("FIRSTYEARText")->clear();
  Find<QPushButton>("SEARCHVIEWCommand")->click();
  auto* view = Find<QTableView>("Grid");
  // The mouse events below are aimed at places on the screen, so the view must be shown and laid
  // out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  int adamsRow = -1;
  // Runs on to the end and keeps the last match. Adams,Al has two of the three rows, so the last
  // one cannot be row 0.
  for (int r = 0; r < form_->Grid().RowCount(); ++r)
    if (TrimBlanks(form_->Grid().rows[static_cast<std::size_t>(r)][2]) == "Adams,Al") adamsRow = r;
  ASSERT_GE(adamsRow, 0);

  // The year column is no target. (The row is no first row, whose click
  // would sort.)
  ASSERT_GT(adamsRow, 0);
  // The point is worked out anew on each call, since a search may have refilled the grid.
  // visualRect answers in viewport coordinates, hence the events go to the viewport and not to the
  // view.
  const auto doubleClick = [&](int column) {
    const QPoint at = view->visualRect(view->model()->index(adamsRow, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(1);
  EXPECT_EQ(Find<QLineEdit>("POText")->text(), "RB");

  // The position box still holds "RB" here, so finding it empty shows that the old filter is
  // dropped, not narrowed. With no year set either, both Adams seasons match.
  doubleClick(4);
  EXPECT_EQ(Find<QLineEdit>("NAMEText")->text().trimmed(), "Adams,Al");
  EXPECT_TRUE(Find<QLineEdit>("POText")->text().isEmpty());
  EXPECT_EQ(Column(2), (std::vector<std::string>{"Adams,Al", "Adams,Al"}));
  form_->hide();
}

TEST_F(EncyclopediaFormTest, TeamsTabHoldsTheChooserOnReplay) {
  Open();
  auto* zlist = Find<QComboBox>("Zlist");
  auto* tab = Find<QTabBar>("EncTab");
  tab->setCurrentIndex(1);
  EXPECT_EQ(zlist->currentText(), "Replay");
  EXPECT_FALSE(zlist->isEnabled());
  EXPECT_EQ(Find<QComboBox>("TeamReportList")->currentText(), "General");
  // isHidden and not isVisible: the form was never shown, so isVisible would be false for every
  // child, whereas isHidden tells that this list was hidden on purpose.
  EXPECT_TRUE(Find<QComboBox>("ReportList")->isHidden());

  // Back on Players the chooser is free again and keeps "Replay".
  tab->setCurrentIndex(0);
  EXPECT_TRUE(zlist->isEnabled());
  EXPECT_EQ(zlist->currentText(), "Replay");

  // Team rows left in the grid are no player-seasons to delete.
  tab->setCurrentIndex(1);
  tab->setCurrentIndex(0);
  // Emptied so that the first entry afterwards is the delete command's own message and shows that
  // no other question came before it.
  prompt_.ClearHistory();
  Find<QAction>("DeleteFoundRecordsMenu")->trigger();
  ASSERT_FALSE(prompt_.History().empty());
  EXPECT_EQ(prompt_.History().front().text, "No Records Found!");
}

TEST_F(EncyclopediaFormTest, ReopeningKeepsTheFilterAndSearchesWithIt) {
  // The form belongs to the registered command here. form_ stays null, so Find and Column cannot
  // be used and the children are looked up on the caught pointer.
  EncyclopediaCommandMap commands;
  QWidget main;
  RegisterEncyclopediaCommands(commands, state_, ReportContext{state_, league_data_, reports_, prompt_, presenter_},
                               prompt_, dialogs_, main);
  FBENCYCLOPEDIA* form = nullptr;
  // Runs at each opening and catches the form anew. The runner does not show the window, so the
  // hook activates it itself.
  dialogs_.onRun = [&](QDialog& dialog) {
    form = qobject_cast<FBENCYCLOPEDIA*>(&dialog);
    form->Activate();
  };
  state_.NewsRebuildPending = false;
  commands.at("ENCYCLOPEDIA")();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(state_.NewsRebuildPending);
  auto* name = form->findChild<QLineEdit*>("NAMEText");
  // Typing alone searches nothing; the second opening does. Lower-case "bak" has to find
  // "Baker,Bo".
  name->setText("bak");

  FBENCYCLOPEDIA* first = form;
  commands.at("ENCYCLOPEDIA")();
  EXPECT_EQ(form, first);
  EXPECT_EQ(name->text(), "bak");
  ASSERT_EQ(form->Grid().RowCount(), 1);
  EXPECT_EQ(TrimBlanks(form->Grid().rows[0][2]), "Baker,Bo");
}

TEST_F(EncyclopediaFormTest, AddDataWindowAddsASeasonFolder) {
  // Removes the seeded seasons, so that the file size and the seasons list below come from the
  // added folder alone.
  EmptyEncyclopedia(files_);
  Open();
  int added = 0;
  dialogs_.onRun = [&](QDialog& dialog) {
    auto* add = qobject_cast<ADDENCYCLOPEDIA*>(&dialog);
    if (add == nullptr) return;
    // A window that was never shown counts as hidden, so without this the isHidden check below
    // would pass even if adding did not close the window.
    add->show();
    EXPECT_EQ(add->windowTitle(), "Add Data To 'FbEncyclopedia'");
    auto* folders = add->findChild<QListWidget*>("FolderList");
    // Nothing picked: refused before any question.
    prompt_.ClearHistory();
    add->findChild<QPushButton*>("AddDataCommand")->click();
    ASSERT_EQ(prompt_.History().size(), 1U);
    EXPECT_EQ(prompt_.History()[0].text, "You must select at least one season folder.");

    const auto found =
        folders->findItems(QString::fromStdString(league_.Folder().filename().string()), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    found.front()->setSelected(true);
    add->findChild<QPushButton*>("AddDataCommand")->click();
    EXPECT_TRUE(add->isHidden());
    // A failed ASSERT in this hook leaves only the lambda, not the test. The count reaches 1 only
    // if every step above ran.
    ++added;
  };
  Find<QAction>("ADDTOENCY")->trigger();
  ASSERT_EQ(added, 1);
  EXPECT_EQ(prompt_.History().back().text, "Encyclopedia Update Complete!");
  const int teams = league_.Result().teamCount;
  // Exact only because the file was emptied first. The cast makes the whole product use
  // file_size's type; 2 teams, for instance, would give 105000 bytes.
  EXPECT_EQ(fs::file_size(files_.player), static_cast<std::uintmax_t>(teams) * 75 * 700);
  // Both the encyclopedia's seasons list and the adding window's years show
  // the new season.
  auto* seasons = Find<QComboBox>("SeasonsIncludedList");
  ASSERT_GE(seasons->count(), 2);
  const QString year = seasons->itemText(0);
  // Looked up through form_: the adding window is a child of the form and still exists after it
  // has closed.
  auto* included = form_->findChild<QListWidget*>("IncludedList");
  ASSERT_NE(included, nullptr);
  ASSERT_EQ(included->count(), 1);
  EXPECT_EQ(included->item(0)->text(), year + " (Player)");

  // Runs only when the variable names a folder. The search fills the grid, and the pending events
  // are handled before the picture is taken.
  if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
    form_->show();
    Find<QPushButton>("SEARCHVIEWCommand")->click();
    QApplication::processEvents();
    form_->grab().save(QString::fromStdString((fs::path(folder) / "encyclopedia.png").string()));
    form_->hide();
  }
}

}  // namespace
}  // namespace fb

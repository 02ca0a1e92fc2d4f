/*
 * Drives the player database window against a demo league, sending it list choices, clicks and
 * keys and reading back its grid. DatabaseFormTest builds the form directly: Open stores the
 * report choice, loads the database and hands it over, and the card requests, reports and dialogs
 * that follow are caught by recording objects. DatabaseCommandTest instead goes through start-up
 * and the main window's command, twice, to see that choices survive. Each suite shares one static
 * DemoSeason among its tests, so changes made to that season outlast a single test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/MainMenus.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "history/DatabaseReports.h"
#include "history/PlayerDatabaseLoad.h"
#include "history/ui/DatabaseForm.h"
#include "office/FreeAgentPool.h"
#include "office/ui/CsvForm.h"
#include "platform/FolderSession.h"
#include "platform/Paths.h"
#include "platform/TextTrim.h"
#include "platform/ui/GridTable.h"
#include "store/RosterFile.h"
#include "store/TeamFiles.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// Reports success without opening anything, so no browser starts during a test.
class NoOpener final : public UrlOpener {
 public:
  bool Open(const QUrl&) override { return true; }
};

// Hands every window it is asked to show to `onRun`, without waiting.
class CallbackRunner final : public DialogRunner {
 public:
  void Run(QDialog& dialog) override {
    // Counted before the callback, so a run is recorded even when onRun is empty.
    ++runs;
    if (onRun) onRun(dialog);
  }
  int runs = 0;
  std::function<void(QDialog&)> onRun;
};

// An unknown name marks the test as failed but still yields 0, because a function that returns a
// value cannot use the fatal assertions.
int ReportIndex(std::string_view name) {
  for (std::size_t i = 0; i < kDatabaseReports.size(); ++i)
    if (kDatabaseReports[i] == name) return static_cast<int>(i);
  ADD_FAILURE() << "no report " << name;
  return 0;
}

PlayerBlock Agent(const std::string& name) {
  PlayerBlock block;
  block.player.fullName = name;
  // The short name is the part before the comma: "Agentone,Al" gives "Agentone". Without a comma
  // find returns npos and the whole name is taken.
  block.player.shortName = name.substr(0, name.find(','));
  block.player.offensePosition = "WR";
  // The year byte counts from 1850, so 2017 is stored as 167.
  block.realSeason.seasonYearByte = 2017 - 1850;
  return block;
}

// Picks a list entry as the user does, so that its handler runs.
void Pick(QComboBox& list, int index) {
  // Qt does not emit activated when code changes the index, so the signal is sent by hand
  // afterwards. The index goes first so that a handler reading the list already sees the new
  // choice.
  list.setCurrentIndex(index);
  Q_EMIT list.activated(index);
}

// The demo league with a small pool: two unsigned agents around one who has
// signed, and two players of one name on team 1. The tests only read the
// league; each sets the stored choices it starts from.
class DatabaseFormTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::QtApp();
    season_ = new test::DemoSeason();
    const fs::path folder = season_->league.Folder();
    {
      FolderSession session(folder);
      AppendFreeAgent(session, Agent("Agentone,Al"));
      const int signedAgent = AppendFreeAgent(session, Agent("Signed,Sam"));
      AppendFreeAgent(session, Agent("Agenttwo,Bo"));
      const std::uint8_t team = 5;
      // Agents lie seven player records apart: agent 1 starts at record offset 0, agent 2 at 7 * 2
      // - 7 = 7. The single byte written, 2 past that start, is his team number, and 5 there makes
      // him a signed player whom the list must leave out.
      session.Write(kAgentsFileName, static_cast<std::uint64_t>(7 * signedAgent - 7) * kPlayerRecordLength + 2,
                    std::span(&team, 1));
      // Committed, and the session closed with the block, before the calls below read the same
      // folder directly.
      session.Commit();
    }
    const TeamRecord team1 = ReadTeamRecord(folder, 1);
    RosterBlocks roster;
    ReadRoster(folder, 1, team1.rosterFormat, roster);
    std::vector<int> occupied;
    // Slots count from 1, and a slot is taken when its player carries the team's own number. The
    // scan goes upwards, so the first twin always has the lower slot.
    for (int s = 1; s <= kMaxPlayerSlot; ++s)
      if (roster[s].player.teamNumber == 1) occupied.push_back(s);
    ASSERT_GE(occupied.size(), 2U);
    twinSlots_ = {occupied[0], occupied[1]};
    // The later player keeps everything but his full name, so the two can be told apart by slot
    // and not by name. That is why the tests look rows up by team and slot.
    PlayerBlock twin = roster[twinSlots_.second];
    twin.player.fullName = roster[twinSlots_.first].player.fullName;
    WritePlayerBlock(folder, 1, twinSlots_.second, twin, team1.rosterFormat);
  }
  static void TearDownTestSuite() {
    delete season_;
    season_ = nullptr;
  }

  // The program and league are references into the shared season, so a choice picked in one test
  // would still be stored in the next. The body puts the stored choices back to known values
  // before the form is opened.
  DatabaseFormTest()
      : program_(season_->program),
        league_(season_->season),
        form_(DatabaseFormServices{program_, league_, prompt_, runner_,
                                   ReportContext{program_, league_, reports_, prompt_, presenter_}},
              [this](const PlayerCardRequest& request) { cards_.push_back(request); }) {
    program_.setup.record.DatabaseReportChoice = 0;
    program_.setup.record.DatabaseTeamChoice = 0;
    program_.setup.record.DatabasePositionChoice = 0;
    // Free agents are switched on from the start; the roster and card tests count on finding them
    // in the list.
    program_.setup.record.DatabaseFreeAgentCheck = 1;
    program_.setup.record.DatabaseValueCheck = 0;
  }

  void Open(std::string_view report) {
    // Stored before the form opens, since opening takes its first report from the set-up record.
    program_.setup.record.DatabaseReportChoice = static_cast<std::uint8_t>(ReportIndex(report));
    form_.Open(LoadPlayerDatabase(program_, league_, prompt_).database);
  }

  template <class Widget>
  Widget& Control(const char* name) {
    auto* widget = form_.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }

  // The last cell of a row holds the entry's place counted from 1, so "12" means entries[11]. The
  // cell travels with its row when the grid is sorted, which keeps the link to the player. A cell
  // without a number leaves index at 0, and at() then throws instead of reading a wrong entry.
  const DatabaseEntry& EntryOfRow(int row) const {
    const std::string& cell = form_.Grid().rows[static_cast<std::size_t>(row)].back();
    int index = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), index);
    return form_.Database().entries.at(static_cast<std::size_t>(index - 1));
  }

  // Searches by team and slot because the twins share a name; gives -1 when no row matches.
  int RowOf(int team, int slot) const {
    for (int r = 0; r < form_.Grid().RowCount(); ++r)
      if (EntryOfRow(r).teamNumber == team && EntryOfRow(r).slot == slot) return r;
    return -1;
  }

  std::string NameOfRow(int row) const { return form_.Grid().rows[static_cast<std::size_t>(row)][1]; }

  static test::DemoSeason* season_;
  static std::pair<int, int> twinSlots_;
  ProgramState& program_;
  League& league_;
  ScriptedPrompt prompt_{PromptAnswer::No};
  CallbackRunner runner_;
  ReportState reports_;
  test::RecordingReportPresenter presenter_;
  // Card requests in the order the form made them; the callback given to the form stores them here
  // and opens no card.
  std::vector<PlayerCardRequest> cards_;
  // Declared last because it is built with references to the members above. They are therefore
  // ready before it and outlive it, as members are destroyed in reverse order.
  FBDATABASE form_;
};

test::DemoSeason* DatabaseFormTest::season_ = nullptr;
std::pair<int, int> DatabaseFormTest::twinSlots_;

TEST_F(DatabaseFormTest, RosterInfoListsEveryTeamPlayerAndTheUnsignedAgents) {
  // A multiset, since the twins put one name in twice and a plain set would hide a missing twin.
  // The rosters are read again from the files, so the expectation does not depend on the database
  // loader. Signed,Sam is left out on purpose of the check: his team number is set.
  std::multiset<std::string> expected{"Agentone,Al", "Agenttwo,Bo"};
  const fs::path folder = season_->league.Folder();
  for (int t = 1; t <= kTeamSlotCount; ++t) {
    if (TrimBlanks(league_.teams.TeamCities[t]).empty()) continue;
    RosterBlocks roster;
    ReadRoster(folder, t, ReadTeamRecord(folder, t).rosterFormat, roster);
    for (int s = 1; s <= kMaxPlayerSlot; ++s)
      if (roster[s].player.teamNumber == t) expected.insert(std::string(TrimBlanks(roster[s].player.fullName)));
  }
  // Cleared first, so that finding it true at the end shows that opening the database set it.
  program_.NewsRebuildPending = false;
  Open("Roster Info");

  std::multiset<std::string> listed;
  for (int r = 0; r < form_.Grid().RowCount(); ++r) listed.insert(std::string(TrimBlanks(NameOfRow(r))));
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(Control<QLabel>("RecordsFoundLabel").text().toStdString(),
            std::to_string(expected.size()) + " Records Found");
  EXPECT_TRUE(program_.NewsRebuildPending);
}

TEST_F(DatabaseFormTest, DoubleClickAsksTheCardForTheRowsOwnTeamAndSlot) {
  Open("Roster Info");
  form_.resize(1200, 800);
  form_.show();
  // The clicks below are aimed by pixel, so the window has to be laid out and on screen before
  // positions are asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QTableView& view = form_.GridView();
  // Sorted by the user first: the row still names its own player.
  QHeaderView& header = *view.horizontalHeader();
  // Five pixels inside the heading of column 1, the name, which sorts the grid by name.
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(1) + 5, 5));

  // The twin of the later slot carries the same name; the earlier one is
  // still the one opened.
  const int row = RowOf(1, twinSlots_.first);
  ASSERT_GE(row, 0);
  // Scrolled into view before its rectangle is taken; a row outside the viewport has no place
  // there to click.
  view.scrollTo(form_.GridView().model()->index(row, 1));
  const QRect cell = view.visualRect(view.model()->index(row, 1));
  // A double-click as a hand makes it: the press first, then the second.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  ASSERT_EQ(cards_.size(), 1U);
  ASSERT_NE(cards_[0].side, nullptr);
  EXPECT_EQ(cards_[0].slot, twinSlots_.first);
  EXPECT_EQ(cards_[0].side->players[cards_[0].slot].player.teamNumber, 1);
  // The grid shows the name as stored, blank-padded; the loaded team trims it.
  EXPECT_EQ(TrimBlanks(cards_[0].side->players[cards_[0].slot].player.fullName), TrimBlanks(NameOfRow(row)));
  EXPECT_TRUE(cards_[0].listSlots.empty()) << "the card shows him alone";

  // Enter on a free agent's row: his own block, from outside the rosters.
  int agentRow = -1;
  for (int r = 0; r < form_.Grid().RowCount(); ++r)
    if (TrimBlanks(NameOfRow(r)) == "Agenttwo,Bo") agentRow = r;
  ASSERT_GE(agentRow, 0);
  view.setCurrentIndex(view.model()->index(agentRow, 1));
  QTest::keyClick(&view, Qt::Key_Return);
  ASSERT_EQ(cards_.size(), 2U);
  // A free agent belongs to no roster, so the request carries his whole block instead of pointing
  // into a team.
  ASSERT_TRUE(cards_[1].outsidePlayer.has_value());
  EXPECT_EQ(TrimBlanks(cards_[1].outsidePlayer->player.fullName), "Agenttwo,Bo");
  // Signed,Sam keeps place 2 in the pool although he is not listed, so the next agent stays at 3.
  EXPECT_EQ(EntryOfRow(agentRow).slot, 3) << "his place in the pool";
}

TEST_F(DatabaseFormTest, ChoicesThatTieTogether) {
  // Set before Open so that the form starts on this position; index 6 is WR in the list.
  program_.setup.record.DatabasePositionChoice = 6;
  Open("Rushing");
  QComboBox& reports = Control<QComboBox>("ReportList");
  QComboBox& positions = Control<QComboBox>("PositionList");
  QComboBox& minimums = Control<QComboBox>("MinList");
  EXPECT_EQ(positions.currentText(), "WR");

  Pick(reports, ReportIndex("Kicking"));
  ASSERT_EQ(minimums.count(), 10);
  EXPECT_EQ(minimums.itemText(0), "No Minimum");
  EXPECT_EQ(minimums.itemText(9), "50 Attempts");

  // This report does not keep the WR choice: it moves the position to index 3, Skill Players,
  // stores that in the set-up record, and cuts the minimum list to a single entry.
  Pick(reports, ReportIndex("Skill Ratings"));
  EXPECT_EQ(positions.currentText(), "Skill Players");
  EXPECT_EQ(program_.setup.record.DatabasePositionChoice, 3);
  EXPECT_EQ(minimums.count(), 1);
}

TEST_F(DatabaseFormTest, HeaderClicksAlternateAndEveryRefillStartsAscending) {
  Open("Roster Info");
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  QHeaderView& header = *form_.GridView().horizontalHeader();
  const auto clickName = [&] {
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(1) + 5, 5));
  };
  // A copy of the names taken before the first click. The smallest and largest are iterators into
  // this copy, so later sorts of the grid do not disturb them.
  std::vector<std::string> names;
  for (int r = 0; r < form_.Grid().RowCount(); ++r) names.push_back(NameOfRow(r));
  const auto [first, last] = std::minmax_element(names.begin(), names.end());

  clickName();
  EXPECT_EQ(NameOfRow(0), *first);
  EXPECT_EQ(form_.Grid().rows[0][0], "1");
  clickName();
  EXPECT_EQ(NameOfRow(0), *last);
  EXPECT_EQ(form_.Grid().rows[0][0], "1") << "renumbered from the top";
  // Refills the grid, after which the next click on the name must sort upwards again.
  form_.DisplayGrid();
  clickName();
  EXPECT_EQ(NameOfRow(0), *first);
}

TEST_F(DatabaseFormTest, ViewPrintAndCsvTakeTheGridAsShown) {
  Open("Roster Info");
  Control<QComboBox>("PrintDiskMax").setCurrentIndex(1);
  Q_EMIT Control<QComboBox>("PrintDiskMax").activated(1);
  form_.ViewPrint();
  EXPECT_EQ(presenter_.windowShows, 1);
  EXPECT_EQ(reports_.ReportKind, "DATABASE");
  EXPECT_EQ(program_.setup.record.DatabasePrintMax, 1);

  const ReportGrid shown = form_.Grid();
  // Starts at -1, which no grid can have as its row count. If the callback never runs, or its own
  // assertion ends it early, the comparison after CopyToCsv fails.
  int csvRows = -1;
  std::vector<bool> csvHidden;
  // The callback holds references to locals. That works because CopyToCsv runs it before
  // returning, and nothing calls it after this test body.
  runner_.onRun = [&](QDialog& dialog) {
    auto* csv = qobject_cast<FbCsv*>(&dialog);
    ASSERT_NE(csv, nullptr);
    csvRows = csv->Grid().rowCount();
    for (int c = 0; c < csv->Grid().columnCount(); ++c) csvHidden.push_back(csv->Grid().isColumnHidden(c));
    EXPECT_EQ(csv->Grid().Heading(1).toStdString(), shown.headers[1]);
  };
  form_.CopyToCsv();
  EXPECT_EQ(csvRows, shown.RowCount());
  // The sizes have to agree before back() and [1] are read below.
  ASSERT_EQ(csvHidden.size(), static_cast<std::size_t>(shown.ColumnCount()));
  EXPECT_TRUE(csvHidden.back()) << "the index column is kept but hidden";
  EXPECT_FALSE(csvHidden[1]);
}

// The main window's command on a league opened as the program opens it;
// the choices are read back from the set-up file by a second start.
class DatabaseCommandTest : public testing::Test {
 protected:
  struct Program {
    explicit Program(const fs::path& root) {
      // Set before LocateDataRoot is called, so the data folders resolve to the demo season's
      // root. Initialising, loading and choosing the season then follow in that order, and the
      // window comes last because it works on the finished state.
      setenv("FB_DATA_ROOT", root.c_str(), 1);
      state.folders = DataFoldersAt(LocateDataRoot());
      StartUpInitialize(state, league, prompt);
      StartUpLoad(state, league, {}, prompt);
      EXPECT_TRUE(ChooseSeason(state, league, season_->league.Folder().filename().string(), prompt));
      window = std::make_unique<MainWindow>(state, league, prompt, opener, runner, &presenter);
    }
    ~Program() {
      // The window goes first, while the state, league and services it refers to still exist and
      // the data root is still set.
      window.reset();
      unsetenv("FB_DATA_ROOT");
    }
    // Runs the command and hands the database window to `use`.
    void OpenDatabase(const std::function<void(FBDATABASE&)>& use) {
      runner.onRun = [&use](QDialog& dialog) {
        auto* form = qobject_cast<FBDATABASE*>(&dialog);
        ASSERT_NE(form, nullptr);
        use(*form);
      };
      ASSERT_NE(window->ActionFor("VIEWDATABASE"), nullptr);
      window->ActionFor("VIEWDATABASE")->trigger();
      EXPECT_EQ(runner.runs, 1);
    }

    ProgramState state;
    League league;
    ScriptedPrompt prompt{PromptAnswer::No};
    NoOpener opener;
    CallbackRunner runner;
    test::RecordingReportPresenter presenter;
    std::unique_ptr<MainWindow> window;
  };

  static void SetUpTestSuite() {
    test::QtApp();
    season_ = new test::DemoSeason(6, 11);
  }
  static void TearDownTestSuite() {
    delete season_;
    season_ = nullptr;
  }
  static test::DemoSeason* season_;
};

test::DemoSeason* DatabaseCommandTest::season_ = nullptr;

TEST_F(DatabaseCommandTest, ChoicesComeBackAfterARestart) {
  const fs::path root = season_->league.Root();
  std::string team;
  {
    // The inner block ends this program before the second starts. Both set and clear the same
    // environment variable, and the second has to take its choices from the files, not from
    // memory.
    Program first(root);
    first.OpenDatabase([&](FBDATABASE& form) {
      EXPECT_GT(form.Database().DatabasePlayerCount(), 0);
      auto& reports = *form.findChild<QComboBox*>("ReportList");
      auto& minimums = *form.findChild<QComboBox*>("MinList");
      auto& positions = *form.findChild<QComboBox*>("PositionList");
      auto& teams = *form.findChild<QComboBox*>("TeamList");
      // The report goes first because it fills the minimum list: index 3 means "20 Attempts" under
      // Kicking.
      Pick(reports, ReportIndex("Kicking"));
      Pick(minimums, 3);
      Pick(positions, 22);
      Pick(teams, 2);
      team = teams.currentText().toStdString();
      form.findChild<QCheckBox*>("AgeCheck")->click();
      // The choices are expected to be kept although the window is left through its cancel
      // handler.
      form.CancelWindow();
    });
  }
  Program second(root);
  second.OpenDatabase([&](FBDATABASE& form) {
    EXPECT_EQ(form.findChild<QComboBox*>("ReportList")->currentText(), "Kicking");
    EXPECT_EQ(form.findChild<QComboBox*>("MinList")->currentText(), "20 Attempts");
    EXPECT_EQ(form.findChild<QComboBox*>("PositionList")->currentText(), "K");
    EXPECT_EQ(form.findChild<QComboBox*>("TeamList")->currentText().toStdString(), team);
    EXPECT_TRUE(form.findChild<QCheckBox*>("AgeCheck")->isChecked());
    // Runs when the variable is set, after the checks above, because the picks below replace the
    // restored choices.
    if (const char* folder = std::getenv("FB_SCREENSHOT_DIR")) {
      form.resize(1400, 900);
      form.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
      Pick(*form.findChild<QComboBox*>("TeamList"), 0);
      Pick(*form.findChild<QComboBox*>("PositionList"), 0);
      form.findChild<QCheckBox*>("PositionCheck")->click();
      Pick(*form.findChild<QComboBox*>("ReportList"), ReportIndex("Rushing"));
      // Lets pending layout and paint events finish, so the picture shows the refilled grid.
      QApplication::processEvents();
      form.grab().save(QString::fromStdString((fs::path(folder) / "player-database.png").string()));
      form.hide();
    }
  });
}

}  // namespace
}  // namespace fb

/*
 * Drives the league rules screen through its registered command, against a small league on disk.
 * Each test hands Open a script; the command passes the dialog to the scripted runner, which shows
 * it, runs the script on it and closes it if the script did not. Because all this happens before
 * Open returns, a test can then compare the rules file, the record in memory and the prompts with
 * what they were before. The fixture's records are shared by the command and the test, so edits
 * made on the screen show up in loaded_ at once.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "app/ui/RulesCommand.h"
#include "platform/Paths.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "platform/SingleRecordFile.h"
#include "platform/ui/DialogRunner.h"
#include "seasonscreen/ui/RulesWindow.h"
#include "support/QtApp.h"
#include "support/TestLeague.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Shows the screen, lets the test's script work it, and leaves it as a
// person would who closed it.
class ScriptedRunner final : public DialogRunner {
 public:
  // Shows the dialog without a modal loop, so control comes back as soon as the script ends. The
  // cast holds because the rules screen is the only dialog these tests open.
  void Run(QDialog& dialog) override {
    ++runs;
    shown = &dialog;
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (script) script(static_cast<RulesWindow&>(dialog));
    // Noted before the reject below, so it tells whether the script itself left the screen open.
    stayedOpen = dialog.isVisible();
    if (dialog.isVisible()) dialog.reject();
  }
  std::function<void(RulesWindow&)> script;
  QDialog* shown = nullptr;
  int runs = 0;
  bool stayedOpen = false;
};

// Reads in binary mode so that two states of a file can be compared byte for byte.
std::vector<char> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class W>
W* Widget(RulesWindow& window, std::string_view name, int position = 0) {
  // Several controls can share a name, and position tells them apart, counted from 0. A control of
  // another type comes back as null, which is reported but still returned, since ASSERT cannot be
  // used in a function that returns a value.
  auto* widget = qobject_cast<W*>(window.Control(name, position));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void Click(RulesWindow& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(name);
  // Leaves only this helper when the button is missing, and the calling script goes on.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

class RulesWindowTest : public ::testing::Test {
 protected:
  // The order matters: QtApp comes before any widget, the folders are set before the team list and
  // rules are loaded from them, and the command is registered last, on records that are already
  // filled.
  RulesWindowTest() {
    test::QtApp();
    program_.setup.LeagueFolder = league_.Folder();
    program_.folders = DataFoldersAt(league_.Root());
    TeamListLoadOptions options;
    options.teamsOnly = true;
    LoadLeagueTeamList(league_.Folder(), loaded_.teams, prompt_, options);
    LoadRules(program_, loaded_, prompt_);
    parent_ = std::make_unique<QWidget>();
    // The last argument is called when the screen reports changed rules, and the tests count those
    // calls.
    RegisterRulesCommand(commands_, program_, loaded_, prompt_, runner_, *parent_, {}, [this] { ++changed_; });
  }

  fs::path RulesFile() const { return ResolveInFolder(league_.Folder(), kLeagueRulesFileName); }

  void Open(std::function<void(RulesWindow&)> script) {
    runner_.script = std::move(script);
    // at() throws if the command was not registered, where operator[] would quietly add an empty
    // entry.
    commands_.at("RULESformdisplay")();
  }

  // The first number is the count of teams, which the team list on the screen must match.
  test::TestLeague league_{4, 54};
  ProgramState program_;
  League loaded_;
  ScriptedPrompt prompt_;
  std::unique_ptr<QWidget> parent_;
  ScriptedRunner runner_;
  SeasonCommandMap commands_;
  int changed_ = 0;
};

TEST_F(RulesWindowTest, SavingUnchangedKeepsTheFileAndTheScreenKeepsItsTab) {
  const auto before = FileBytes(RulesFile());
  Open([this](RulesWindow& window) {
    QTabWidget* tabs = window.Tabs();
    // Stops only the script if it fails, as the lambda is a function of its own.
    ASSERT_EQ(tabs->count(), 8);
    const QStringList expected = {"Basic Rules",   "Structure", "Usage",      "Injuries",
                                  "Fatigue Meter", "Penalties", "Formations", "Quick Play"};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(tabs->tabText(t), expected[t]);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Widget<QLineEdit>(window, "RulesYearText")->text(), QString::number(loaded_.rules.RulesYear));
    EXPECT_EQ(Widget<QListWidget>(window, "TeamList")->count(), 4);
    // Left on this tab for the second opening below to find.
    tabs->setCurrentIndex(5);
    Click(window, "Command2");
  });
  EXPECT_FALSE(runner_.stayedOpen);
  // Saving without an edit must write the same bytes back, so loading and storing the controls may
  // not alter any value.
  EXPECT_EQ(FileBytes(RulesFile()), before);
  // A save is reported as a change even though nothing differs.
  EXPECT_EQ(changed_, 1);

  QDialog* first = runner_.shown;
  Open([](RulesWindow& window) {
    EXPECT_EQ(window.Tabs()->currentIndex(), 5);
    EXPECT_EQ(Widget<QComboBox>(window, "SeasonList", 2)->count(), 101);
    EXPECT_EQ(Widget<QComboBox>(window, "GameList")->count(), 46);
  });
  // The same dialog object is shown again, which fits the tab surviving between openings.
  EXPECT_EQ(runner_.shown, first);
}

TEST_F(RulesWindowTest, CancelRestoresTheRecordAndTheFile) {
  const auto before = FileBytes(RulesFile());
  // Encoding the record makes a copy of all its stored fields, so one comparison at the end covers
  // every edit.
  const auto record = EncodeRecord(loaded_.rules);
  Open([this](RulesWindow& window) {
    Widget<QComboBox>(window, "AudiblesList")->setCurrentIndex(40);
    Widget<QCheckBox>(window, "TwoPointCheck")->click();
    QListWidget* teams = Widget<QListWidget>(window, "PauseTeamList");
    teams->item(0)->setSelected(false);
    // The choice is in the shared record before anything is saved. Cancel therefore has to put the
    // old values back, and closing the screen would not be enough.
    EXPECT_EQ(loaded_.rules.AudiblesPerHalf, 40);
    Click(window, "Command1");
  });
  EXPECT_EQ(EncodeRecord(loaded_.rules), record);
  EXPECT_EQ(FileBytes(RulesFile()), before);
}

TEST_F(RulesWindowTest, AnInvalidYearKeepsTheScreenOpenAndWritesNothing) {
  const auto before = FileBytes(RulesFile());
  Open([this](RulesWindow& window) {
    // A valid edit made beside the bad year. The file must not receive this one either.
    Widget<QCheckBox>(window, "TwoPointCheck")->click();
    QLineEdit* year = Widget<QLineEdit>(window, "RulesYearText");
    // Selecting the old year lets the typed digits replace it instead of being added to it.
    year->selectAll();
    QTest::keyClicks(year, "1918");
    // The record takes the year as it is typed, and the check comes only with the save button.
    EXPECT_EQ(loaded_.rules.RulesYear, 1918);
    Click(window, "Command2");
    EXPECT_TRUE(window.isVisible());
  });
  EXPECT_TRUE(runner_.stayedOpen);
  ASSERT_FALSE(prompt_.History().empty());
  EXPECT_EQ(prompt_.History().back().text, "You must select a valid year!");
  EXPECT_EQ(prompt_.History().back().title, "Invalid year!");
  EXPECT_EQ(FileBytes(RulesFile()), before);
}

TEST_F(RulesWindowTest, StoredValuesTheListsCannotShowAreCorrected) {
  // A copy, so loaded_ keeps its old value and 150 exists only in the file. The screen can correct
  // it only by reading the file as it opens.
  LeagueRulesRecord rules = loaded_.rules;
  rules.AudiblesPerHalf = 150;
  ASSERT_TRUE(SaveLeagueRules(league_.Folder(), rules, prompt_));
  Open([](RulesWindow& window) {
    EXPECT_EQ(Widget<QComboBox>(window, "AudiblesList")->currentText(), "99/half");
    Click(window, "Command2");
  });
  // Saving stores the corrected value: 150 was shown as 99, and 99 is what the file now holds.
  EXPECT_EQ(ReadFirstRecord<LeagueRulesRecord>(RulesFile()).AudiblesPerHalf, 99);
}

TEST_F(RulesWindowTest, AlternateRealityFollowsThePlayedGamesAndGatesTheUsageControls) {
  const fs::path scores = league_.Folder() / "SCORES";
  // With no scores file no game counts as played, so the check box may be changed.
  fs::remove(scores);
  Open([](RulesWindow& window) {
    QCheckBox* alternate = Widget<QCheckBox>(window, "AlternateRealityCheck");
    QCheckBox* gameUsage = Widget<QCheckBox>(window, "GAMEFATIGUECHECK");
    // Remembered because switching alternate reality on takes this control over, and switching it
    // off must bring back the earlier state, whichever it was.
    const bool gameUsageWas = gameUsage->isChecked();
    EXPECT_TRUE(alternate->isEnabled());
    alternate->click();
    EXPECT_FALSE(gameUsage->isEnabled());
    EXPECT_FALSE(Widget<QCheckBox>(window, "PrePlayAnalysisCheck")->isChecked());
    EXPECT_EQ(Widget<QComboBox>(window, "SeasonList", 2)->currentIndex(), 0);
    EXPECT_TRUE(window.findChild<QLabel*>("AlternateRealityLabel")->isVisible());
    // The second click undoes the first: the usage control is free again and the label is hidden.
    alternate->click();
    EXPECT_TRUE(gameUsage->isEnabled());
    EXPECT_EQ(gameUsage->isChecked(), gameUsageWas);
    EXPECT_FALSE(window.findChild<QLabel*>("AlternateRealityLabel")->isVisible());
  });
  EXPECT_TRUE(fs::exists(scores));

  // Eighty bytes of content are enough to lock the check box, even though they are all zero. The
  // temporary stream closes at the end of the statement, so the bytes are on disk before the
  // screen opens.
  std::ofstream(scores, std::ios::binary) << std::string(80, '\0');
  Open([](RulesWindow& window) { EXPECT_FALSE(Widget<QCheckBox>(window, "AlternateRealityCheck")->isEnabled()); });
}

TEST_F(RulesWindowTest, Screenshot) {
  const char* folder = std::getenv("FB_SCREENSHOT_DIR");
  // Reports the test as skipped and leaves it, so folder is not null below.
  if (folder == nullptr) GTEST_SKIP() << "FB_SCREENSHOT_DIR is not set";
  Open([folder](RulesWindow& window) {
    window.resize(1100, 720);
    QApplication::processEvents();
    window.grab().save(QString::fromStdString((fs::path(folder) / "league-rules.png").string()));
  });
}

}  // namespace
}  // namespace fb

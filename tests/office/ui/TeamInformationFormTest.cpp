/*
 * Works the team information window in its three uses: over the list of teams from the main
 * window, on a team its caller has loaded, and on a new team. A scripted runner takes the place of
 * a person, and OnDisk rereads the files to tell what was saved from what is held in memory. That
 * difference matters: from the main window a team is saved on leaving it or on Ok, and a new team
 * on Ok, while a loaded team is changed in the caller's PlaySide and its own record is left for
 * the caller to save.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/TeamInformation.h"
#include "office/ui/TeamEditorMenu.h"
#include "office/ui/TeamInformationForm.h"
#include "platform/TextTrim.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterForm.h"
#include "support/DemoSeason.h"
#include "support/QtApp.h"
#include "support/RecordingReportPresenter.h"

namespace fb {
namespace {

// Shows the window as the desktop would and lets the test work it in place
// of a person.
class TeamInformationFormTestDrivingRunner final : public DialogRunner {
 public:
  explicit TeamInformationFormTestDrivingRunner(std::function<void(QDialog&)> script) : script_(std::move(script)) {}
  void Run(QDialog& dialog) override {
    // The class name comes from the dialog's meta-object, so it carries the namespace, as in
    // "fb::TeamInformationForm".
    shown.push_back(dialog.metaObject()->className());
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The script may be empty, and calling an empty std::function would throw.
    if (script_) script_(dialog);
    dialog.hide();
  }
  std::vector<std::string> shown;

 private:
  std::function<void(QDialog&)> script_;
};

// Both the object name and the widget type have to match, so a control of another type under the
// same name is reported as missing.
template <class W>
W* Child(QDialog& dialog, const char* name) {
  W* child = dialog.findChild<W*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

std::string Text(QDialog& dialog, const char* name) { return Child<QLineEdit>(dialog, name)->text().toStdString(); }

// Clears the box first, since typed keys are added to the text already there, and sends key events
// so that the form reacts as it does to a user.
void TeamInformationFormTestType(QDialog& dialog, const char* name, const QString& text) {
  QLineEdit* box = Child<QLineEdit>(dialog, name);
  box->clear();
  QTest::keyClicks(box, text);
}

void TeamInformationFormTestClick(QDialog& dialog, const char* name) {
  QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
}

class TeamInformationFormTest : public ::testing::Test {
 protected:
  TeamInformationFormTest() { test::QtApp(); }

  std::vector<TeamChoice> Teams() { return ListTeamsByCity(demo_.season.teams.TeamCities); }

  TeamEditorServices Services() {
    return TeamEditorServices{demo_.program, demo_.season, demo_.prompt,
                              EditorLoadContext(demo_.program, demo_.season, demo_.prompt)};
  }

  // The team as its files hold it now.
  std::unique_ptr<PlaySide> OnDisk(int team) {
    auto side = std::make_unique<PlaySide>();
    TeamLoadContext load = EditorLoadContext(demo_.program, demo_.season, demo_.prompt);
    EXPECT_TRUE(LoadTeam(*side, team, load));
    return side;
  }

  void RunMenuCommand(const char* control, DialogRunner& runner) {
    TeamEditorCommandMap commands;
    QWidget window;
    RegisterTeamEditorCommands(commands, demo_.program, demo_.season, demo_.prompt, runner, window);
    commands.at(control)();
  }

  test::DemoSeason demo_;
};

TEST_F(TeamInformationFormTest, FromTheMainWindowEachTeamIsSavedWhenTheUserLeavesIt) {
  const std::vector<TeamChoice> teams = Teams();
  // The script moves to row 1, so a second team is needed.
  ASSERT_GE(teams.size(), 2u);
  TeamInformationFormTestDrivingRunner runner([&](QDialog& form) {
    EXPECT_EQ(form.windowTitle(), "Modify Team Information");
    QListWidget* list = Child<QListWidget>(form, "TeamList");
    EXPECT_TRUE(list->isEnabled());
    ASSERT_EQ(list->count(), static_cast<int>(teams.size()));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Text(form, "CITY"), teams[0].city);

    TeamInformationFormTestType(form, "NICKNAME", "Rockets");
    // Changing the row is what saves the team being left, so the nickname must be typed before it
    // and the file read after it.
    list->setCurrentRow(1);
    EXPECT_EQ(Text(form, "CITY"), teams[1].city) << "the second team is shown";
    EXPECT_EQ(OnDisk(teams[0].slot)->team.nickname, "Rockets") << "the team left was saved";

    TeamInformationFormTestType(form, "CITY", "Lakeview");
    TeamInformationFormTestClick(form, "OkCommand");
    EXPECT_EQ(form.result(), QDialog::Accepted);
  });
  RunMenuCommand("TeamInformationMenu", runner);
  ASSERT_EQ(runner.shown, std::vector<std::string>{"fb::TeamInformationForm"});
  EXPECT_EQ(demo_.program.ScreenMode, "MODIFY-ALL");
  EXPECT_EQ(OnDisk(teams[1].slot)->team.city, "Lakeview");
  // Reloads the season, so that the next check sees the city list as stored and not as the editor
  // left it in memory.
  demo_.Open();
  EXPECT_EQ(demo_.season.teams.TeamCities[teams[1].slot], "Lakeview") << "the city list on disk";
}

TEST_F(TeamInformationFormTest, AColourChoiceKeepsWhatIsTypedAndConvertsTheStoredOrder) {
  const int team = Teams().front().slot;
  TeamInformationFormTestDrivingRunner runner([&](QDialog& dialog) {
    auto& form = static_cast<TeamInformationForm&>(dialog);
    // Starts at -1, so a chooser that is not called shows up in the comparison with the stored
    // colour.
    std::int32_t offered = -1;
    form.SetColorChooser([&](std::int32_t current, QWidget*) -> std::optional<std::int32_t> {
      offered = current;
      return QColorToStoredColor(QColor(255, 0, 0));
    });
    const std::int32_t before = OnDisk(team)->misc.thirdColor;
    // The nickname is typed before the colour is chosen, to show that the choice does not put the
    // saved name back in the box.
    TeamInformationFormTestType(form, "NICKNAME", "Hornets");
    TeamInformationFormTestClick(form, "ThirdColorCommand");
    EXPECT_EQ(offered, before);
    EXPECT_EQ(Text(form, "NICKNAME"), "Hornets");
    EXPECT_EQ(Child<QLabel>(form, "ThirdLabel")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    TeamInformationFormTestClick(form, "OkCommand");
  });
  RunMenuCommand("TeamInformationMenu", runner);
  const auto saved = OnDisk(team);
  // QColor(255, 0, 0) must be stored as 0x0000FF, that is 255, with red lowest; QColor's own
  // packed form has red above green and blue.
  EXPECT_EQ(saved->misc.thirdColor, kRgbRed) << "red in the lowest byte";
  EXPECT_EQ(saved->team.nickname, "Hornets");
}

TEST_F(TeamInformationFormTest, TheTeamTypeDecidesWhichSettingsShow) {
  const int team = Teams().front().slot;
  auto side = OnDisk(team);
  // These two settings change the team in memory and not its files. The penalty starts at 5 so
  // that the reset to 3 under TeamTypeOption2 can be told from a value left alone.
  side->team.levelCode = "P";
  side->team.penaltySetting = 5;
  TeamInformationFormTestDrivingRunner runner([&](QDialog& form) {
    QScrollBar* penalty = Child<QScrollBar>(form, "PENALTYSCROLL");
    QScrollBar* schedule = Child<QScrollBar>(form, "SKEDSCROLL");
    EXPECT_FALSE(Child<QListWidget>(form, "TeamList")->isEnabled());
    EXPECT_TRUE(penalty->isVisible());
    EXPECT_FALSE(schedule->isVisible());
    EXPECT_EQ(Child<QLabel>(form, "PenaltyLabel")->text(), "Pen:5");

    QTest::mouseClick(Child<QRadioButton>(form, "TeamTypeOption3"), Qt::LeftButton);
    EXPECT_TRUE(penalty->isVisible());
    EXPECT_TRUE(schedule->isVisible());
    schedule->setValue(9);
    EXPECT_EQ(Child<QLabel>(form, "SkedLabel")->text(), "Sked:9");
    EXPECT_EQ(side->team.scheduleStrength, 9) << "the schedule setting is kept at once";

    QTest::mouseClick(Child<QRadioButton>(form, "TeamTypeOption2"), Qt::LeftButton);
    EXPECT_FALSE(penalty->isVisible());
    EXPECT_FALSE(schedule->isVisible());
    EXPECT_EQ(penalty->value(), 3);

    Child<QComboBox>(form, "TeamFontList")->setCurrentText("Times New Roman");
    const QFont font = Child<QLabel>(form, "TeamLabel")->font();
    EXPECT_EQ(font.family(), "Times New Roman");
    // The setup installs the metric-compatible faces that stand in for it.
    if (QFontDatabase::families().contains("Liberation Serif")) {
      // family() gives the name asked for and QFontInfo the face the system actually chose, so the
      // substitute shows up in the second alone.
      EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
    }
    TeamInformationFormTestClick(form, "OkCommand");
  });
  // The form is built here and handed to the runner directly, because LoadedTeam mode works on the
  // caller's own team and has the team list disabled.
  TeamInformationForm form(Services(), *side, TeamEditorMode::LoadedTeam);
  runner.Run(form);
  EXPECT_EQ(side->team.levelCode, "D");
  EXPECT_EQ(side->team.penaltySetting, 3);
  EXPECT_EQ(side->plan.TeamFontName, "Times New Roman");
  EXPECT_EQ(OnDisk(team)->team.levelCode, "P") << "the caller saves the loaded team";
}

TEST_F(TeamInformationFormTest, ANewTeamIsOfferedTheDefaultsAndWrittenOnOk) {
  int empty = 0;
  // Counts down and stops at the first free slot, so it takes the highest one. The result would
  // stay 0 if no slot were free.
  for (int slot = kTeamSlotCount; slot >= 1 && empty == 0; --slot)
    if (demo_.season.teams.TeamCities[slot].empty()) empty = slot;
  auto side = OnDisk(Teams().front().slot);
  side->teamNumber = empty;
  // Sets teamNumber to 0 in each slot, so that no player still carries the number of the team the
  // side was loaded from.
  for (int slot = 1; slot <= kMaxPlayerSlot; ++slot) side->players[slot].player.teamNumber = 0;
  TeamInformationFormTestDrivingRunner runner([&](QDialog& form) {
    EXPECT_EQ(Text(form, "CITY"), "Anycity");
    EXPECT_EQ(Text(form, "NICKNAME"), "Team");
    EXPECT_EQ(Text(form, "ABBREVIATION"), "Xx");
    EXPECT_EQ(Text(form, "YEARTEXT"), "2018");
    EXPECT_EQ(Text(form, "CoachText"), "");
    EXPECT_TRUE(Child<QRadioButton>(form, "TeamTypeOption1")->isChecked());
    EXPECT_EQ(Child<QComboBox>(form, "TeamFontList")->currentText(), "Arial");
    EXPECT_EQ(Child<QLabel>(form, "HOMELABEL")->palette().color(QPalette::Window), QColor(Qt::white));
    TeamInformationFormTestType(form, "CITY", "Riverton");
    TeamInformationFormTestClick(form, "OkCommand");
  });
  EXPECT_TRUE(EditTeamInformation(Services(), *side, TeamEditorMode::CreateTeam, runner));
  EXPECT_EQ(demo_.season.teams.TeamCities[empty], "Riverton");
  const auto saved = OnDisk(empty);
  EXPECT_EQ(saved->team.city, "Riverton");
  // The nickname was not touched in the window, so the offered default itself must have been
  // written.
  EXPECT_EQ(saved->team.nickname, "Team");
  EXPECT_EQ(saved->misc.primaryColor, kRgbBlack);
}

TEST_F(TeamInformationFormTest, TheRosterScreenOpensTheEditorOnItsOwnTeam) {
  ReportState reports;
  test::RecordingReportPresenter presenter;
  const int team = Teams().front().slot;
  auto side = OnDisk(team);
  demo_.program.ScreenMode = "ROSTER";
  // The editor changes the side this screen was built on, which is how the new city is seen in
  // `side` after the command.
  RosterForm roster(demo_.program, demo_.season, demo_.prompt, *side, 1, nullptr, reports, presenter);
  roster.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&roster));
  TeamInformationFormTestDrivingRunner runner([&](QDialog& form) {
    // The stored city can be padded with blanks on the right, and the box shows it without them.
    EXPECT_EQ(Text(form, "CITY"), std::string(TrimRightBlanks(side->team.city)));
    TeamInformationFormTestType(form, "CITY", "Harbor City");
    TeamInformationFormTestClick(form, "OkCommand");
  });
  roster.SetDialogRunner(runner);
  for (const char* control : {"INFORMATIONMENU", "LOGOSMENU"})
    ASSERT_TRUE(roster.ActionFor(control) != nullptr && roster.ActionFor(control)->isEnabled()) << control;
  EXPECT_TRUE(roster.findChild<QPushButton*>("ModifyTeamCommand")->isEnabled());
  roster.ActionFor("INFORMATIONMENU")->trigger();
  ASSERT_EQ(runner.shown, std::vector<std::string>{"fb::TeamInformationForm"});
  EXPECT_EQ(side->team.city, "Harbor City");
  EXPECT_EQ(demo_.season.teams.TeamCities[team], "Harbor City") << "the city list is written at once";
  EXPECT_NE(OnDisk(team)->team.city, "Harbor City") << "the team itself waits for the screen's own save";
  roster.hide();
}

}  // namespace
}  // namespace fb

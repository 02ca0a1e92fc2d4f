/*
 * Drives the game set-up dialog in its three contexts (main menu, running game, launch) by working
 * its widgets through their object names. Each test gets its own folders, saved setup file,
 * league, parks and game, and hands them to the dialog by way of Open. Results are then read in
 * three places: the setup record in memory, the same record decoded from disk, and the game, rules
 * and weather the dialog was given. Some controls change the record in memory at once, others wait
 * for Ok. Cancelling leaves the file as it was but does not undo what memory already took.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "engine/Game.h"
#include "launch/ui/GameSetupDialog.h"
#include "platform/RecordCodec.h"
#include "platform/RecordFile.h"
#include "season/ParkWeather.h"
#include "support/CountedDraws.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so a test may change the record, the rules or the game
// freely. The dialog writes into these members, so it has to be destroyed before the fixture; the
// tests hold it in a local pointer for that reason.
class GameSetupDialogTest : public testing::Test {
 protected:
  GameSetupDialogTest() {
    // This comes first because Qt cannot construct a widget without a running application object.
    test::QtApp();
    program_.folders = DataFoldersAt(root_.Path());
    CreateDataFolders(program_.folders);
    // SetupFile() looks under folders.program, so the setup has to name the same folder or OnDisk
    // would not see what the dialog saves.
    program_.setup.ProgramFolder = program_.folders.program;
    program_.speechVoices = {"Alto", "Bass"};
    ProgramSetupRecord& r = program_.setup.record;
    r.DisplaySpeed = "INSTANT";
    r.GameScreenLayout = "SIDEBYSIDE";
    r.PregameMusicFile = "FbToday.wav";
    r.PlayByPlayBackColor = 0xFFFFFF;
    // SetupBytes() unwraps its read with value(), so the file must exist before a test takes its
    // first copy of the bytes.
    SaveProgramSetup(program_.setup, prompt_);

    // Park numbers start at 1 while the park list starts at index 0: Harbor Field is park 2 at
    // index 1, Capitol Dome is park 3 at index 2.
    ParkTable& parks = program_.parks;
    parks.ParkCount = 3;
    parks.Park(1).StadiumName = "Neutral Park";
    parks.Park(1).MonthTemperatures = {80, 70, 60, 50, 40, 30};
    parks.Park(2).StadiumName = "Harbor Field";
    parks.Park(2).WindLevel = 5;
    parks.Park(2).PrecipitationLevel = 3;
    parks.Park(2).HomeAdvantage = 3;
    parks.Park(2).MonthTemperatures = {85, 75, 62, 48, 36, 25};
    parks.Park(3).StadiumName = "Capitol Dome";
    parks.Park(3).StadiumKind = kStadiumDome;
    // The same 72 in each month makes the temperature expected for the dome independent of the
    // month.
    parks.Park(3).MonthTemperatures = {72, 72, 72, 72, 72, 72};
    // With the rule on and Harbor Field's advantage of 3, the home field box is expected to read
    // "ON(3)".
    league_.rules.HomeFieldOn = 1;
    league_.rules.QuarterMinutes = 15;

    game_.Side(1).team.city = "Riverton";
    game_.Side(1).team.seasonYear = 2017;
    game_.Side(2).team.city = "Harbor City";
    game_.Side(2).team.seasonYear = 2017;
    // The home park is deliberately not the first one, so a dialog that merely showed the first
    // list entry would fail.
    game_.Side(2).team.parkNumber = 2;
    // Slot 1 is the visitor and slot 2 the home side, 'H' for a human coach and 'C' for the
    // computer. Slot 0 is unused by the tests.
    game_.situation.CoachControl = {' ', 'H', 'H', ' ', ' '};
    game_.situation.GameType = GameTypeCode::Exhibition;
  }

  fs::path SetupFile() const { return program_.folders.program / std::string(kProgramSetupFileName); }
  std::vector<std::uint8_t> SetupBytes() const { return ReadWholeFile(SetupFile(), test::kAnyTestFileLength).value(); }
  // Reads the file afresh on each call, so a test sees what was really saved and not what program_
  // holds in memory.
  ProgramSetupRecord OnDisk() const {
    std::array<std::uint8_t, ProgramSetupRecord::kLength> bytes{};
    ReadRecord(SetupFile(), ProgramSetupRecord::kLength, 1, bytes);
    return DecodeRecord<ProgramSetupRecord>(bytes);
  }

  // The main menu has no game, so the dialog gets null there. The other contexts share game_,
  // which lets a test set it up before the call and inspect it after Ok.
  std::unique_ptr<GameSetupDialog> Open(GameSetupContext context) {
    Game* game = context == GameSetupContext::MainMenu ? nullptr : &game_;
    return std::make_unique<GameSetupDialog>(program_, league_, prompt_, context, game, draws_);
  }

  // Searches the whole widget tree by object name and type; a widget of another type counts as
  // missing. The failure is not fatal, and null still goes back to the caller, so the printed name
  // tells which lookup went wrong.
  template <class W>
  static W* Find(QWidget& dialog, const char* name) {
    W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  test::TempFolder root_;
  ProgramState program_;
  League league_;
  ScriptedPrompt prompt_;
  test::CountedDraws draws_{{}, 0.5};
  Game game_;
};

// A value other than the shown one, given as a user gives it.
int ChangeControl(QWidget* widget) {
  // click() sends the clicked signal as a user's press does; setChecked() would not. The returned
  // 1 or 0 is the form the record keeps.
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->click();
    return check->isChecked() ? 1 : 0;
  }
  // Moves to the next entry and wraps at the end: in a list of two, index 1 goes to 0. Qt sends
  // activated only for a user's choice, so it is emitted by hand after the index is set.
  if (auto* list = qobject_cast<QComboBox*>(widget)) {
    const int index = (list->currentIndex() + 1) % list->count();
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
    return index;
  }
  // Whatever is neither a check box nor a list is taken to be a scroll bar. It goes to its
  // maximum, or to its minimum when it already stands at the maximum, so the value differs as long
  // as the two ends do.
  auto* bar = qobject_cast<QScrollBar*>(widget);
  const int value = bar->value() == bar->maximum() ? bar->minimum() : bar->maximum();
  bar->setValue(value);
  return value;
}

// Runs from the PreferenceControls table, so a control added there is tested without a change
// here. The first pass checks when memory changes, the second what reached the disk.
TEST_F(GameSetupDialogTest, EachControlWritesItsOwnFieldAtItsMoment) {
  const std::vector<PreferenceControl> controls = PreferenceControls(program_.speechVoices);
  auto dialog = Open(GameSetupContext::MainMenu);
  std::vector<int> chosen;
  for (const PreferenceControl& c : controls) {
    QWidget* widget = Find<QWidget>(*dialog, std::string(c.name).c_str());
    const int before = ReadPreference(program_.setup.record, c.field);
    chosen.push_back(ChangeControl(widget));
    // A field written at once must already hold the choice; the others must still hold the old
    // value. This tells the two apart only because ChangeControl picks a value different from the
    // shown one.
    EXPECT_EQ(ReadPreference(program_.setup.record, c.field), WrittenAtOnce(c) ? chosen.back() : before) << c.name;
  }
  dialog->accept();
  const ProgramSetupRecord disk = OnDisk();
  // By now every control has been changed, so one that wrote a different value into a neighbour's
  // field shows up here even if its own field was right.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const PreferenceControl& c = controls[i];
    // Controls written at neither moment are skipped, since their choice is not expected on disk.
    const bool written = WrittenAtOnce(c) || WrittenAtOk(c, false, false);
    if (written) {
      EXPECT_EQ(ReadPreference(disk, c.field), chosen[i]) << c.name;
    }
  }
}

TEST_F(GameSetupDialogTest, TheControlsShowTheFieldsTheirLabelsName) {
  ProgramSetupRecord& r = program_.setup.record;
  // The record is filled before Open because the dialog takes its first display from it.
  r.ReportStyle = 2;
  r.NarrationDelay = 17;
  // The lists show the stored number plus 5: 20 reads "35 seconds" less ten, that is "25 seconds".
  // 200 is past the end, so the last entry, "35 seconds", is shown, and Ok later saves 30.
  r.OffensePlayClockChoice = 200;
  r.DefensePlayClockChoice = 20;
  r.OffensePlayBoxChoice = 1;
  // Only two voices exist, so 7 fits none of them; the list falls back to the first, "Alto", and
  // Ok saves 0.
  r.SpeechVoice = 7;
  r.GameScreenLayout = "EXPANDED2";
  r.DisplaySpeed = "REGULAR";
  auto dialog = Open(GameSetupContext::MainMenu);
  EXPECT_EQ(Find<QComboBox>(*dialog, "ReportStyleList")->currentText(), "Html");
  EXPECT_EQ(Find<QScrollBar>(*dialog, "HScroll1")->value(), 17);
  EXPECT_EQ(Find<QComboBox>(*dialog, "OffenseList")->currentText(), "35 seconds");
  EXPECT_EQ(Find<QComboBox>(*dialog, "DefenseList")->currentText(), "25 seconds");
  EXPECT_EQ(Find<QComboBox>(*dialog, "DisplayOffensePlayBox")->currentIndex(), 1);
  EXPECT_EQ(Find<QComboBox>(*dialog, "VoiceList")->currentText(), "Alto");
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "ExpandedOption")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "RegularOption")->isChecked());

  // Index 0 is a choice like any other.
  auto* box = Find<QComboBox>(*dialog, "DisplayOffensePlayBox");
  // No activated signal is sent here, and the layout and music controls are likewise set without a
  // click, so their saved values cannot depend on those signals. The speed button is really
  // clicked, as the speed is recorded at that moment.
  box->setCurrentIndex(0);
  Find<QRadioButton>(*dialog, "TraditionOption")->setChecked(true);
  Find<QRadioButton>(*dialog, "InstantOption")->click();
  Find<QCheckBox>(*dialog, "PregameCheck")->setChecked(false);
  dialog->accept();
  const ProgramSetupRecord disk = OnDisk();
  EXPECT_EQ(disk.OffensePlayBoxChoice, 0);
  EXPECT_EQ(disk.OffensePlayClockChoice, 30);
  EXPECT_EQ(disk.SpeechVoice, 0);
  // The stored layout is ten characters long and lacks the last letter of the full word.
  EXPECT_EQ(disk.GameScreenLayout, "TRADITIONA");
  EXPECT_EQ(disk.DisplaySpeed, "INSTANT");
  EXPECT_EQ(disk.PregameMusic, 0);
}

TEST_F(GameSetupDialogTest, CancelSavesNothingAndKeepsWhatWasWrittenAtOnce) {
  // The whole file is compared. ReportStyle and DisplaySpeed differ in memory by the time of
  // Cancel, so a save would change these bytes.
  const std::vector<std::uint8_t> before = SetupBytes();
  auto dialog = Open(GameSetupContext::MainMenu);
  auto* style = Find<QComboBox>(*dialog, "ReportStyleList");
  style->setCurrentIndex(1);
  Q_EMIT style->activated(1);
  Find<QCheckBox>(*dialog, "ChalkboardCheck")->click();
  Find<QRadioButton>(*dialog, "RegularOption")->click();
  Find<QPushButton>(*dialog, "Command1")->click();
  EXPECT_EQ(SetupBytes(), before);
  EXPECT_EQ(program_.setup.record.ReportStyle, 1);
  EXPECT_EQ(program_.setup.record.DisplaySpeed, "REGULAR");
  // Cancelling means something to a launch only; from the main menu the answer stays false.
  EXPECT_FALSE(dialog->GameSetupCancelled()) << "no game to cancel";
}

TEST_F(GameSetupDialogTest, OutsideAGameTheGameControlsAreShownButOff) {
  auto dialog = Open(GameSetupContext::MainMenu);
  EXPECT_EQ(dialog->windowTitle(), "Tolvane Game Preferences");
  EXPECT_FALSE(Find<QGroupBox>(*dialog, "Frame1")->isEnabled());
  // With no game to name the teams, the frame keeps its plain title; in a game it reads like
  // "Harbor City 2017".
  EXPECT_EQ(Find<QGroupBox>(*dialog, "Frame1")->title(), "Visitor");
  EXPECT_FALSE(Find<QGroupBox>(*dialog, "CoachFrame")->isEnabled());
  EXPECT_FALSE(Find<QGroupBox>(*dialog, "WeatherFrame")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>(*dialog, "List1")->isEnabled());
  // The highlight settings open over the preferences.
  Find<QPushButton>(*dialog, "HighlightSettingsCommand")->click();
  // The click has returned while the window is still open, so it must not be run modally: a
  // blocking exec() would hang the test on the line above.
  auto* highlights = dialog->findChild<QDialog*>("FbHighlightSettings");
  ASSERT_NE(highlights, nullptr);
  EXPECT_EQ(highlights->windowTitle(), "Non-Scoring Play Highlight Settings");
  highlights->close();
  // Closing keeps the changes, as Ok does.
  Find<QCheckBox>(*dialog, "ChalkboardCheck")->click();
  // The state is read after the click because the fixture never sets this field, so the expected
  // value is not assumed.
  const int chalkboard = Find<QCheckBox>(*dialog, "ChalkboardCheck")->isChecked() ? 1 : 0;
  // QDialog acts on a close only while it is visible, so the dialog has to be shown first.
  dialog->show();
  dialog->close();
  EXPECT_EQ(OnDisk().ChalkboardOn, chalkboard);
}

TEST_F(GameSetupDialogTest, InAGameTheCoachOptionsDecideTheBothSidesBoxes) {
  auto dialog = Open(GameSetupContext::InGame);
  auto* offenses = Find<QCheckBox>(*dialog, "BothOffenseCheck");
  auto* defenses = Find<QCheckBox>(*dialog, "BothDefenseCheck");
  EXPECT_EQ(Find<QGroupBox>(*dialog, "Frame2")->title(), "Harbor City 2017");
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "VISITORHUMAN")->isChecked());
  // Both sides are human in the fixture, which is what enables the boxes. The check is fatal since
  // clicks on a disabled box would do nothing and confuse the results below.
  ASSERT_TRUE(offenses->isEnabled());
  offenses->click();
  defenses->click();
  EXPECT_FALSE(offenses->isChecked()) << "at most one is ticked";
  EXPECT_TRUE(defenses->isChecked());

  // Giving one side to the computer clears the tick as well as disabling the boxes, so no stale
  // choice is left to be saved.
  Find<QRadioButton>(*dialog, "HOMECOMPUTER")->click();
  EXPECT_FALSE(defenses->isChecked());
  EXPECT_FALSE(offenses->isEnabled());
  Find<QRadioButton>(*dialog, "VISITORCOMPUTER")->click();
  Find<QRadioButton>(*dialog, "VISITORHUMAN")->click();
  EXPECT_FALSE(offenses->isEnabled()) << "the home side is still the computer's";
  Find<QRadioButton>(*dialog, "HOMEHUMAN")->click();
  EXPECT_TRUE(offenses->isEnabled());
  // Ticked last, after the boxes were cleared, so Ok must store offenses on and defenses off.
  offenses->click();

  auto* zoom = Find<QComboBox>(*dialog, "ZOOMCombo");
  EXPECT_EQ(zoom->count(), 14);
  zoom->setCurrentIndex(7);
  EXPECT_FALSE(Find<QComboBox>(*dialog, "List1")->isEnabled()) << "the park is fixed once the game has begun";
  dialog->accept();
  EXPECT_EQ(game_.situation.CoachControl[1], 'H');
  EXPECT_TRUE(game_.modes.ComputerBothOffenses);
  EXPECT_FALSE(game_.modes.ComputerBothDefenses);
  EXPECT_EQ(dialog->ZoomIndex(), 7);
  EXPECT_FALSE(dialog->ComputerCoach(2));
}

TEST_F(GameSetupDialogTest, ALaunchedGameOffersAHumanCoachAndTheRegularSpeed) {
  // Replaces the fixture's INSTANT, so the checked speed button has to come from the record.
  program_.setup.record.DisplaySpeed = "REGULAR";
  // One side of each kind shows that each pair of buttons follows its own slot.
  game_.situation.CoachControl[1] = 'C';
  game_.situation.CoachControl[2] = 'H';
  auto dialog = Open(GameSetupContext::Launch);
  for (const char* name : {"VISITORHUMAN", "HOMEHUMAN", "RegularOption"})
    EXPECT_TRUE(Find<QRadioButton>(*dialog, name)->isEnabled()) << name;
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "VISITORCOMPUTER")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "HOMEHUMAN")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*dialog, "RegularOption")->isChecked());
  dialog->accept();
  EXPECT_TRUE(dialog->ComputerCoach(1));
  EXPECT_FALSE(dialog->ComputerCoach(2));
  EXPECT_EQ(program_.setup.record.DisplaySpeed, "REGULAR");
  EXPECT_FALSE(dialog->GameSetupCancelled());
}

TEST_F(GameSetupDialogTest, EachTeamShowsItsLogoOrItsHelmetAndTheLineNamesTheFavourite) {
  // The visitor's logo is fit to show; the home team has none, so its helmet
  // in its own colour stands in.
  QPixmap logo(64, 48);
  logo.fill(Qt::red);
  // Fatal, because without the file the visitor would have no logo to show and the colour check
  // would mislead.
  ASSERT_TRUE(logo.save(QString::fromStdString((program_.folders.logos / "Riverton.bmp").string()), "BMP"));
  game_.Side(1).misc.logoFileName = "Riverton.bmp";
  game_.Side(2).misc.logoFileName = "None.jpg";
  game_.Side(2).misc.secondaryColor = kRgbBlue;
  // LineFavorite is a side number, so 2 names the home city and the label reads "Harbor City by
  // 3".
  game_.prepared.line = {.LineFavorite = 2, .LinePoints = 3};
  auto dialog = Open(GameSetupContext::Launch);
  // Samples half way across and a third of the way down, a point that must fall on the coloured
  // part of the helmet. isHidden() is used because isVisible() is false for children of a dialog
  // that was never shown.
  const auto shown = [&](int side) {
    auto* image = Find<QLabel>(*dialog, side == 1 ? "TeamImage1" : "TeamImage2");
    EXPECT_FALSE(image->isHidden()) << side;
    const QImage picture = image->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 3);
  };
  EXPECT_EQ(shown(1), QColor(Qt::red));
  EXPECT_EQ(shown(2), QColor(Qt::blue));
  EXPECT_EQ(Find<QLabel>(*dialog, "SPREADLABEL")->text(), "Line: Harbor City by 3");

  game_.prepared.line = {};
  // The label is filled when the dialog is built, so a new one is opened for the changed line. The
  // temporary lives to the end of the statement, long enough for the text to be read.
  EXPECT_EQ(Find<QLabel>(*Open(GameSetupContext::Launch), "SPREADLABEL")->text(), "Line: Even");
  EXPECT_TRUE(Find<QLabel>(*Open(GameSetupContext::MainMenu), "TeamImage1")->isHidden());
}

TEST_F(GameSetupDialogTest, TheHomeParkIsDrawnAndTheUsersChoicesStand) {
  auto dialog = Open(GameSetupContext::Launch);
  auto* parks = Find<QComboBox>(*dialog, "List1");
  ASSERT_EQ(parks->count(), 3);
  EXPECT_EQ(parks->currentText(), "Harbor Field");
  EXPECT_EQ(Find<QLabel>(*dialog, "Label1")->text(), " Harbor Field ");
  EXPECT_EQ(Find<QComboBox>(*dialog, "MonthList")->currentText(), "September");
  EXPECT_EQ(Find<QCheckBox>(*dialog, "HomeFieldLabel")->text(), "Home Field Advantage: ON(3)");
  // A copy, so the user's later choices cannot alter the values compared against.
  const DrawnWeather drawn = dialog->Weather()->Weather();
  // The lists show the draw without replacing it.
  EXPECT_EQ(Find<QLineEdit>(*dialog, "TempText")->text().toInt(), drawn.Temperature);
  EXPECT_EQ(Find<QComboBox>(*dialog, "WindList")->currentText().toStdString(), drawn.WindText);

  auto* temperature = Find<QLineEdit>(*dialog, "TempText");
  // setText() does not send editingFinished, so it is emitted by hand. 120 is refused and the
  // field returns to the drawn temperature.
  temperature->setText("120");
  Q_EMIT temperature->editingFinished();
  EXPECT_EQ(temperature->text().toInt(), drawn.Temperature);
  auto* wind = Find<QComboBox>(*dialog, "WindList");
  // The list index, the stored speed and the text are three different things: index 8 ends up as
  // WindSpeed 10 with the text "40+".
  wind->setCurrentIndex(8);
  Q_EMIT wind->activated(8);
  auto* fall = Find<QComboBox>(*dialog, "PrecipList");
  // Index 6 is "Heavy Snow"; choosing it brings the temperature to 35, which is also what the game
  // receives.
  fall->setCurrentIndex(6);
  Q_EMIT fall->activated(6);
  EXPECT_EQ(temperature->text(), "35");

  auto* home = Find<QCheckBox>(*dialog, "HomeFieldLabel");
  // This box changes the league's rule at the click, before Ok.
  home->click();
  EXPECT_EQ(league_.rules.HomeFieldOn, 0);
  EXPECT_EQ(home->text(), "Home Field Advantage: OFF");

  dialog->accept();
  EXPECT_EQ(game_.weather.StadiumIndex, 2);
  EXPECT_EQ(game_.weather.WindSpeed, 10);
  EXPECT_EQ(game_.tables.WindText, "40+");
  EXPECT_EQ(game_.tables.PrecipitationText, "Heavy Snow");
  EXPECT_EQ(game_.weather.Temperature, 35);
  EXPECT_TRUE(dialog->Weather()->SetupConfirmed);
}

TEST_F(GameSetupDialogTest, ADomeShutsTheWeatherFrameAndCancelStopsTheLaunch) {
  auto dialog = Open(GameSetupContext::Launch);
  auto* parks = Find<QComboBox>(*dialog, "List1");
  // List index 2 is park 3, the dome.
  parks->setCurrentIndex(2);
  Q_EMIT parks->activated(2);
  EXPECT_FALSE(Find<QGroupBox>(*dialog, "WeatherFrame")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*dialog, "TempText")->text(), "72");
  const std::vector<std::uint8_t> before = SetupBytes();
  dialog->show();
  // In a launch, closing the window counts as cancelling, whereas from the main menu it saves as
  // Ok does.
  dialog->close();
  EXPECT_TRUE(dialog->GameSetupCancelled());
  EXPECT_EQ(SetupBytes(), before);
  EXPECT_EQ(game_.weather.StadiumIndex, 0) << "nothing reaches the game";
}

TEST_F(GameSetupDialogTest, TheLaunchOpensTheWindowWithoutWaitingAndHearsItsAnswer) {
  // The optional tells "not answered yet" from an answer of false.
  std::optional<bool> cancelled;
  QWidget parent;
  OpenGameSetup(program_, league_, prompt_, game_, draws_, &parent,
                [&](GameSetupDialog& dialog) { cancelled = dialog.GameSetupCancelled(); });
  auto* dialog = parent.findChild<GameSetupDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(cancelled.has_value());
  // The callback has to run within reject() itself, since the answer is checked next with no event
  // loop in between.
  dialog->reject();
  EXPECT_EQ(cancelled, true);
}

TEST_F(GameSetupDialogTest, Screenshot) {
  const char* folder = std::getenv("FB_SCREENSHOT_DIR");
  // Makes a picture for people to look at, so it is skipped unless a folder is given. The folder
  // must already exist, as saving a pixmap creates none.
  if (folder == nullptr) GTEST_SKIP() << "FB_SCREENSHOT_DIR is not set";
  // Neither team has a logo: each shows its helmet in its colours.
  game_.Side(1).misc.secondaryColor = kRgbRed;
  game_.Side(1).misc.primaryColor = kRgbWhite;
  game_.Side(2).misc.secondaryColor = kRgbBlue;
  game_.Side(2).misc.primaryColor = kRgbYellow;
  for (int side : {1, 2}) game_.Side(side).misc.logoFileName = "None.jpg";
  game_.prepared.line = {.LineFavorite = 2, .LinePoints = 4};
  auto dialog = Open(GameSetupContext::Launch);
  dialog->resize(760, 720);
  dialog->show();
  // The grab waits until the window is on screen and pending events are handled, so that the
  // layout has settled.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  QApplication::processEvents();
  dialog->grab().save(QString::fromStdString((fs::path(folder) / "game-setup.png").string()));
}

}  // namespace
}  // namespace fb

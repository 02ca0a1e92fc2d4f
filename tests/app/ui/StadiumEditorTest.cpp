/*
 * Drives a live park editor window through its named widgets and compares the controls, the park
 * table in memory and the bytes of the park file. The fixture writes raw records, loads them into
 * the table and lets the editor work on that table, so an edit can reach the table while the file
 * waits for a save. Parks are numbered in file order (Neutral 1, Bravo 2, Alpha 3), but the list
 * starts with the neutral park and then runs by name, so row 1 is park 3 and row 2 is park 2.
 * WriteParks must come before Open, since the rows follow the table as it stands when the window
 * shows.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>

#include "app/ui/StadiumEditor.h"
#include "platform/RecordFile.h"
#include "support/ByteImage.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// One park as plain values, laid out by FileBytes. Kinds run from 1, one above the surface row:
// kind 3 is row 2, Grass. The temperatures run from August to January, so index 1 is September and
// index 4 December.
struct ParkBytes {
  std::string name;
  std::string city;
  int kind, precipitation, wind, advantage;
  std::array<int, 6> temperatures;
  std::string reserved;  // empty: the five bytes stay zero
};

// Builds the expected file independently of the program's own record code: 65 bytes a park, with
// the name at 0, the city at 25, four single figures from 50, six temperatures from 54 and the
// reserved bytes from 60.
std::vector<std::uint8_t> FileBytes(std::initializer_list<ParkBytes> parks) {
  std::vector<std::uint8_t> bytes;
  for (const auto& park : parks) {
    test::ByteImage image(65);
    image.Text(0, 25, park.name).Text(25, 25, park.city);
    image.Byte(50, park.kind).Byte(51, park.precipitation).Byte(52, park.wind).Byte(53, park.advantage);
    for (std::size_t month = 0; month < 6; ++month) image.Byte(54 + month, park.temperatures[month]);
    if (!park.reserved.empty()) image.Text(60, 5, park.reserved);
    bytes.insert(bytes.end(), image.Bytes().begin(), image.Bytes().end());
  }
  return bytes;
}

const ParkBytes kNeutral{"Neutral Park", "Anycity", 3, 3, 3, 3, {82, 67, 55, 45, 30, 25}, ""};
// The reserved text is there to be kept: a save that rebuilt the record from the controls alone
// would lose it and fail the byte comparison.
const ParkBytes kBravo{"Bravo Field", "Bravo, OH", 2, 4, 5, 2, {90, 80, 70, 60, 50, 40}, "R2xyz"};
const ParkBytes kAlpha{"Alpha Dome", "Alpha, TX", 1, 0, 0, 4, {70, 70, 70, 70, 70, 70}, "R3abc"};

class StadiumEditorTest : public ::testing::Test {
 protected:
  StadiumEditorTest() { WriteParks(FileBytes({kNeutral, kBravo, kAlpha})); }

  void WriteParks(const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadParks reads the file. Truncating matters when a test replaces the three standard parks
    // with a shorter set.
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    LoadParks(folder_.Path(), parks_);
  }

  fs::path File() const { return folder_ / "FBPARKS"; }
  std::vector<std::uint8_t> OnDisk() const { return ReadWholeFile(File(), test::kAnyTestFileLength).value(); }

  // Looks a widget up by its object name, so renaming a control in the editor breaks these tests.
  // The check is a non-fatal one because a fatal assertion cannot be used in a function that
  // returns a value.
  template <class W>
  W* Find(const char* name) {
    W* widget = editor_.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  QString Text(const char* label) { return Find<QLabel>(label)->text(); }

  QStringList Rows() {
    QStringList rows;
    auto* list = Find<QListWidget>("PARKLIST");
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }

  // Shown and active, so that clicks move the focus as they do for a user.
  void Open() {
    // Activation happens asynchronously, and the editor stores some values when a control loses
    // the focus, so a test must not go on before the window is really active.
    editor_.show();
    editor_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor_));
  }

  void ClickRow(const char* list, int row) {
    auto* widget = Find<QListWidget>(list);
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click has to go there and not to the list widget itself.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
  }

  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

  QApplication& app_ = test::QtApp();  // before any widget member
  test::TempFolder folder_;
  ScriptedPrompt prompt_;
  ParkTable parks_;
  // Declared last because it is built from the table, the folder and the prompt, and destroyed
  // first for the same reason. It is built before the constructor body loads any park.
  StadiumEditor editor_{parks_, folder_.Path(), prompt_};
};

TEST_F(StadiumEditorTest, OpensOnTheNeutralParkWithTheListInNameOrder) {
  Open();
  EXPECT_EQ(editor_.windowTitle(), "Park Form");
  // Three parks give four rows: the neutral park leads the list and appears again in its
  // alphabetical place.
  EXPECT_EQ(Rows(), (QStringList{"Neutral Park Anycity", "Alpha Dome Alpha, TX", "Bravo Field Bravo, OH",
                                 "Neutral Park Anycity"}));
  EXPECT_EQ(Find<QListWidget>("PARKLIST")->currentRow(), 0);
  EXPECT_EQ(Find<QLineEdit>("STADIUMTEXT")->text(), "Neutral Park");
  EXPECT_EQ(Find<QLineEdit>("CITYTEXT")->text(), "Anycity");
  auto* surface = Find<QListWidget>("SurfaceList");
  ASSERT_EQ(surface->count(), 3);
  EXPECT_EQ(surface->item(0)->text() + surface->item(1)->text() + surface->item(2)->text(), "DomeTurfGrass");
  EXPECT_EQ(surface->currentRow(), 2);
  EXPECT_EQ(QStringList({Text("WindLabel"), Text("PrecipLabel"), Text("AdvantageLabel"), Text("AugLabel"),
                         Text("SepLabel"), Text("OctLabel"), Text("NovLabel"), Text("DecLabel"), Text("JanLabel")}),
            (QStringList{"Wind: 3", "Precip: 3", "Advantage: 3", "Aug: 82", "Sep: 67", "Oct: 55", "Nov: 45", "Dec: 30",
                         "Jan: 25"}));
  EXPECT_EQ(Find<QScrollBar>("AUGSCROLL")->maximum(), 120);
  EXPECT_EQ(Find<QScrollBar>("WINDSCROLL")->maximum(), 5);
  EXPECT_EQ(Find<QPushButton>("Command1")->text(), "&Save  Changes");
  EXPECT_EQ(Find<QPushButton>("Command2")->text(), "&Cancel");
  EXPECT_EQ(Find<QPushButton>("Command3")->text(), "&Add New Stadium");
  EXPECT_NE(editor_.findChild<QGroupBox*>(), nullptr);
}

TEST_F(StadiumEditorTest, ATypedNameGoesToThePreviousParkWhenAnotherIsPicked) {
  Open();
  ClickRow("PARKLIST", 2);
  EXPECT_EQ(Find<QLineEdit>("STADIUMTEXT")->text(), "Bravo Field");
  EXPECT_EQ(Text("WindLabel"), "Wind: 5");

  auto* name = Find<QLineEdit>("STADIUMTEXT");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "  Renamed Field  ");
  // The click both takes the focus from the name box and changes the selection. The typed text
  // must go to park 2, trimmed, before the boxes are filled from park 3; in the other order Alpha
  // would be renamed.
  ClickRow("PARKLIST", 1);
  EXPECT_EQ(parks_.Park(2).StadiumName, "Renamed Field");
  EXPECT_EQ(name->text(), "Alpha Dome");
  EXPECT_EQ(parks_.Park(3).StadiumName, "Alpha Dome");
  EXPECT_EQ(OnDisk(), FileBytes({kNeutral, kBravo, kAlpha})) << "nothing is written before Save";
}

TEST_F(StadiumEditorTest, WindFollowsAtOnceButIsStoredOnLeavingWhileTemperaturesStoreEveryChange) {
  Open();
  ClickRow("PARKLIST", 2);
  auto* wind = Find<QScrollBar>("WINDSCROLL");
  wind->setFocus();
  wind->setValue(1);
  EXPECT_EQ(Text("WindLabel"), "Wind: 1");
  // Moving the bar changes only the label; the table keeps 5 until the focus goes to another
  // control. The temperature bars below need no such step.
  EXPECT_EQ(parks_.Park(2).WindLevel, 5);
  Find<QScrollBar>("SEPSCROLL")->setFocus();
  EXPECT_EQ(parks_.Park(2).WindLevel, 1);

  Find<QScrollBar>("SEPSCROLL")->setValue(99);
  EXPECT_EQ(Text("SepLabel"), "Sep: 99");
  EXPECT_EQ(parks_.Park(2).MonthTemperatures[1], 99);

  ClickRow("SurfaceList", 0);
  EXPECT_EQ(parks_.Park(2).StadiumKind, kStadiumDome);
}

TEST_F(StadiumEditorTest, CancelDropsEveryChangeAndLeavesTheFile) {
  Open();
  ClickRow("PARKLIST", 1);
  Find<QScrollBar>("DECSCROLL")->setValue(12);
  EXPECT_EQ(parks_.Park(3).MonthTemperatures[4], 12);
  Click("Command3");
  EXPECT_EQ(parks_.ParkCount, 4);

  Click("Command2");
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_EQ(editor_.result(), QDialog::Rejected);
  EXPECT_EQ(OnDisk(), FileBytes({kNeutral, kBravo, kAlpha}));
  // Cancelling brings the table back to what the file holds: the added fourth park is gone and
  // December of park 3 is 70 again, not 12.
  EXPECT_EQ(parks_.ParkCount, 3);
  EXPECT_EQ(parks_.Park(3).MonthTemperatures[4], 70);

  Open();
  Find<QLineEdit>("CITYTEXT")->setFocus();
  Find<QLineEdit>("CITYTEXT")->setText("Typed before Esc");
  // Esc rejects the dialog while the city box still has the focus. Hiding the window then takes
  // that focus away, which must not count as leaving the box and storing its text.
  QTest::keyClick(&editor_, Qt::Key_Escape);
  EXPECT_FALSE(editor_.isVisible());
  EXPECT_EQ(parks_.Park(1).StadiumCity, "Anycity") << "the box losing the focus as the window closes stores nothing";
}

TEST_F(StadiumEditorTest, AddedParkTakesTheDefaultsAndIsSavedByteExact) {
  Open();
  Click("Command3");
  EXPECT_EQ(parks_.ParkCount, 4);
  EXPECT_EQ(Rows(), (QStringList{"Neutral Park Anycity", "Alpha Dome Alpha, TX", "Bravo Field Bravo, OH",
                                 "Neutral Park Anycity", "Noname Anycity"}));
  // The added park is sorted in by name, and Noname comes after Neutral Park, so its row is 4
  // although its park number is also 4 only by file order.
  EXPECT_EQ(Find<QListWidget>("PARKLIST")->currentRow(), 4) << "the new park stays selected in its place";
  EXPECT_EQ(Find<QLineEdit>("STADIUMTEXT")->text(), "Noname");
  EXPECT_EQ(Text("AugLabel"), "Aug: 82");

  // The values are set without moving the focus from box to box, so the save itself has to collect
  // what the controls show.
  Find<QLineEdit>("STADIUMTEXT")->setText("Charlie Park");
  Find<QLineEdit>("CITYTEXT")->setText("Charlie, MN");
  Find<QScrollBar>("ADVANTAGESCROLL")->setValue(0);
  Find<QScrollBar>("JANSCROLL")->setValue(5);
  Click("Command1");

  EXPECT_FALSE(editor_.isVisible());
  EXPECT_EQ(editor_.result(), QDialog::Accepted);
  // The new record goes to the end of the file whatever its name. What was not edited comes from
  // the neutral park, and the reserved bytes are zero.
  const ParkBytes charlie{"Charlie Park", "Charlie, MN", 3, 3, 3, 0, {82, 67, 55, 45, 30, 5}, ""};
  EXPECT_EQ(OnDisk(), FileBytes({kNeutral, kBravo, kAlpha, charlie}));
  EXPECT_EQ(parks_.ParkCount, 4);
  EXPECT_EQ(parks_.Park(4).StadiumName, "Charlie Park");
  EXPECT_TRUE(prompt_.History().empty());
}

// The neutral park can be edited on screen, but after a save both the file and the table hold its
// old name and its August figure of 82, while the edit to Bravo made in the same session is kept.
TEST_F(StadiumEditorTest, ChangesToTheNeutralParkDoNotLast) {
  Open();
  Find<QLineEdit>("STADIUMTEXT")->setText("My Park");
  Find<QScrollBar>("AUGSCROLL")->setValue(100);
  ClickRow("PARKLIST", 2);
  Find<QLineEdit>("CITYTEXT")->setText("Bravo, OH, USA");
  Click("Command1");

  ParkBytes bravo = kBravo;
  bravo.city = "Bravo, OH, USA";
  EXPECT_EQ(OnDisk(), FileBytes({kNeutral, bravo, kAlpha}));
  EXPECT_EQ(parks_.Park(1).StadiumName, "Neutral Park");
  EXPECT_EQ(parks_.Park(1).MonthTemperatures[0], 82);
}

TEST_F(StadiumEditorTest, AFullTableRefusesANewStadiumWithItsMessage) {
  std::vector<std::uint8_t> bytes = FileBytes({kNeutral});
  const auto other = FileBytes({{"Park", "Town", 3, 1, 1, 1, {1, 2, 3, 4, 5, 6}, ""}});
  // Starts at 2 because the neutral park is already number 1, so the file ends with exactly
  // kMaxParks records. The list then has one row more, for the neutral park's second entry.
  for (int park = 2; park <= kMaxParks; ++park) bytes.insert(bytes.end(), other.begin(), other.end());
  WriteParks(bytes);
  Open();
  ASSERT_EQ(Rows().size(), kMaxParks + 1);

  Click("Command3");
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].text, "The park table is full: it already holds 3000 parks, the most it can keep.");
  EXPECT_EQ(prompt_.History()[0].title, "Park Form");
  EXPECT_EQ(parks_.ParkCount, kMaxParks);
  EXPECT_EQ(Rows().size(), kMaxParks + 1);
  EXPECT_TRUE(editor_.isVisible());
}

// Filling a bar clamps the figure to its range, 200 to 120 and wind 7 to 5. Temperatures are
// stored on every change, so filling the controls must not count as a change, or looking at a park
// would alter it.
TEST_F(StadiumEditorTest, FiguresBeyondTheControlsAreShownWithoutBeingStored) {
  WriteParks(FileBytes({kNeutral, {"Odd Park", "Nowhere", 0, 9, 7, 6, {200, 121, 0, 0, 0, 255}, ""}}));
  Open();
  ClickRow("PARKLIST", 2);
  EXPECT_EQ(Find<QLineEdit>("STADIUMTEXT")->text(), "Odd Park");
  // Kind 0 lies below the first surface, so no row is selected, which Qt reports as -1.
  EXPECT_EQ(Find<QListWidget>("SurfaceList")->currentRow(), -1);
  EXPECT_EQ(Text("WindLabel"), "Wind: 5");
  EXPECT_EQ(Text("AugLabel"), "Aug: 120");
  const StadiumRecord& odd = parks_.Park(2);
  EXPECT_EQ(odd.StadiumKind, 0);
  EXPECT_EQ(odd.WindLevel, 7);
  EXPECT_EQ(odd.MonthTemperatures, (std::array<std::uint8_t, 6>{200, 121, 0, 0, 0, 255}));

  Find<QListWidget>("SurfaceList")->setFocus();
  Find<QScrollBar>("WINDSCROLL")->setFocus();
  EXPECT_EQ(odd.StadiumKind, 0) << "a list with no row stores no kind";
}

TEST_F(StadiumEditorTest, AFailedSaveKeepsTheWindowAndTheEdits) {
  Open();
  ClickRow("PARKLIST", 1);
  Find<QLineEdit>("STADIUMTEXT")->setText("Alpha Arena");
  fs::remove(File());
  fs::create_directory(File());  // a folder where the file belongs cannot be replaced
  Click("Command1");
  // The failure is reported once, the window stays open and the new name stays in the table, so
  // the user can try the save again without retyping.
  ASSERT_EQ(prompt_.History().size(), 1u);
  EXPECT_EQ(prompt_.History()[0].title, "Stadiums");
  EXPECT_TRUE(editor_.isVisible());
  EXPECT_EQ(parks_.ParkCount, 3);
  EXPECT_EQ(parks_.Park(3).StadiumName, "Alpha Arena");
}

}  // namespace
}  // namespace fb

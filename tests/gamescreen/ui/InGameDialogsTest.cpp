/*
 * Drives the dialogs a game brings up (referee, challenge, coin toss, second half, play diagrams,
 * quick sub, highlight settings) as live widgets and checks what they show, answer and store.
 * Apart from the diagrams, the tests build on Fixture, whose program state and game the dialogs
 * work on, so settings and lineups must be in place before a dialog is constructed. Dialogs are
 * shown with open(), which returns at once; the test then presses keys or clicks buttons found by
 * object name and reads back the answer. Confirmation boxes appear as children of their dialog and
 * are polled for with QTest::qWaitFor, which keeps the event loop running.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "engine/Game.h"
#include "gamescreen/PanelFixture.h"
#include "gamescreen/ui/ChallengeDialog.h"
#include "gamescreen/ui/CoinTossDialog.h"
#include "gamescreen/ui/HighlightSettingsDialog.h"
#include "gamescreen/ui/PlayDiagramsDialog.h"
#include "gamescreen/ui/QuickSubDialog.h"
#include "gamescreen/ui/RefereeDialog.h"
#include "platform/Prompt.h"
#include "platform/SingleRecordFile.h"
#include "store/ProgramSetup.h"
#include "store/ProgramState.h"
#include "support/TempFolder.h"
#include "support/QtApp.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Returns before touching the widget unless FB_SCREENSHOT_DIR is set, so an ordinary run neither
// waits nor writes a picture. With a folder given, the window must be exposed and pending events
// handled before grab(), or the picture could miss late layout and painting.
void Shoot(QWidget& widget, const char* file) {
  const char* folder = std::getenv("FB_SCREENSHOT_DIR");
  if (folder == nullptr) return;
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
  QApplication::processEvents();
  widget.grab().save(QString::fromStdString((fs::path(folder) / file).string()));
}

// Made for polling: false means that no box is up yet, true that one was answered. Hidden boxes
// are passed over because a box answered earlier may still be a child of the dialog. A wrong text
// is reported, but Yes is still clicked, so the wait ends instead of running into its timeout.
bool AnswerYes(QWidget& over, const QString& expected) {
  for (QMessageBox* box : over.findChildren<QMessageBox*>()) {
    if (!box->isVisible()) continue;
    EXPECT_EQ(box->text(), expected);
    box->button(QMessageBox::Yes)->click();
    return true;
  }
  return false;
}

// The fixture with names and fresh meters, and a holding foul on the
// visitor's right tackle that the home coach decides.
struct Fixture {
  Fixture() {
    test::QtApp();
    Game& g = f.G();
    // Sides and player slots both count from 1. With every meter at 100, a tired player exists
    // only where a test lowers a meter itself.
    for (int s = 1; s <= 2; ++s) {
      PlaySide& side = g.Side(s);
      for (int p = 1; p <= kMaxPlayerSlot; ++p) {
        side.fatigueMeter[p] = 100;
        const std::string& full = side.players[p].player.fullName;
        // Names are stored as "Last,First". Without a comma find() gives npos and substr keeps the
        // whole text as the last name.
        side.lastNames[p] = full.substr(0, full.find(','));
        // The npos case needs its own branch: npos + 1 wraps to 0, and substr(0) would repeat the
        // full name as the first name.
        side.firstNames[p] = full.find(',') == std::string::npos ? "" : full.substr(full.find(',') + 1);
      }
    }
    PenaltyState& p = g.penalty;
    p.PenaltyCallText = "Holding-Offense";
    p.FoulCategory = "OFF";
    p.PenaltyName = "Pike-Holding-Offense";
    // The game's record holds the loss as -10, while the question below carries the plain
    // distance, 10; the referee's label is expected to read " 10 yards ".
    p.PenaltyYards = -10;
    p.PenalizedSide = 1;
    p.PenalizedPlayer = test::FixtureSlot("Pike");
    p.PenaltyDecisionSide = 2;
    question.side = 2;
    question.situation = "Down: 2  To Go: 6  Ball On: 40  Play Gain: 9";
    question.penaltyName = p.PenaltyName;
    question.penaltyYards = 10;
  }
  // Returns a reference into the fixture, so a setting changed through it is what a dialog built
  // afterwards works with.
  ProgramState& Program() { return *f.environment.program; }

  test::PanelFixture f;
  PenaltyQuestion question;
};

TEST(InGameDialogsTest, TheRefereeTakesAAndDAndAnAutomaticFoulOffersOneOk) {
  // One key comes in lower case and one in upper case, so the dialog has to take either. Each
  // needs a fixture and dialog of its own, because the answer closes the window.
  for (const char key : {'a', 'D'}) {
    Fixture x;
    RefereeDialog dialog(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Decide, nullptr, nullptr, nullptr);
    dialog.open();
    EXPECT_EQ(dialog.windowTitle(), "Penalty!");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3")->text(), "Pike-Holding-Offense");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label4")->text(), " 10 yards ");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "Down: 2  To Go: 6  Ball On: 40  Play Gain: 9");
    if (key == 'a') Shoot(dialog, "penalty-dialog.png");
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "the close box never answers the referee";
    QTest::keyClick(&dialog, key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Answer().accept, key == 'a');
  }
  Fixture x;
  // Set before the dialog is built. DECLINE must then be hidden, while ACCEPT keeps its object
  // name, reads "Ok" and still answers with an acceptance.
  x.question.autoAccepted = true;
  RefereeDialog dialog(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Decide, nullptr, nullptr, nullptr);
  dialog.open();
  auto* accept = dialog.findChild<QPushButton*>("ACCEPT");
  EXPECT_EQ(accept->text(), "Ok");
  EXPECT_FALSE(dialog.findChild<QPushButton*>("DECLINE")->isVisible());
  EXPECT_EQ(dialog.findChild<QLabel*>("SpecialLabel")->text(), "This penalty will be automatically accepted.");
  accept->click();
  EXPECT_TRUE(dialog.Answer().accept);
}

TEST(InGameDialogsTest, TheRefereesWindowOpensWhereItWasLeftAndKeepsThatPlaceOnDisk) {
  Fixture x;
  test::TempFolder folder;
  ProgramSetup& setup = x.Program().setup;
  setup.ProgramFolder = folder.Path();
  int saves = 0;
  // Writes the real setup file into the temporary folder and counts the calls, so the test can
  // tell whether a save took place as well as what was saved.
  const auto saver = [&] {
    ++saves;
    ScriptedPrompt prompt;
    EXPECT_TRUE(SaveProgramSetup(setup, prompt));
  };
  QWidget screen;
  screen.resize(1000, 700);
  // 15 twips a pixel; beyond 0.8 of the game screen's width (12000 twips)
  // or below 0, the window starts at the corner.
  struct Case {
    int left, top;
    QPoint at;
  };
  // 1500 / 15 = 100 and 900 / 15 = 60. 12000 lies exactly on the limit and is kept; 12015 is one
  // pixel past it, and one bad coordinate sends both to 0. The top is measured against the width
  // too: 800 is accepted although the screen is only 700 high.
  for (const Case& c : {Case{1500, 900, {100, 60}}, Case{-15, 900, {0, 0}}, Case{1500, 12015, {0, 0}},
                        Case{12000, 12000, {800, 800}}}) {
    setup.record.PenaltyWindowLeft = c.left;
    setup.record.PenaltyWindowTop = c.top;
    RefereeDialog dialog(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Decide, nullptr, nullptr, &screen);
    EXPECT_EQ(dialog.pos(), c.at) << c.left << "," << c.top;
  }
  RefereeDialog dialog(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Decide, nullptr, nullptr, &screen);
  dialog.SetSetupSaver(saver);
  dialog.open();
  // The way back to twips: 200 * 15 = 3000 and 120 * 15 = 1800. The loop above left 12000 in both
  // fields, so the expected values can only come from this move.
  dialog.move(200, 120);
  QTest::keyClick(&dialog, 'A');
  ASSERT_EQ(saves, 1);
  // Read from disk rather than from setup.record, which shows that the new place reached the file.
  const auto loaded = ReadFirstRecord<ProgramSetupRecord>(folder.Path() / kProgramSetupFileName);
  EXPECT_EQ(loaded.PenaltyWindowLeft, 3000);
  EXPECT_EQ(loaded.PenaltyWindowTop, 1800);

  // Two computer coaches accepting leave the file alone; a decline saves.
  x.f.G().situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  // CoachControl is indexed by side, so elements 1 and 2 put both coaches on 'C'. Every turn opens
  // a new dialog, because an answered one is finished.
  for (const bool accept : {true, false}) {
    RefereeDialog watched(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Decide, nullptr, nullptr, &screen);
    watched.SetSetupSaver(saver);
    watched.open();
    accept ? watched.AcceptFoul() : watched.DeclineFoul();
  }
  // One save from the key press above and one from the decline; the acceptance added none.
  EXPECT_EQ(saves, 2);
}

TEST(InGameDialogsTest, AFoulTheComputerDecidesIsShownAndClosesByItself) {
  Fixture x;
  x.f.G().situation.CoachControl = {' ', 'C', 'C', ' ', ' '};
  // The pause and speed are set before the dialog exists, so the notice runs with a short, known
  // display time.
  x.Program().setup.record.PenaltyDisplayPause = 1;
  x.Program().setup.record.DisplaySpeed = "REGULAR";
  RefereeDialog dialog(x.Program(), x.f.G(), x.question, RefereeDialog::Mode::Notice, nullptr, nullptr, nullptr);
  dialog.open();
  EXPECT_TRUE(dialog.isVisible());
  // No key or button is used here. The wait runs the event loop, without which a timed close could
  // not happen; 5000 ms is only the upper limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
}

// Takes one scene through the three modes of the dialog: a notice without usable buttons, a ruling
// that closes by itself and a question the coach answers.
TEST(InGameDialogsTest, ABoothReviewDisablesBothButtonsAndALostChallengeSaysSo) {
  Fixture x;
  ChallengeScene scene;
  scene.kind = "CATCH-TRAPPED";
  scene.team = "Homers";
  scene.carrier = "Hale";
  scene.boothReview = true;
  scene.challengesLeft = 2;
  // The number after the scene is the chance in percent; 99 comes back as "99%" in
  // ChallengePctLabel.
  ChallengeDialog booth(x.Program(), scene, 99, ChallengeDialog::Mode::Notice, nullptr, nullptr);
  booth.open();
  EXPECT_EQ(booth.windowTitle(), "Homers has 2 challenges remaining.");
  EXPECT_FALSE(booth.findChild<QPushButton*>("ChallengeCommand")->isEnabled());
  EXPECT_FALSE(booth.findChild<QPushButton*>("CancelCommand")->isEnabled());
  EXPECT_EQ(booth.Shown(), "The replay booth is reviewing the last play, please wait..");
  EXPECT_EQ(booth.findChild<QLabel*>("ChallengePctLabel")->text(), "99%");

  scene.boothReview = false;
  ChallengeDialog ruling(x.Program(), scene, 99, ChallengeDialog::Mode::Ruling, nullptr, nullptr);
  ruling.open();
  // False is the lost challenge: the call stands and the team pays with a timeout. Only the
  // beginning and end of the message are checked, so the wording between them is free.
  ruling.TellRuling(false);
  EXPECT_TRUE(ruling.Shown().startsWith("The ruling on the field stands. "));
  EXPECT_TRUE(ruling.Shown().endsWith("Homers will be charged a timeout."));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ruling.isVisible(); }, 6000)) << "the ruling is held, then closes";

  ChallengeDialog ask(x.Program(), scene, 60, ChallengeDialog::Mode::Ask, nullptr, nullptr);
  ask.open();
  QTest::mouseClick(ask.findChild<QPushButton*>("ChallengeCommand"), Qt::LeftButton);
  EXPECT_TRUE(ask.Challenged());
  EXPECT_FALSE(ask.isVisible());
}

TEST(InGameDialogsTest, AComputerWinnerThatReceivesOffersOnlyContinue) {
  Fixture x;
  CoinTossQuestion q;
  q.winner = 1;
  q.loser = 2;
  q.choosingSide = 1;
  q.deferAllowed = true;
  TossSides sides;
  // Names are indexed by side, 1 for the visitors and 2 for the home team, so element 0 is a
  // filler. The window title puts them together as "Visitors @ Homers".
  sides.names = {"", "Visitors", "Homers"};
  CoinTossDialog dialog(x.Program(), x.f.G(), q, sides, false, nullptr);
  dialog.open();
  EXPECT_EQ(dialog.windowTitle(), "Visitors @ Homers");
  EXPECT_EQ(dialog.findChild<QLabel*>("Label1")->text(), "Visitors won the toss and will receive.");
  for (const char* name : {"RECEIVECommand", "KICKCommand", "DEFERCommand"})
    EXPECT_FALSE(dialog.findChild<QPushButton*>(name)->isEnabled()) << name;
  QPushButton* cont = dialog.findChild<QPushButton*>("ContinueCommand");
  // Has to hold before the click, since Qt ignores click() on a disabled button and the choice
  // would then never be made.
  ASSERT_TRUE(cont->isEnabled());
  cont->click();
  EXPECT_EQ(dialog.Choice(), CoinTossChoice::Continue);

  // A human winner kicking while Defer is shown is asked first.
  CoinTossDialog human(x.Program(), x.f.G(), q, sides, true, nullptr);
  human.open();
  // The question object still has deferAllowed set, so the kick must not count at once: the dialog
  // stays up until the box is answered with Yes.
  human.findChild<QPushButton*>("KICKCommand")->click();
  EXPECT_TRUE(human.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return AnswerYes(human, "Your opponent will have the choice in the 2nd half!"); }));
  EXPECT_FALSE(human.isVisible());
  EXPECT_EQ(human.Choice(), CoinTossChoice::KickFirstHalf);
}

TEST(InGameDialogsTest, TheSecondHalfChooserReceivesAtOnceOrKicksOnlyWhenSure) {
  Fixture x;
  TossSides sides;
  sides.names = {"", "Visitors", "Homers"};
  // The side number picks the name in the label: 2 gives "Homers" here and 1 gives "Visitors"
  // below.
  SecondHalfDialog receive(x.Program(), 2, sides, nullptr);
  receive.open();
  EXPECT_EQ(receive.windowTitle(), "Second Half Choice");
  EXPECT_EQ(receive.findChild<QLabel*>("Label1")->text(), "Homers make second half choice.");
  receive.close();
  EXPECT_TRUE(receive.isVisible()) << "the close box never makes the choice";
  receive.findChild<QPushButton*>("RECEIVECommand")->click();
  EXPECT_FALSE(receive.isVisible());
  EXPECT_EQ(receive.Choice(), SecondHalfChoice::Receive);

  // "No" keeps the dialog and the choice open; "Yes" kicks.
  SecondHalfDialog kick(x.Program(), 1, sides, nullptr);
  kick.open();
  EXPECT_EQ(kick.findChild<QLabel*>("Label1")->text(), "Visitors make second half choice.");
  QPushButton* kickoff = kick.findChild<QPushButton*>("KICKCommand");
  kickoff->click();
  // AnswerYes cannot serve here because the answer is to be No, so the visible box is caught by
  // hand and kept for the click.
  QMessageBox* sure = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (QMessageBox* box : kick.findChildren<QMessageBox*>())
      if (box->isVisible()) sure = box;
    return sure != nullptr;
  }));
  EXPECT_EQ(sure->text(), "Kickoff? Are you sure?");
  sure->button(QMessageBox::No)->click();
  EXPECT_TRUE(kick.isVisible());
  // After a No the same button has to ask again, so a fresh box is waited for and this time
  // answered with Yes.
  kickoff->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return AnswerYes(kick, "Kickoff? Are you sure?"); }));
  EXPECT_FALSE(kick.isVisible());
  EXPECT_EQ(kick.Choice(), SecondHalfChoice::Kickoff);
}

TEST(InGameDialogsTest, DiagramsOpenAtTheSelectedPlayAndWrapAround) {
  test::QtApp();
  // The folder does not exist, so no picture can be loaded, yet number, name and description must
  // still appear. The code "BOMB-POST" is shown as "Bomb Post".
  PlayDiagramsDialog dialog(fs::path("no-such-folder"), "BOMB-POST", nullptr);
  dialog.open();
  EXPECT_EQ(dialog.findChild<QLabel*>("PlayNumberLabel")->text(), "24 of 47");
  EXPECT_EQ(dialog.findChild<QLabel*>("PlayNameLabel")->text(), "Bomb Post");
  EXPECT_FALSE(dialog.findChild<QLabel*>("PlayImage")->isVisible()) << "a missing picture hides, the texts stay";
  EXPECT_FALSE(dialog.findChild<QLabel*>("PlayDescription")->text().isEmpty());
  // 23 steps, from 24 up to the last play. The button click after it makes one more step and has
  // to land on 1 rather than 48.
  for (int i = 24; i < 47; ++i) dialog.ShowNext();
  EXPECT_EQ(dialog.findChild<QLabel*>("PlayNumberLabel")->text(), "47 of 47");
  dialog.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(dialog.findChild<QLabel*>("PlayNumberLabel")->text(), "1 of 47");
  // A play without a diagram reopens at the play shown last.
  PlayDiagramsDialog again(fs::path("no-such-folder"), "TRAP-L", nullptr);
  // The first dialog ended on play 1, so the place shown last must be shared between dialogs and
  // not kept in one of them.
  EXPECT_EQ(again.Shown(), 1);
}

TEST(InGameDialogsTest, QuickSubAsksAboutATiredPlayerAndPutsHimInTheGamesLineup) {
  Fixture x;
  Game& g = x.f.G();
  // Set before the marker is clicked, so that marker 1 is looked up among the defenders.
  g.situation.PlayBoxState = PlayBoxCode::Defense;
  PlaySide& home = g.Side(2);
  const int crane = test::FixtureSlot("Crane");
  // The fraction is dropped in the list, which shows " 79% ". All the others stand at 100, and
  // this meter is low enough for the dialog to ask before it uses him.
  home.fatigueMeter[crane] = 79.4;
  // One game of injury is enough to keep a player off the list, which the loop below checks row by
  // row.
  home.players[test::FixtureSlot("Frost")].player.injuryGames = 1;
  const MarkerClick click = DefenseMarkerClick(g, 1);
  // Asserted because the selection is dereferenced when the dialog is built.
  ASSERT_TRUE(click.selection.has_value());
  QuickSubDialog dialog(x.Program(), g, *click.selection, nullptr);
  dialog.open();
  EXPECT_EQ(dialog.windowTitle(), "Quick sub for Abbot");
  QListWidget* list = dialog.List();
  // Stays -1 if Crane is not offered. The index found in Rows() is used for the list widget as
  // well, so the two must keep the same order.
  int craneRow = -1;
  for (int row = 0; row < static_cast<int>(dialog.Rows().rows.size()); ++row) {
    EXPECT_NE(dialog.Rows().rows[static_cast<std::size_t>(row)].player, test::FixtureSlot("Frost"));
    if (dialog.Rows().rows[static_cast<std::size_t>(row)].player == crane) craneRow = row;
  }
  ASSERT_GE(craneRow, 0);
  EXPECT_TRUE(list->item(craneRow)->text().startsWith(" 79% "));
  Shoot(dialog, "quick-sub.png");
  // The click goes to the viewport, since the item rectangles of a list view are given in viewport
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(craneRow)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return AnswerYes(dialog, "Use Crane at reduced effectiveness?"); }));
  // The lineup of the game itself has changed, seen through the reference taken before the dialog
  // opened. The dialog stays up under the new player's name until Command1 closes it.
  EXPECT_EQ(home.defenseLineups[1][1], crane);
  EXPECT_EQ(dialog.windowTitle(), "Quick sub for Crane");
  dialog.findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST(InGameDialogsTest, HighlightSettingsKeepAListAtOnceAndTheBoxesOnlyByOk) {
  Fixture x;
  ProgramSetupRecord& r = x.Program().setup.record;
  // The record keeps small numbers, not yards, and each list reads them in its own way: 2 is "20+
  // yards" for a long rush but "30+ yards" for a pass, and 1 is already "40+ yards" for a kick
  // return.
  r.HighlightRushingLong = 2;
  r.HighlightRushingLoss = 3;
  r.HighlightPassPlay = 2;
  r.HighlightPuntReturn = 2;
  r.HighlightKickReturn = 1;
  r.HighlightInterceptions = r.HighlightLostFumbles = r.HighlightFourthDown = 1;
  ScriptedPrompt prompt{PromptAnswer::Yes};
  HighlightSettingsDialog dialog(x.Program(), prompt, nullptr);
  dialog.open();
  const std::pair<const char*, const char*> shown[] = {{"RushingLongList", "20+ yards"},
                                                       {"RushingLossList", "-3 yards"},
                                                       {"PassPlayList", "30+ yards"},
                                                       {"PuntReturnList", "30+ yards"},
                                                       {"KickReturnList", "40+ yards"}};
  for (const auto& [name, text] : shown) EXPECT_EQ(dialog.findChild<QComboBox*>(name)->currentText(), text) << name;
  for (const char* name : {"InterceptionCheck", "FumblesCheck", "FourthDownAttemptsCheck"})
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(name)->isChecked()) << name;
  auto* passes = dialog.findChild<QComboBox*>("PassPlayList");
  passes->setCurrentIndex(0);
  // Qt sends activated only for a choice the user makes, not for setCurrentIndex, so the signal is
  // raised by hand to stand for a pick in the list.
  Q_EMIT passes->activated(0);
  dialog.findChild<QCheckBox*>("FumblesCheck")->setChecked(false);
  // Leaves without Ok, which separates the two kinds of setting: the pass list has already written
  // its 0, the cleared fumbles box is dropped.
  dialog.close();
  EXPECT_EQ(r.HighlightPassPlay, 0) << "a list keeps its choice at once";
  EXPECT_EQ(r.HighlightLostFumbles, 1) << "a box only by Ok";
}

}  // namespace
}  // namespace fb

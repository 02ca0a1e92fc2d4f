// The star-player note: its player in his team's colours, closed by Ok or,
// between computer coaches, by its timer; the internet host's note waits
// for the opponent and the close box is refused; a peer's note is shown only
// as its message checked, and as plain text. The program opens it through
// the game thread's requests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "engine/stats/StarPlayerNote.h"
#include "launch/ui/GameRequestChannel.h"
#include "platform/Prompt.h"
#include "seasonscreen/ui/PlayedMainWindow.h"
#include "seasonscreen/ui/StarNoteWindow.h"
#include "store/ProgramState.h"
#include "support/FixtureGame.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace fb {
namespace {

// Most of the set-up is shared by the tests: one player, Walter Hale with number 34, placed in
// side 1 of a fixture game. Both sides start under computer control, so a test that needs the note
// to stay open for a human coach changes one side to 'H' itself.
class StarNoteWindowTest : public ::testing::Test {
 protected:
  StarNoteWindowTest() : game_(test::MakeFixtureGame()) {
    test::QtApp();
    program_.setup.ProgramFolder = folder_.Path();
    slot_ = test::FixtureSlot("Hale");
    PlaySide& side = game_->Side(1);
    side.firstNames[slot_] = "Walter";
    side.lastNames[slot_] = "Hale";
    side.players[slot_].player.uniformNumber = 34;
    // White is the same value whichever end the red byte is on, so the name label's background can
    // be compared with Qt::white without depending on the colour's byte order.
    side.misc.primaryColor = 0x0000FF;
    side.misc.secondaryColor = 0xFFFFFF;
    for (int s = 1; s <= 2; ++s) game_->situation.CoachControl[s] = 'C';
  }

  // Both lookups go by Qt object name and give null when no child has it, so renaming a widget in
  // the window breaks the tests that use it.
  QLabel* Label(const char* name) { return window_.findChild<QLabel*>(name); }
  QPushButton* Ok() { return window_.findChild<QPushButton*>("OkCommand"); }

  test::TempFolder folder_;
  ProgramState program_;
  ScriptedPrompt prompt_;
  std::unique_ptr<Game> game_;
  int slot_ = 0;
  // Declared after program_ and prompt_, so it is built after them and destroyed before them. It
  // works on this same program_, because a test sets a stored position there later and finds it
  // corrected after showing.
  StarNoteWindow window_{program_, prompt_};
};

TEST_F(StarNoteWindowTest, BetweenComputerCoachesTheNoteClosesByItself) {
  int closed = 0;
  // The '\r' in the note becomes '\n' in the label, which also starts with an empty line.
  window_.ShowNote(*game_, {slot_, 1, "155 Yards Rushing Today\r20/155"}, StarNoteRole::Local, [&] { ++closed; });
  ASSERT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.isModal());
  EXPECT_EQ(window_.windowTitle(), "Walter Hale");
  EXPECT_TRUE(Label("NameLabel")->text().startsWith("34     Walter Hale"));
  EXPECT_EQ(Label("TextLabel")->text(), "\n155 Yards Rushing Today\n20/155");
  EXPECT_EQ(Label("NameLabel")->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(Label("StarPlayerImage")->pixmap().isNull()) << "the stock figure";
  EXPECT_FALSE(Label("PleaseWaitLabel")->isVisible());

  // A second note while this one is up is let go at once.
  int second = 0;
  // The first note stays on screen, and the second one's callback runs inside the call, so a
  // caller waiting for its note to close is not left hanging.
  window_.ShowNote(*game_, {slot_, 1, "Another"}, StarNoteRole::Local, [&] { ++second; });
  EXPECT_EQ(second, 1);

  auto* timer = window_.findChild<QTimer*>("Timer1");
  ASSERT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 3000);
  // Setting the interval of a running timer restarts it, so zero makes it fire at the next pass of
  // the event loop instead of after three seconds. qWaitFor runs that loop and gives up after 5000
  // ms.
  timer->setInterval(0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 5000));
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(prompt_.History().empty()) << "the position is saved without a word";
}

TEST_F(StarNoteWindowTest, WithAHumanCoachTheNoteWaitsForOkAndKeepsItsPlace) {
  // One human coach on either side is enough to keep the timer from starting.
  game_->situation.CoachControl[2] = 'H';
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  // Saved beyond the right edge: the note opens at the left, at its top.
  program_.setup.record.StarPlayerLeft = (screen.width() + 100) * 15;
  // Stored positions count 15 to a pixel. On a screen 1920 wide the left edge is stored as (1920 +
  // 100) * 15 = 30300 and is set back to 0, while the top, 30 * 15 = 450, lies on the screen and
  // is kept.
  program_.setup.record.StarPlayerTop = 30 * 15;
  int closed = 0;
  window_.ShowNote(*game_, {slot_, 1, "Forced The Fumble!"}, StarNoteRole::Local, [&] { ++closed; });
  EXPECT_FALSE(window_.findChild<QTimer*>("Timer1")->isActive());
  EXPECT_EQ(program_.setup.record.StarPlayerLeft, 0);
  EXPECT_EQ(program_.setup.record.StarPlayerTop, 30 * 15);

  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window_.isVisible());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "FbSetup2018.dat")) << "Ok saves the note's place";
}

TEST_F(StarNoteWindowTest, TheInternetHostWaitsForTheOpponentAndTheCloseBoxIsRefused) {
  int closed = 0;
  window_.ShowNote(*game_, {slot_, 1, "Forced The Fumble!"}, StarNoteRole::InternetHost, [&] { ++closed; });
  EXPECT_TRUE(Label("PleaseWaitLabel")->isVisible());
  EXPECT_FALSE(Ok()->isEnabled());
  // Closing the window and pressing Escape are separate ways out, and both must leave the note up
  // while the opponent has not answered. OpponentDone then hides the waiting label and enables Ok,
  // which is what finally runs the callback.
  window_.close();
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_TRUE(window_.isVisible());
  window_.OpponentDone();
  EXPECT_FALSE(Label("PleaseWaitLabel")->isVisible());
  ASSERT_TRUE(Ok()->isEnabled());
  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_EQ(closed, 1);
}

TEST_F(StarNoteWindowTest, APeersNoteIsShownOnlyAsItsMessageReadsAndAsPlainText) {
  std::vector<std::string> sent;
  // Collects what the window sends to the host. The comparison with a one-element list at the end
  // also proves that the refused message was never answered.
  window_.SetClientDoneSender([&](std::string_view message) { sent.emplace_back(message); });
  // A refused message gives false and opens nothing, so the caller can tell that no close callback
  // will follow.
  EXPECT_FALSE(window_.ShowPeerNote(*game_, "STAR-PLAYER-DATA  99 1<b>bold</b>", nullptr));
  EXPECT_FALSE(window_.isVisible());

  int closed = 0;
  ASSERT_TRUE(window_.ShowPeerNote(*game_, EncodeStarPlayerMessage({slot_, 1, "<b>Bold</b> & <img src=x>"}),
                                   [&] { ++closed; }));
  // A QLabel left on its default format guesses whether a text is rich, and would render these
  // tags. With plain text the peer's characters appear as typed.
  EXPECT_EQ(Label("TextLabel")->textFormat(), Qt::PlainText);
  EXPECT_EQ(Label("TextLabel")->text(), "\n<b>Bold</b> & <img src=x>");
  // Unlike the host, the peer has nobody to wait for, so Ok can be used at once. Pressing it sends
  // the done message and then ends the note.
  EXPECT_TRUE(Ok()->isEnabled());
  EXPECT_FALSE(Label("PleaseWaitLabel")->isVisible());
  QTest::mouseClick(Ok(), Qt::LeftButton);
  EXPECT_EQ(sent, std::vector<std::string>{"CLIENT-DONE-STARPLAY"});
  EXPECT_EQ(closed, 1);
}

TEST_F(StarNoteWindowTest, TheGameThreadsRequestOpensTheNoteAndEndsWhenItCloses) {
  test::PlayedMainWindow program;
  // This program has a state of its own, apart from the fixture's program_, so it needs the folder
  // set again for the place that Ok saves.
  program.state.setup.ProgramFolder = folder_.Path();
  MainWindow& mainWindow = program.Open();
  // Without a human coach the timer could close the note while the test is still looking at it.
  game_->situation.CoachControl[1] = 'H';

  int replies = 0;
  mainWindow.GameRequests().ShowStarPlayerNote(*game_, {slot_, 1, "Forced The Fumble!"}, [&] { ++replies; });
  auto* note = mainWindow.findChild<StarNoteWindow*>("FbStarPlayer");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(replies, 0) << "the game waits while the note is up";
  // Pictures are taken only when the variable is set. The wait and the extra event pass let the
  // window be painted before it is grabbed.
  if (const char* shots = std::getenv("FB_SCREENSHOT_DIR")) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(note));
    QApplication::processEvents();
    note->grab().save(QString::fromStdString((std::filesystem::path(shots) / "star-note.png").string()));
  }
  QTest::mouseClick(note->findChild<QPushButton*>("OkCommand"), Qt::LeftButton);
  EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace fb

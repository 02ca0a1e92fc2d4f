// The game screen's panels without a game: every control of each panel
// lies inside the window at the smallest and a large screen size, and the
// audible box keeps the call when its fifteen seconds run out.

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include <QCheckBox>
#include <QMessageBox>

#include "gamescreen/ui/AudibleDialog.h"
#include "gamescreen/ui/KickAndCallBoxes.h"
#include "gamescreen/ui/GameScreenWindow.h"
#include "store/ProgramState.h"
#include "support/IdleHost.h"
#include "support/QtApp.h"

namespace fb {
namespace {

// Lays the window out at both sizes and measures the named controls of the three panel frames in
// window coordinates. No game runs, so just the heading's names are filled in.
TEST(GameScreenPanels, EveryPanelControlLiesInsideTheWindow) {
  test::QtApp();
  test::IdleComputer computer;
  ProgramState program;
  GameScreenHeading heading;
  // Sides count from 1, the visitors first and the home side second.
  heading.names[1] = "Visitors";
  heading.names[2] = "Home";
  GameScreenWindow window(computer, program, heading, nullptr);
  window.show();
  for (const QSize size : {QSize(1024, 640), QSize(1920, 1080)}) {
    window.resize(size);
    QApplication::processEvents();
    // A layout whose minimum is larger than the request would keep the window bigger, and the
    // checks below would then measure the wrong size.
    ASSERT_EQ(window.size(), size);
    // Counts the controls really measured, afresh for each size. Without it, frames with no named
    // children would pass the loop with nothing checked.
    int controls = 0;
    for (const char* frameName : {"OffenseFrame", "DefenseFrame", "SpecialTeamsFrame"}) {
      auto* frame = window.findChild<QFrame*>(frameName);
      ASSERT_NE(frame, nullptr) << frameName;
      // findChildren goes down through every level, so widgets nested inside other controls turn
      // up here too, which is why the parent's name is looked at below.
      for (QWidget* control : frame->findChildren<QWidget*>()) {
        // The play list and the combo pass open over the panel and are
        // placed as they open.
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
        const QString parent = control->parentWidget()->objectName();
        if (parent == "PlayListBox" || parent == "ComboPassFrame") continue;
        // A control's own position is relative to its parent, so it is mapped to the window before
        // being compared with the window's rectangle.
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(place))
            << control->objectName().toStdString() << " at " << size.width() << "x" << size.height() << ": "
            << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        ++controls;
      }
    }
    EXPECT_GT(controls, 60);
    // The defence's short captions are read whole, not cut.
    for (const char* name : {"RunSupportLabel", "QbSpyLabel"}) {
      auto* label = window.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      // The text's width in the label's own font is the least the label needs to show it on one
      // line.
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
          << name << " at " << size.width() << "x" << size.height();
    }
    // QRect::right() is the last column inside the rectangle: left 10 and width 20 give 29, so the
    // spy's caption must start at 30 or later. geometry() is relative to the parent, so the
    // comparison has meaning only while these widgets share one.
    for (const char* name : {"RunSupportCheck", "RunSupportNotAvailableLabel"})
      EXPECT_LT(window.findChild<QWidget*>(name)->geometry().right(),
                window.findChild<QLabel*>("QbSpyLabel")->geometry().left())
          << "the spy's caption stands clear of " << name;
  }
}

TEST(GameScreenPanels, TheAudibleBoxKeepsTheCallAfterFifteenTicks) {
  test::QtApp();
  AudibleOffer offer;
  offer.caption = "Sam Quill Audible?";
  offer.plays[6] = {"Draw", "Sneak", "Bootleg"};
  auto* box = new AudibleDialog(offer, nullptr, nullptr);
  std::optional<AudibleAnswer> answer;
  // Counted beside the stored answer, so that a box answering twice would fail the test.
  int answers = 0;
  QObject::connect(box, &AudibleDialog::Answered, [&](const AudibleAnswer& a) {
    answer = a;
    ++answers;
  });
  box->show();
  // Tick() is called directly, so no real seconds pass. The loop runs for ticks 1 to 14, which
  // leaves one of the fifteen and the text ":01".
  for (int tick = 1; tick < 15; ++tick) box->Tick();
  EXPECT_EQ(answers, 0) << "fourteen seconds in, the box still waits";
  EXPECT_EQ(box->findChild<QLabel*>("AudibleTimeLabel")->text(), ":01");
  box->Tick();
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(answer->choice, AudibleChoice::KeepCall);
  QApplication::processEvents();
}

TEST(GameScreenPanels, ADoubleClickOnAListCallsItsPlayAndTheCloseBoxKeepsTheCall) {
  test::QtApp();
  AudibleOffer offer;
  offer.plays[6] = {"Draw", "Sneak", "Bootleg"};
  offer.plays[1] = {"Draw", "Dive"};
  std::optional<AudibleAnswer> answer;
  // Runs are refused for the first slot's back, as for a back split wide.
  auto* box = new AudibleDialog(offer, [](const AudibleAnswer& a) { return a.slot != 1; }, nullptr);
  QObject::connect(box, &AudibleDialog::Answered, [&](const AudibleAnswer& a) { answer = a; });
  box->show();
  // The predicate returns false for slot 1, so the double click on this list must leave the answer
  // empty and the box open for the next list.
  auto* refusedList = box->findChild<QListWidget*>("AudibleList1");
  Q_EMIT refusedList->itemDoubleClicked(refusedList->item(1));
  EXPECT_FALSE(answer.has_value()) << "a refused audible only beeps";
  auto* list = box->findChild<QListWidget*>("AudibleList6");
  // The signal is emitted by hand, so the test does not depend on where the row is drawn. Rows
  // count from 0, which makes item 1 of slot 6 "Sneak".
  Q_EMIT list->itemDoubleClicked(list->item(1));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->choice, AudibleChoice::ChangeCall);
  EXPECT_EQ(answer->slot, 6);
  EXPECT_EQ(answer->entry, "Sneak");
  QApplication::processEvents();

  // Cleared so that the first box's answer cannot satisfy the check on the second.
  answer.reset();
  auto* closed = new AudibleDialog(offer, nullptr, nullptr);
  QObject::connect(closed, &AudibleDialog::Answered, [&](const AudibleAnswer& a) { answer = a; });
  closed->show();
  // No events are processed before the check, so the answer has to be given during close() itself.
  closed->close();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->choice, AudibleChoice::KeepCall);
  QApplication::processEvents();
}

TEST(GameScreenPanels, ThePuntStrategyBoxWantsAChoiceAndThePoorPlayBoxMayStopAsking) {
  test::QtApp();
  auto* strategy = new PuntStrategyDialog({"Punt Deep      41.2  Hale  8.1", "Punt Sideline  38.0  Hale  6.0",
                                           "Punt Pooch     33.5  Hale  4.2", "Fake Run         Rush Ave  3.1",
                                           "Fake Pass        Comp 44.0%"},
                                          nullptr);
  std::optional<int> choice;
  QObject::connect(strategy, &PuntStrategyDialog::Answered, [&](int c) { choice = c; });
  strategy->show();
  EXPECT_EQ(strategy->windowTitle(), "Change Punt Stategy?");
  // close() must return with the refusal already up. If the message box ran its own blocking loop,
  // the test would stop here with nobody to press Ok.
  strategy->close();
  EXPECT_TRUE(strategy->isVisible()) << "the box stays open without a choice";
  auto* refusal = strategy->findChild<QMessageBox*>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->text(), "You Must Make A Selection!");
  refusal->button(QMessageBox::Ok)->click();
  auto* list = strategy->findChild<QListWidget*>("List");
  Q_EMIT list->itemClicked(list->item(4));
  // The answer counts from 1 while the rows count from 0, so row 4 gives 5. An optional that is
  // still empty is not equal to 5, so a missing answer fails here as well.
  EXPECT_EQ(choice, 5);
  QApplication::processEvents();

  // Both buttons are tried with the check box ticked: Command1 must answer true and Command2
  // false, and the wish to stop asking must come through with either.
  for (const bool call : {true, false}) {
    auto* poor = new PoorPlayChoiceDialog("Are you sure about this play call? DIVE", nullptr);
    // Declared inside the loop, so the second pass cannot succeed on the first pass's answer.
    std::optional<std::pair<bool, bool>> answer;
    QObject::connect(poor, &PoorPlayChoiceDialog::Answered, [&](bool c, bool stop) { answer = {c, stop}; });
    poor->show();
    EXPECT_EQ(poor->findChild<QLabel*>("Label1")->text(), "Are you sure about this play call? DIVE");
    poor->findChild<QCheckBox*>("DontAskAgainCheck")->click();
    poor->findChild<QPushButton*>(call ? "Command1" : "Command2")->click();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->first, call);
    EXPECT_TRUE(answer->second);
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace fb

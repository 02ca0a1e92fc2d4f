/*
 * Checks the icon, title, text and answer of QtPrompt::AskYesNo. The call does not return until
 * its box is answered, so AnswerNextBox has to be called first: its timer then fires while the box
 * is up, copies what it shows into a Seen and clicks a button.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/QtPrompt.h"
#include "support/QtApp.h"

namespace fb {
namespace {

// What the message box showed before it was answered.
struct Seen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
};

// Answers the next message box with `button` once it is up.
void AnswerNextBox(QMessageBox::StandardButton button, Seen& seen) {
  // Has no parent; it deletes itself after answering one box.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, button, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer can fire before the box is up; it keeps running and looks again on the next pass.
    if (box == nullptr) return;
    // Read before the click, which ends the box.
    seen = {box->icon(), box->windowTitle(), box->text()};
    poll->deleteLater();
    box->button(button)->click();
  });
  poll->start(0);
}

TEST(QtPrompt, AQuestionThatDestroysDataShowsTheStopIcon) {
  test::QtApp();
  QtPrompt prompt(nullptr);
  struct Case {
    PromptKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton answer;
    bool yes;
  };
  for (const Case c : {Case{PromptKind::Question, QMessageBox::Question, QMessageBox::Yes, true},
                       Case{PromptKind::Critical, QMessageBox::Critical, QMessageBox::Yes, true},
                       Case{PromptKind::Critical, QMessageBox::Critical, QMessageBox::No, false}}) {
    Seen seen;
    AnswerNextBox(c.answer, seen);
    EXPECT_EQ(prompt.AskYesNo("Erase Carver?", "Erase Team", c.kind), c.yes);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.title, "Erase Team");
    EXPECT_EQ(seen.text, "Erase Carver?");
  }

  // A question that names no kind is a plain one.
  Seen seen;
  AnswerNextBox(QMessageBox::No, seen);
  EXPECT_FALSE(prompt.AskYesNo("Play Overtime?", "Play Overtime?"));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
}

}  // namespace
}  // namespace fb

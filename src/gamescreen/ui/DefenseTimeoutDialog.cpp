/*
 * Turns the game's state into a small record of texts, colours and a picture, and builds the
 * timeout question window from that record alone. Both button clicks run through Answer, which
 * lets only the first one emit the signal. Answering does not close the window, and closeEvent and
 * reject refuse the user's own attempts, so whoever created it has to take it down.
 */
#include "gamescreen/ui/DefenseTimeoutDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Game.h"
#include "gamescreen/DefenseTimeoutQuestion.h"
#include "platform/ui/GridTable.h"

namespace fb {

// The record holds a pointer to the caller's `logo`, so that pixmap must stay alive until the
// dialog is built; the dialog's label then has its own copy. If the screen has no matching label,
// `logo` keeps what the caller passed in.
DefenseTimeoutShown DefenseTimeoutShownOnScreen(const Game& game, int side, const QWidget& screen, QPixmap& logo) {
  DefenseTimeoutShown shown;
  shown.question = QString::fromStdString(DefenseTimeoutQuestionText(game, side));
  // A negative count is shown as 0:00. The seconds are padded to two digits, so 125 gives 2:05.
  const int seconds = std::max(game.situation.ClockSeconds, 0);
  shown.clock = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  const TeamMiscRecord& misc = game.Side(side).misc;
  shown.back = ColorFromRgbValue(misc.primaryColor);
  shown.text = ColorFromRgbValue(misc.secondaryColor);
  if (const auto* picture = screen.findChild<QLabel*>(QStringLiteral("TeamImage%1").arg(side)))
    logo = picture->pixmap();
  shown.logo = &logo;
  return shown;
}

DefenseTimeoutDialog::DefenseTimeoutDialog(const DefenseTimeoutShown& shown, QWidget* parent) : QDialog(parent) {
  setObjectName("FBDefenseTimeoutQuestion");
  setWindowTitle("Defense Call Timeout?");
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* logo = new QLabel(this);
  logo->setObjectName("TeamImage");
  if (shown.logo != nullptr && !shown.logo->isNull()) {
    logo->setPixmap(*shown.logo);
  } else {
    logo->hide();
  }
  top->addWidget(logo);
  auto* clock = new QLabel(shown.clock, this);
  clock->setObjectName("ClockLabel");
  top->addWidget(clock);
  layout->addLayout(top);
  auto* question = new QLabel(shown.question, this);
  question->setObjectName("DefenseTimeLabel");
  question->setAutoFillBackground(true);
  QPalette colours = question->palette();
  // A colour that is not valid leaves the palette's own one in place.
  if (shown.back.isValid()) colours.setColor(QPalette::Window, shown.back);
  if (shown.text.isValid()) colours.setColor(QPalette::WindowText, shown.text);
  question->setPalette(colours);
  layout->addWidget(question);
  auto* buttons = new QHBoxLayout;
  yes_ = new QPushButton("Timeout", this);
  yes_->setObjectName("YesCommand");
  no_ = new QPushButton("No", this);
  no_->setObjectName("NoCommand");
  buttons->addWidget(yes_);
  buttons->addWidget(no_);
  layout->addLayout(buttons);
  yes_->setEnabled(shown.answerable);
  no_->setEnabled(shown.answerable);
  connect(yes_, &QPushButton::clicked, this, [this] { Answer(true); });
  connect(no_, &QPushButton::clicked, this, [this] { Answer(false); });
}

void DefenseTimeoutDialog::Answer(bool timeout) {
  if (answered_) return;
  // Set before the signal goes out, so a slot that asks AnsweredYet already gets true.
  answered_ = true;
  yes_->setEnabled(false);
  no_->setEnabled(false);
  Q_EMIT Answered(timeout);
}

void DefenseTimeoutDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace fb

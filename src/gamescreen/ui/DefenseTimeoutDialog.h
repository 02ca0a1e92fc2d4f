#pragma once
// "Defense Call Timeout?": before the snap a human defence may stop the
// clock. On an internet client the window opens when the host asks, takes
// one answer (both buttons go grey once it is given) and stays until the
// host closes the question, whichever copy's coach answered it first.

#include <QColor>
#include <QDialog>
#include <QString>

class QCloseEvent;
class QPixmap;
class QPushButton;

namespace fb {

class Game;

struct DefenseTimeoutShown {
  QString question;  // "<team> Call Timeout (<n> left)?"
  QString clock;     // the game clock as the scoreboard shows it
  QColor text;
  QColor back;
  // The defence's picture on the game screen, or none.
  const QPixmap* logo = nullptr;
  // Grey buttons on a copy that does not coach the defence.
  bool answerable = true;
};

// The question for `side` as the game screen puts it: the defence's colours,
// the clock, and the picture of the screen's `TeamImage<side>` label, which
// `logo` keeps while the dialog is made.
DefenseTimeoutShown DefenseTimeoutShownOnScreen(const Game& game, int side, const QWidget& screen, QPixmap& logo);

class DefenseTimeoutDialog final : public QDialog {
  Q_OBJECT

 public:
  DefenseTimeoutDialog(const DefenseTimeoutShown& shown, QWidget* parent);

  bool AnsweredYet() const { return answered_; }

 Q_SIGNALS:
  // "Timeout" (true) or "No" (false); emitted once.
  void Answered(bool timeout);

 protected:
  // Neither the close box nor Escape answers the question.
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;

 private:
  void Answer(bool timeout);

  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  bool answered_ = false;
};

}  // namespace fb

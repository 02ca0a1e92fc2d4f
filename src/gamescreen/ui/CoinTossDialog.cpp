/*
 * Builds the two modal questions about who kicks and who receives, and keeps the answer for the
 * caller to read from Choice(). In the toss dialog CoinTossViewOf decides the texts, the logo and
 * which buttons are enabled, and the answers end in Choose, a kick only after its confirmations.
 * The second-half dialog sets its answer in the button handlers. Both set finishing_ before
 * done(), because their close handlers refuse a close event until an answer stands.
 */
#include "gamescreen/ui/CoinTossDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/Game.h"
#include "gamescreen/CoinTossTexts.h"
#include "gamescreen/ui/DialogPictures.h"
#include "platform/Cp1252.h"
#include "platform/ui/GridTable.h"
#include "platform/ui/OpenMessageBox.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

// A logo file shorter than this holds no picture.
constexpr std::uintmax_t kShortestLogo = 49;

QString CoinTossDialogText(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

QPushButton* CoinTossDialogButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Push buttons in a QDialog are auto-default in Qt; with that off, Enter does not press one of
  // them by accident.
  button->setAutoDefault(false);
  return button;
}

// Leaves the label in its default colours when the side is not 1 or 2; entry 0 of the side arrays
// is not used.
void Colour(QLabel* label, const TossSides& sides, int side) {
  if (side != 1 && side != 2) return;
  const QColor fore = ColorFromRgbValue(sides.textColor[static_cast<std::size_t>(side)]);
  const QColor back = ColorFromRgbValue(sides.backColor[static_cast<std::size_t>(side)]);
  label->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; }").arg(fore.name(), back.name()));
}

QLabel* Logo(QWidget* parent, const ProgramState& program, const TossSides& sides, int side) {
  auto* logo = new QLabel(parent);
  logo->setObjectName("TeamImage");
  logo->setFixedSize(96, 96);
  logo->setScaledContents(true);
  // The label stays hidden unless a picture loads below, so a missing logo leaves no empty square
  // in the layout.
  logo->hide();
  if (side != 1 && side != 2) return logo;
  const std::string& name = sides.logoFiles[static_cast<std::size_t>(side)];
  PictureRules rules;
  rules.shortestBytes = kShortestLogo;
  rules.endings = {".JPG", ".BMP", ".GIF", ".WMF", ".JPEG"};
  // Six characters is the shortest name tried: "A.JPG" has five and is skipped, "AB.JPG" has six
  // and is looked up.
  if (name.size() >= 6)
    if (const auto picture = LoadDialogPicture(program.folders.logos, name, rules)) {
      logo->setPixmap(*picture);
      logo->show();
    }
  return logo;
}

}  // namespace

CoinTossDialog::CoinTossDialog(ProgramState& program, const Game& game, const CoinTossQuestion& question,
                               const TossSides& sides, bool humanChooser, QWidget* parent)
    : QDialog(parent), program_(program), question_(question), quarter_(game.situation.Quarter) {
  setObjectName("COINTOSS");
  const CoinTossView view = CoinTossViewOf(question, sides.names[1], sides.names[2], humanChooser);
  setWindowTitle(CoinTossDialogText(view.caption));
  auto* layout = new QVBoxLayout(this);
  auto* weather = new QLabel(QString::fromStdString(CoinTossWeatherLine(game)), this);
  weather->setObjectName("WeatherLabel");
  layout->addWidget(weather);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Logo(this, program_, sides, view.logoSide));
  text_ = new QLabel(CoinTossDialogText(view.text), this);
  text_->setObjectName("Label1");
  text_->setWordWrap(true);
  text_->setMinimumWidth(300);
  QFont font = text_->font();
  font.setPointSize(11);
  text_->setFont(font);
  Colour(text_, sides, view.colourSide);
  middle->addWidget(text_, 1);
  layout->addLayout(middle);
  auto* status = new QLabel(this);
  status->setObjectName("Label2");
  layout->addWidget(status);
  auto* buttons = new QHBoxLayout;
  receive_ = CoinTossDialogButton(this, "RECEIVECommand", "Receive 1st Half");
  kick_ = CoinTossDialogButton(this, "KICKCommand", "Kick 1st Half");
  defer_ = CoinTossDialogButton(this, "DEFERCommand", "Defer To 2nd Half");
  continue_ = CoinTossDialogButton(this, "ContinueCommand", "Continue");
  for (QPushButton* b : {receive_, kick_, defer_, continue_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  receive_->setEnabled(view.receive);
  kick_->setEnabled(view.kick);
  defer_->setEnabled(view.defer);
  continue_->setEnabled(view.cont);
  // After a deferral the button is gone from the copy whose coach deferred.
  defer_->setVisible(!question.deferred);

  connect(receive_, &QPushButton::clicked, this, [this] { Choose(CoinTossChoice::ReceiveFirstHalf); });
  connect(kick_, &QPushButton::clicked, this, [this] { Kick(); });
  connect(defer_, &QPushButton::clicked, this, [this] {
    defer_->hide();
    Choose(CoinTossChoice::DeferToSecondHalf);
  });
  connect(continue_, &QPushButton::clicked, this, [this] { Choose(CoinTossChoice::Continue); });
}

// Counts how often the coach must confirm a kick. A visible defer button adds one question, even
// when it is disabled; a first-quarter toss with deferral neither allowed nor already used adds
// another. So a first-quarter toss without the right to defer asks twice, one with that right asks
// once, and one after a deferral, where the button is hidden, asks nothing.
void CoinTossDialog::Kick() {
  int questions = defer_->isVisible() ? 1 : 0;
  if (!question_.deferAllowed && !question_.deferred && quarter_ == 1) ++questions;
  AskThenKick(questions);
}

// Asks one question at a time, each "Yes" opening the next with one fewer left, until zero makes
// the choice. Any other answer ends the chain and leaves the dialog open with nothing chosen.
void CoinTossDialog::AskThenKick(int questionsLeft) {
  if (questionsLeft <= 0) {
    Choose(CoinTossChoice::KickFirstHalf);
    return;
  }
  OpenMessageBox(this, QMessageBox::Question, "Your opponent will have the choice in the 2nd half!", "Are you sure?",
                 QMessageBox::Yes | QMessageBox::No, [this, questionsLeft](QMessageBox::StandardButton button) {
                   if (button == QMessageBox::Yes) AskThenKick(questionsLeft - 1);
                 });
}

void CoinTossDialog::Choose(CoinTossChoice choice) {
  choice_ = choice;
  // Set before done(), so that a close event arriving while the dialog finishes is accepted and
  // not taken for a new choice.
  finishing_ = true;
  done(QDialog::Accepted);
}

void CoinTossDialog::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    event->accept();
    return;
  }
  // The window's close button must not end the dialog without an answer, so the event is refused
  // first; Choose then closes it properly if "Continue" is on offer.
  event->ignore();
  // A choice only shown closes as "Continue" does.
  if (continue_->isEnabled()) Choose(CoinTossChoice::Continue);
}

// Escape arrives here and not in closeEvent. While a coach still has to choose, it does nothing.
void CoinTossDialog::reject() {
  if (continue_->isEnabled()) Choose(CoinTossChoice::Continue);
}

SecondHalfDialog::SecondHalfDialog(ProgramState& program, int chooser, const TossSides& sides, QWidget* parent)
    : QDialog(parent) {
  setObjectName("SECONDHALF");
  setWindowTitle("Second Half Choice");
  auto* layout = new QVBoxLayout(this);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Logo(this, program, sides, chooser));
  // Any other chooser gives an empty name, and Logo and Colour then leave out the picture and the
  // colours as well.
  const std::string name = chooser == 1 || chooser == 2 ? sides.names[static_cast<std::size_t>(chooser)] : "";
  auto* text = new QLabel(CoinTossDialogText(SecondHalfText(name)), this);
  text->setObjectName("Label1");
  text->setWordWrap(true);
  text->setMinimumWidth(260);
  Colour(text, sides, chooser);
  middle->addWidget(text, 1);
  layout->addLayout(middle);
  auto* buttons = new QHBoxLayout;
  QPushButton* kick = CoinTossDialogButton(this, "KICKCommand", "&Kickoff");
  QPushButton* receive = CoinTossDialogButton(this, "RECEIVECommand", "&Receive");
  buttons->addWidget(kick);
  buttons->addWidget(receive);
  layout->addLayout(buttons);
  connect(receive, &QPushButton::clicked, this, [this] {
    choice_ = SecondHalfChoice::Receive;
    finishing_ = true;
    done(QDialog::Accepted);
  });
  // Only the kick is confirmed; receiving is taken at once. The answer comes in the callback, and
  // without a "Yes" both buttons stay open to the coach.
  connect(kick, &QPushButton::clicked, this, [this] {
    OpenMessageBox(this, QMessageBox::Question, "Kickoff? Are you sure?", "Kickoff? Are you sure?",
                   QMessageBox::Yes | QMessageBox::No, [this](QMessageBox::StandardButton button) {
                     if (button != QMessageBox::Yes) return;
                     choice_ = SecondHalfChoice::Kickoff;
                     finishing_ = true;
                     done(QDialog::Accepted);
                   });
  });
}

void SecondHalfDialog::closeEvent(QCloseEvent* event) {
  if (finishing_) {
    event->accept();
    return;
  }
  event->ignore();
}

// Empty so that Escape cannot dismiss the question: with closeEvent refusing too, only the two
// buttons end this dialog.
void SecondHalfDialog::reject() {}

}  // namespace fb

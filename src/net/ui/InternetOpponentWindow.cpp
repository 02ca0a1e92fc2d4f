/*
 * Asks which side the internet opponent coaches and reports the answer through one callback: 1 for
 * the visitors, 2 for the home team, 0 for neither. The buttons go through Choose, while closing
 * the dialog goes through the rejected signal. Both empty chosen_ as they use it, so whichever
 * comes first gives the answer.
 */
#include "net/ui/InternetOpponentWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "engine/Game.h"
#include "platform/Cp1252.h"
#include "platform/TextTrim.h"

namespace fb {

namespace {

constexpr const char* kOpponentChoiceText = "Select a team for your internet opponent.";

// `side` is 1 or 2, as Game::Side counts them here. The city is trimmed first, so "Boston   "
// gives "Internet Opponent will coach Boston".
QString OpponentCoachesCaption(const Game& game, int side) {
  return QString::fromStdString("Internet Opponent will coach " +
                                Cp1252ToUtf8(std::string(TrimBlanks(game.Side(side).team.city))));
}

}  // namespace

InternetOpponentWindow::InternetOpponentWindow(const Game& game, std::function<void(int)> chosen, QWidget* parent)
    : QDialog(parent), chosen_(std::move(chosen)) {
  setObjectName("FBINTERNETCALL");
  setWindowTitle(kOpponentChoiceText);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  auto* message = new QLabel(kOpponentChoiceText, this);
  message->setObjectName("MessageLabel");
  visitor_ = new QPushButton(OpponentCoachesCaption(game, 1), this);
  visitor_->setObjectName("Command1");
  home_ = new QPushButton(OpponentCoachesCaption(game, 2), this);
  home_->setObjectName("Command2");
  decline_ = new QPushButton("Decline", this);
  decline_->setObjectName("DECLINECommand");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(visitor_);
  buttons->addWidget(home_);
  buttons->addWidget(decline_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message);
  layout->addLayout(buttons);

  connect(visitor_, &QPushButton::clicked, this, [this] { Choose(1); });
  connect(home_, &QPushButton::clicked, this, [this] { Choose(2); });
  connect(decline_, &QPushButton::clicked, this, [this] { Choose(0); });
  // Closing the window is no choice of a side.
  connect(this, &QDialog::rejected, this, [this] {
    // exchange() empties chosen_ before the call runs, so a callback that leads back here finds
    // nothing left to call.
    if (chosen_) std::exchange(chosen_, nullptr)(0);
  });
}

void InternetOpponentWindow::Choose(int remoteSide) {
  // The answer is given before the dialog closes. accept() does not emit rejected, so Choose(2)
  // reports 2 and no 0 follows it.
  if (chosen_) std::exchange(chosen_, nullptr)(remoteSide);
  accept();
}

}  // namespace fb

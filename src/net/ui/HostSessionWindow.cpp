/*
 * Shows the state of the host's greeting and turns the window's own opening and closing into calls
 * on InternetSessions. Showing it while the host is idle starts listening, and hiding it stops
 * that. InternetSessions calls back with ShowCaller or ShowWaiting, which switch the buttons on
 * and off together.
 */
#include "net/ui/HostSessionWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/ui/InternetSessions.h"
#include "platform/Cp1252.h"

namespace fb {

HostSessionWindow::HostSessionWindow(InternetSessions& sessions, QWidget* parent)
    : QDialog(parent), sessions_(sessions) {
  setWindowTitle("Host Internet Game Session");
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setModal(false);
  message_ = new QLabel(this);
  message_->setObjectName("MESSAGELABEL");
  // The label shows a name sent by the other copy; as plain text, a name such as <b>Ann</b>
  // appears letter for letter.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setMinimumWidth(360);
  accept_ = new QPushButton("&Accept Call", this);
  accept_->setObjectName("ACCEPTCommand");
  decline_ = new QPushButton("&Decline Call", this);
  decline_->setObjectName("DECLINECommand");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(accept_);
  buttons->addWidget(decline_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message_);
  layout->addLayout(buttons);

  connect(accept_, &QPushButton::clicked, this, [this] {
    accept_->setEnabled(false);
    decline_->setEnabled(false);
    // hide() runs hideEvent before it returns, so the flag must be set around it; otherwise
    // accepting would also count as closing the window.
    hidingForAccept_ = true;
    sessions_.AcceptCall();
    hide();
    hidingForAccept_ = false;
  });
  connect(decline_, &QPushButton::clicked, this, [this] { sessions_.DeclineCall(); });
  // Replaces the title set above and leaves both buttons disabled until a caller is named.
  ShowWaiting();
}

void HostSessionWindow::ShowCaller(const std::string& name) {
  message_->setText(QString::fromStdString(" '" + Cp1252ToUtf8(name) + "' would like to join a game session. "));
  accept_->setEnabled(true);
  decline_->setEnabled(true);
}

void HostSessionWindow::ShowWaiting() {
  setWindowTitle("Waiting For Incoming Call...");
  message_->clear();
  accept_->setEnabled(false);
  decline_->setEnabled(false);
}

void HostSessionWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The phase test matters when a call brings up a hidden window: HostWindowShown would clear the
  // caller's name and disable the buttons again.
  if (!detached_ && !hidingForAccept_ && sessions_.Host().CurrentPhase() == HostGreeting::Phase::Idle) sessions_.HostWindowShown();
}

void HostSessionWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!detached_ && !hidingForAccept_) sessions_.HostWindowClosed();
}

}  // namespace fb

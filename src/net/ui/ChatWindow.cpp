/*
 * Carries the conversation between the user and the other copy through InternetSessions, which
 * owns the connection. Typed text is converted to code page 1252, checked, cut into pieces, and
 * each piece is both listed and sent. Received text takes the shorter way into the same list and
 * brings the window up. Hiding the window ends nothing, so the list is still there when it is
 * shown again.
 */
#include "net/ui/ChatWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/NetChat.h"
#include "net/ui/InternetSessions.h"
#include "platform/Cp1252.h"

namespace fb {

ChatWindow::ChatWindow(InternetSessions& sessions, QWidget* parent) : QDialog(parent), sessions_(sessions) {
  setWindowTitle("Tolvane Chat");
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setModal(false);
  list_ = new QListWidget(this);
  list_->setObjectName("ChatList");
  text_ = new QLineEdit(this);
  text_->setObjectName("ChatText");
  auto* send = new QPushButton("&Send", this);
  send->setObjectName("SENDCommand");
  auto* hideButton = new QPushButton("&Hide", this);
  hideButton->setObjectName("HIDECommand");
  auto* clear = new QPushButton("&Clear", this);
  clear->setObjectName("CLEARCommand");
  // Enter in the text box sends; the buttons never take it.
  send->setAutoDefault(false);
  hideButton->setAutoDefault(false);
  clear->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(send);
  buttons->addWidget(hideButton);
  buttons->addWidget(clear);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(text_);
  layout->addLayout(buttons);

  connect(text_, &QLineEdit::returnPressed, this, [this] { SendTyped(); });
  connect(send, &QPushButton::clicked, this, [this] { SendTyped(); });
  connect(hideButton, &QPushButton::clicked, this, [this] { hide(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    text_->clear();
    list_->clear();
  });
}

void ChatWindow::SendTyped() {
  const std::string typed = Utf8ToCp1252(text_->text().toStdString());
  // A typed line must never pass for the program's own notice, which ends
  // the other copy's session.
  if (!sessions_.InSession() || ChatLineRefused(typed)) {
    // The refused line stays in the box, so the user can change it or try again once a session
    // runs.
    sessions_.beep();
    return;
  }
  // One typed line can become several messages. A piece has two forms: `listed` is what this user
  // sees, `text` is what travels.
  for (const ChatPiece& piece : SplitChatText(typed)) {
    list_->addItem(QString::fromStdString("You>" + Cp1252ToUtf8(piece.listed)));
    sessions_.Send(EncodeChatMessage(piece.text));
  }
  text_->clear();
  ScrollToEnd(6);
}

void ChatWindow::Received(const std::string& text) {
  list_->addItem(QString::fromStdString("Opp>" + Cp1252ToUtf8(text)));
  ScrollToEnd(6);
  sessions_.beep();
  showNormal();
}

void ChatWindow::ScrollToEnd(int atLeast) {
  // Moving the current row makes the list scroll. With ScrollToEnd(6), five lines leave the
  // selection alone, while the sixth makes row 5 current.
  if (list_->count() >= atLeast) list_->setCurrentRow(list_->count() - 1);
}

}  // namespace fb

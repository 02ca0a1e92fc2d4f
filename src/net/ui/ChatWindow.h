#pragma once
// "Tolvane Chat": the conversation with the other copy. Enter or Send sends
// the typed line in pieces; received lines show the window.

#include <QDialog>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace fb {

class InternetSessions;

class ChatWindow final : public QDialog {
  Q_OBJECT

 public:
  ChatWindow(InternetSessions& sessions, QWidget* parent);

  void SendTyped();
  // A line from the other copy, already trimmed and checked.
  void Received(const std::string& text);

  QListWidget* List() const { return list_; }
  QLineEdit* Text() const { return text_; }

 private:
  void ScrollToEnd(int atLeast);

  InternetSessions& sessions_;
  QListWidget* list_;
  QLineEdit* text_;
};

}  // namespace fb

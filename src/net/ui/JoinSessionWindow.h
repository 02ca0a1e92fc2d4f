#pragma once
// "Join Internet Game Session": the user's screen name, the league members
// with an address, the address to call, and Connect and Cancel.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {

class InternetSessions;
struct ProgramState;

class JoinSessionWindow final : public QDialog {
  Q_OBJECT

 public:
  JoinSessionWindow(InternetSessions& sessions, ProgramState& program, QWidget* parent);

  // After an attempt ends: Connect works again.
  void AttemptEnded(bool clearAddress);
  QPushButton* ConnectButton() const { return connect_; }
  QLineEdit* AddressBox() const { return address_; }
  QLabel* Message() const { return message_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ConnectClicked();

  InternetSessions& sessions_;
  ProgramState& program_;
  QLineEdit* screenName_;
  QComboBox* list_;
  QLineEdit* address_;
  QPushButton* connect_;
  QPushButton* cancel_;
  QLabel* message_;
};

}  // namespace fb

#pragma once
// "Host Internet Game Session": listens while it is open, shows who calls,
// and lets the user accept or decline the call.

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace fb {

class InternetSessions;

class HostSessionWindow final : public QDialog {
  Q_OBJECT

 public:
  HostSessionWindow(InternetSessions& sessions, QWidget* parent);

  // The caller has named himself: his name and the two buttons.
  void ShowCaller(const std::string& name);
  // Nobody calls (any more): waiting for the next caller.
  void ShowWaiting();
  // The sessions are going: showing and hiding no longer reach them.
  void Detach() { detached_ = true; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  InternetSessions& sessions_;
  QLabel* message_;
  QPushButton* accept_;
  QPushButton* decline_;
  // Hidden by its own Accept: the session goes on.
  bool hidingForAccept_ = false;
  bool detached_ = false;
};

}  // namespace fb

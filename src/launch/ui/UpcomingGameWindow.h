#pragma once
// "Game Preview": the two teams of an upcoming schedule game with their
// records and colours, the home park and the week. "Play Now!" launches it.

#include <QDialog>

#include "season/GameLaunch.h"

class QLabel;
class QPushButton;

namespace fb {

class UpcomingGameWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit UpcomingGameWindow(const GamePreview& preview, QWidget* parent = nullptr);
  UpcomingGameWindow(const UpcomingGameWindow&) = delete;
  UpcomingGameWindow& operator=(const UpcomingGameWindow&) = delete;

  // Set once the window was closed with "Play Now!".
  bool PlayNowChosen() const { return playNow_; }

  QLabel* TeamLabel(int side) const { return side == 1 ? visitor_ : home_; }
  QLabel* ArenaLabel() const { return arena_; }
  QLabel* GameDateLabel() const { return date_; }
  QPushButton* PlayNowButton() const { return playNowButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 private:
  QLabel* visitor_ = nullptr;
  QLabel* home_ = nullptr;
  QLabel* arena_ = nullptr;
  QLabel* date_ = nullptr;
  QPushButton* playNowButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  bool playNow_ = false;
};

}  // namespace fb

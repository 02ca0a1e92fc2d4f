#pragma once
// "Select a team for your internet opponent.": opened by a game's launch
// while this copy hosts a session, before the game's set-up. The user hands
// one side to the caller, or declines and plays the game on this copy
// alone.

#include <QDialog>
#include <functional>

class QPushButton;

namespace fb {

class Game;

class InternetOpponentWindow final : public QDialog {
  Q_OBJECT

 public:
  // `chosen` gets the side the opponent coaches, or 0 for Decline; it runs
  // once, as the window closes.
  InternetOpponentWindow(const Game& game, std::function<void(int remoteSide)> chosen, QWidget* parent);

  QPushButton* VisitorButton() const { return visitor_; }
  QPushButton* HomeButton() const { return home_; }
  QPushButton* DeclineButton() const { return decline_; }

 private:
  void Choose(int remoteSide);

  std::function<void(int)> chosen_;
  QPushButton* visitor_;
  QPushButton* home_;
  QPushButton* decline_;
};

}  // namespace fb

#pragma once
// The "Line" page of the information tab and the mouse-over player card:
// both show a model built from the game and keep nothing of it.

#include <QFrame>
#include <QWidget>
#include <array>

#include "gamescreen/LineupGrids.h"
#include "gamescreen/PlayerCard.h"

class QLabel;
class QTableWidget;

namespace fb {

class LineupGridsView final : public QWidget {
  Q_OBJECT

 public:
  explicit LineupGridsView(QWidget* parent);
  void Show(const LineupGrids& grids);
  // Side 1 visitor, 2 home.
  QTableWidget* Grid(int side) const { return grids_[static_cast<std::size_t>(side - 1)]; }
  QLabel* GradeLabel(int side, int line) const {
    return grades_[static_cast<std::size_t>(side - 1)][static_cast<std::size_t>(line)];
  }

 private:
  std::array<QTableWidget*, 2> grids_{};
  std::array<std::array<QLabel*, 4>, 2> grades_{};
};

class PlayerCardView final : public QFrame {
  Q_OBJECT

 public:
  explicit PlayerCardView(QWidget* parent);
  void Show(const PlayerCard& card, const QRect& marker);
  const PlayerCard& Card() const { return card_; }
  // The player's photo, or his stock figure when he has none to show.
  void SetPhoto(const QPixmap& picture);
  QLabel* Photo() const { return photo_; }

 private:
  PlayerCard card_;
  QLabel* name_ = nullptr;
  QLabel* position_ = nullptr;
  std::array<QLabel*, 4> ratings_{};
  std::array<QLabel*, 3> statistics_{};
  QLabel* defended_ = nullptr;
  QLabel* photo_ = nullptr;
};

}  // namespace fb

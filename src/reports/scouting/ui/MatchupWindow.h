#pragma once
// "Team Match-Up Analysis": the offence's formation against the defence's,
// as the game's play stands, with other formations of either side to try.
// The game is read, never changed.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QTableWidget;

namespace fb {

class Game;

inline constexpr int kMatchupCloseSeconds = 10;

class FBMATCH final : public QDialog {
  Q_OBJECT

 public:
  // `playClock` is the game screen's play-clock text, empty when the clock
  // is off. The game outlives the window.
  FBMATCH(const Game& game, const QString& playClock, QWidget* parent = nullptr);
  FBMATCH(const FBMATCH&) = delete;
  FBMATCH& operator=(const FBMATCH&) = delete;

  QListWidget& OffenseList() { return *offenseList_; }
  QListWidget& DefenseList() { return *defenseList_; }
  QTableWidget& CoverGrid() { return *cover_; }
  QTableWidget& ZoneGrid() { return *zone_; }
  QTableWidget& RunGrid() { return *run_; }
  // The game screen keeps the clock current and closes the window at 10
  // seconds or less; true when it closed.
  bool ShowPlayClock(int secondsLeft);

 private:
  void DisplayData();

  const Game& game_;
  QLabel* playClock_ = nullptr;
  QListWidget* offenseList_ = nullptr;
  QListWidget* defenseList_ = nullptr;
  QTableWidget* cover_ = nullptr;
  QTableWidget* zone_ = nullptr;
  QTableWidget* run_ = nullptr;
};

}  // namespace fb

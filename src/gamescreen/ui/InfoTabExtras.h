#pragma once
// The information tab's "%" page (the other games' scores and the analysis
// of the play shown last) and its "Man" page (that play's cover-man match-ups). Both are filled as a
// play is shown and keep only its texts; the game is never read later.

#include <QObject>
#include <array>

#include "engine/ShownPlay.h"
#include "gamescreen/PreviousPlayMatchUps.h"

class QLabel;
class QTabWidget;
class QTableWidget;

namespace fb {

class Game;

class InfoTabExtras final : public QObject {
  Q_OBJECT

 public:
  explicit InfoTabExtras(QTabWidget* tabs);

  // A play is being shown: its analysis fills "%", its match-ups are kept.
  void TakeShownPlay(const Game& game, const ShownPlay& play);
  // A refresh: "Man" shows the kept match-ups, or that a drive begins.
  void ShowMatchUps(const Game& game);

  QTableWidget* AnalysisGrid() const { return analysis_; }
  QTableWidget* ImpactGrid() const { return impact_; }
  QLabel* PlayerLine(int k) const { return players_[static_cast<std::size_t>(k)]; }
  QLabel* MatchUpLine(int k) const { return matchUpLabels_[static_cast<std::size_t>(k)]; }
  // The ticker's two score lines and its time line, k = 0..2.
  QLabel* TickerLabel(int k) const { return tickerLabels_[static_cast<std::size_t>(k)]; }

 Q_SIGNALS:
  // A click on any of the ticker's lines.
  void TickerClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PreviousPlayMatchUps matchUps_;
  std::array<QLabel*, 2> teams_{};
  std::array<QLabel*, 2> formations_{};
  std::array<QLabel*, 2> players_{};
  std::array<QLabel*, 2> photos_{};
  QTableWidget* analysis_ = nullptr;
  QLabel* impactLabel_ = nullptr;
  QTableWidget* impact_ = nullptr;
  std::array<QLabel*, kMatchUpLines + 1> matchUpLabels_{};
  std::array<QLabel*, 3> tickerLabels_{};
};

}  // namespace fb

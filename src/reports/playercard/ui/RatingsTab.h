#pragma once
// The player card's "Ratings" page: what the player would rate at each line
// and defensive position, rested or tired, and rough play results from his
// real season.

#include <optional>

#include "reports/playercard/ui/PlayerCardTab.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace fb {

class GridTable;

class RatingsTab final : public PlayerCardTab {
  Q_OBJECT

 public:
  explicit RatingsTab(QWidget* parent = nullptr);
  RatingsTab(const RatingsTab&) = delete;
  RatingsTab& operator=(const RatingsTab&) = delete;

  QString Caption() const override;
  void Activate(PlayerCardContext& context) override;
  void ShowPlayer(PlayerCardContext& context) override;

  // Read by the tests.
  QGroupBox* PositionFrame() const { return positionFrame_; }
  QCheckBox* PlayingTiredCheck() const { return playingTired_; }
  GridTable* OffenseGrid() const { return offenseGrid_; }
  GridTable* DefenseGrid() const { return defenseGrid_; }
  GridTable* PlayResultGrid(int index) const { return resultGrids_[index]; }
  QLabel* RunningPlayLabel() const { return runningLabel_; }
  QLabel* ReceivingPlayLabel() const { return receivingLabel_; }
  QLabel* PredictableRouteLabel() const { return routeWarning_; }

 private:
  void ShowPositionRatings();

  // The player last shown; "Playing Tired" rates him again.
  std::optional<PlayerCardContext> context_;
  QGroupBox* positionFrame_ = nullptr;
  QCheckBox* playingTired_ = nullptr;
  GridTable* offenseGrid_ = nullptr;
  GridTable* defenseGrid_ = nullptr;
  GridTable* resultGrids_[3] = {};
  QLabel* runningLabel_ = nullptr;
  QLabel* receivingLabel_ = nullptr;
  QLabel* routeWarning_ = nullptr;
};

PlayerCardTab* MakeRatingsTab(QWidget* parent);

}  // namespace fb

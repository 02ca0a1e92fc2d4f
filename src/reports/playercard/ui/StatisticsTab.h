#pragma once
// The "Statistics" page of the player card: the category grids with a row
// per statistics set, and the replay season's line play, playing time and
// game highs along the right edge.

#include <array>

#include "platform/ui/GridTable.h"
#include "reports/playercard/SeasonStatGrids.h"
#include "reports/playercard/ui/PlayerCardTab.h"

namespace fb {

class StatisticsTab final : public PlayerCardTab {
  Q_OBJECT

 public:
  explicit StatisticsTab(QWidget* parent = nullptr);
  StatisticsTab(const StatisticsTab&) = delete;
  StatisticsTab& operator=(const StatisticsTab&) = delete;

  QString Caption() const override;
  void ShowPlayer(PlayerCardContext& context) override;

  // Grid `index` of the page; null for the usage grid, which the usage page
  // shows.
  GridTable* Grid(int index) const { return grids_[static_cast<std::size_t>(index)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Pixels(double twips) const;
  double Twips(int pixels) const;
  void PaintGrid(GridTable* table, const StatGrid& grid);
  void PlaceGrids();

  std::array<GridTable*, kStatGridCount> grids_{};
  int rowUnit_ = kStandardStatRowUnit;
};

PlayerCardTab* MakeStatisticsTab(QWidget* parent);

}  // namespace fb

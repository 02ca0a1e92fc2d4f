#pragma once
// The player card's "History" page: the player's seasons from the chosen
// encyclopedia in grids by category on an inner tab strip, with the three
// lists that choose the encyclopedia, real or replay figures, and all or
// only earlier seasons. The choices are kept in the set-up and saved at
// once.

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/TextGrid.h"
#include "reports/playercard/CareerHistory.h"
#include "reports/playercard/EncyclopediaIndex.h"
#include "reports/playercard/ui/PlayerCardTab.h"

class QComboBox;
class QLabel;
class QTabWidget;

namespace fb {

class GridTable;

class HistoryTab final : public PlayerCardTab {
  Q_OBJECT

 public:
  explicit HistoryTab(QWidget* parent = nullptr);

  QString Caption() const override { return "History"; }
  void Activate(PlayerCardContext& context) override;
  void ShowPlayer(PlayerCardContext& context) override;

  // The statistics page's grids for a player and a tab width in twips: the
  // history grids take their headings, widths and current-season row from
  // them. Without a source the grids have no headings and the current
  // season no figures.
  using StatisticsGridSource = std::function<std::vector<TextGrid>(const PlayerCardContext&, int)>;
  void SetStatisticsGrids(StatisticsGridSource source) { statisticsGrids_ = std::move(source); }

  const CareerHistory& Shown() const { return history_; }
  const EncyclopediaIndex& Index() const { return index_; }

 private:
  void DisplayHistory();
  // Stores a list's choice in the set-up and shows the page again.
  void Choose(void (*store)(ProgramSetupRecord&, int), int index);

  PlayerCardContext* context_ = nullptr;
  StatisticsGridSource statisticsGrids_;
  // Lives as long as the window, so that stepping through players reads the
  // encyclopedia once.
  EncyclopediaIndex index_;
  CareerHistory history_;

  QTabWidget* pages_ = nullptr;
  std::array<GridTable*, kHistoryGridCount> grids_{};
  QLabel* historyLabel_ = nullptr;
  QComboBox* encyclopediaList_ = nullptr;
  QComboBox* historySeasons_ = nullptr;
  QComboBox* encyclopediaZlist_ = nullptr;
};

PlayerCardTab* MakeHistoryTab(QWidget* parent);

}  // namespace fb

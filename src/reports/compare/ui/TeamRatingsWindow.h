#pragma once
// "Team Ratings Analysis": every team's lineups rated formation by
// formation, offence and defence, sorted by a clicked column.

#include <QDialog>
#include <optional>

#include "reports/compare/TeamRatingsAnalysis.h"
#include "reports/output/Report.h"

class QTabBar;
class QTabWidget;
class QTableWidget;

namespace fb {

class FBTeamRatingsAnalysis final : public QDialog {
  Q_OBJECT

 public:
  FBTeamRatingsAnalysis(ReportContext reports, QWidget* parent = nullptr);
  FBTeamRatingsAnalysis(const FBTeamRatingsAnalysis&) = delete;
  FBTeamRatingsAnalysis& operator=(const FBTeamRatingsAnalysis&) = delete;

  QTableWidget& OffenseGrid() { return *offenseGrid_; }
  QTableWidget& DefenseGrid() { return *defenseGrid_; }
  QTabBar& OffenseTabs() { return *offenseTabs_; }
  QTabBar& DefenseTabs() { return *defenseTabs_; }
  // A click on a column of either grid.
  void ClickOffenseColumn(int column);
  void ClickDefenseColumn(int column);

 private:
  void ShowOffense();
  void ShowDefense();

  std::optional<TeamRatingsAnalysis> analysis_;
  // No column is current before the first click, so nothing is sorted.
  int offenseColumn_ = 0;
  int defenseColumn_ = 0;
  QTabBar* offenseTabs_ = nullptr;
  QTabBar* defenseTabs_ = nullptr;
  QTableWidget* offenseGrid_ = nullptr;
  QTableWidget* defenseGrid_ = nullptr;
};

}  // namespace fb

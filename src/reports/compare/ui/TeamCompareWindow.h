#pragma once
// "Team Comparison Charts": the offence, defence and special-teams charts of
// the chosen divisions' teams with their League lines, sorted by a click on
// a column header, and the comparison report of the chart chosen.

#include <QDialog>
#include <array>
#include <vector>

#include "reports/compare/CompareCharts.h"
#include "reports/output/Report.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableWidget;

namespace fb {

class TEAMCOMPAREFORM final : public QDialog {
  Q_OBJECT

 public:
  TEAMCOMPAREFORM(ReportContext reports, QWidget* parent = nullptr);
  ~TEAMCOMPAREFORM() override;
  TEAMCOMPAREFORM(const TEAMCOMPAREFORM&) = delete;
  TEAMCOMPAREFORM& operator=(const TEAMCOMPAREFORM&) = delete;

  // What tests read and click.
  QTableWidget& ChartGrid(CompareChartKind kind) { return *charts_[Index(kind)]; }
  QTableWidget& LeagueGrid(CompareChartKind kind) { return *leagues_[Index(kind)]; }
  QListWidget& DivisionList() { return *divisions_; }
  QLineEdit& MainCount() { return *mainCount_; }
  QLineEdit& SecondaryCount() { return *secondaryCount_; }
  QRadioButton& ChartOption(CompareChartKind kind) { return *options_[Index(kind)]; }
  void ClickHeader(CompareChartKind kind, int column);
  void ViewReport();
  void Exit();
  // Reloads the charts from the divisions selected in the list.
  void LoadTeamDataCompare();

 private:
  static std::size_t Index(CompareChartKind kind) { return static_cast<std::size_t>(kind); }
  void ShowChart(CompareChartKind kind);
  void SelectAllDivisions(bool selected);
  CompareChartKind ChosenKind() const;

  ReportContext reports_;
  bool selectionBusy_ = true;
  std::array<CompareChart, 3> shown_{};
  CompareHeaderSort headerSort_;
  std::array<QTableWidget*, 3> charts_{};
  std::array<QTableWidget*, 3> leagues_{};
  std::array<QRadioButton*, 3> options_{};
  QListWidget* divisions_ = nullptr;
  QLineEdit* mainCount_ = nullptr;
  QLineEdit* secondaryCount_ = nullptr;
};

}  // namespace fb

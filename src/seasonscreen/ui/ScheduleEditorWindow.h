#pragma once
// "Schedule Menu": the season's schedule a week at a time, to add, remove
// and re-coach games, set weekdays, view one team's schedule, generate a
// new season, erase scores, print, export and import; "&Save Sked" writes it
// and "&Cancel" goes back to the saved file. Every edit changes the schedule
// in memory only.

#include <QDialog>
#include <vector>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace fb {

class GridTable;

class ScheduleEditorWindow final : public QDialog {
  Q_OBJECT

 public:
  // Works on the league's schedule as loaded. Every service must outlive
  // the window.
  ScheduleEditorWindow(ReportContext reports, DialogRunner& dialogs, QWidget* parent = nullptr);
  ScheduleEditorWindow(const ScheduleEditorWindow&) = delete;
  ScheduleEditorWindow& operator=(const ScheduleEditorWindow&) = delete;

  int Week() const { return week_; }
  GridTable& WeekGrid() const { return *weekGrid_; }
  GridTable& ViewGrid() const { return *viewGrid_; }
  QLabel& GameCount() const { return *gameCount_; }
  QMenu& ToolsMenu() const { return *tools_; }
  // The schedule index of each week-grid row, row 0 first.
  const std::vector<int>& WeekGameRows() const { return weekGameRows_; }

  // What the controls do, callable without the mouse.
  void ShowWeek(int week);
  void ClickWeekGrid(int row, int column);
  // Positions in the sorted road and home lists, -1 for none.
  void AddGame(int roadPosition, int homePosition);
  void RemoveGame(int row);
  void ViewTeam(int position);
  void ChooseFavorite(int position);
  void Generate();
  void EraseScores();
  void ExportSchedule();
  void ImportSchedule();
  void RestoreOriginal();
  void PrintSchedule();
  void SaveSked();
  void CancelSked();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Schedule& Games() { return reports_.league.schedule; }
  const TeamCityTable& Cities() const { return reports_.league.teams.TeamCities; }
  void BuildControls();
  void BuildMenu();
  void Activate();
  void DisplaySked();
  void SizeColumns();
  bool ReloadAndWriteBack();

  ReportContext reports_;
  DialogRunner& dialogs_;
  int week_ = 1;
  std::vector<int> weekGameRows_;
  // Sorted list position to team slot, for the road, home and view lists.
  std::vector<int> teamListMap_;
  // Slot order, for the favourite list.
  std::vector<int> favoriteTeamMap_;

  GridTable* weekGrid_ = nullptr;
  GridTable* viewGrid_ = nullptr;
  QLabel* weekLabel_ = nullptr;
  QLabel* gameCount_ = nullptr;
  QListWidget* roadList_ = nullptr;
  QListWidget* homeList_ = nullptr;
  QComboBox* favorite_ = nullptr;
  QComboBox* viewList_ = nullptr;
  QLineEdit* divisionText_ = nullptr;
  QLineEdit* weekText_ = nullptr;
  QLineEdit* gameText_ = nullptr;
  QMenu* tools_ = nullptr;
};

}  // namespace fb

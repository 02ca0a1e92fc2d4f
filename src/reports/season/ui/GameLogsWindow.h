#pragma once
// "Game Logs": a team, then one of its players, then a tab; the grid shows
// his lines of that tab game by game and his season totals, and "View/Print"
// sends the grid to the report output.

#include <QDialog>
#include <vector>

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"
#include "reports/season/PlayerGameLogs.h"

class QLabel;
class QListWidget;
class QTabWidget;

namespace fb {

class GridTable;

class FBGAMELOG final : public QDialog {
  Q_OBJECT

 public:
  // Every service in `context` must outlive the window.
  explicit FBGAMELOG(ReportContext context, QWidget* parent = nullptr);
  FBGAMELOG(const FBGAMELOG&) = delete;
  FBGAMELOG& operator=(const FBGAMELOG&) = delete;

  // Rebuilds the team list and the empty grid, unless the window is coming
  // back from its own report.
  void Activate();

  QListWidget& TeamList() { return *teams_; }
  QListWidget& PlayerList() { return *players_; }
  QTabWidget& Tabs() { return *tabs_; }
  const GridTable& Grid() const { return *grid_; }
  const QLabel& PlayerLabel() const { return *playerLabel_; }
  // "View/Print".
  void ViewPrint();

 private:
  void ChooseTeam(int row);
  void ChoosePlayer(int row);
  void DisplayPlayer();
  void ShowGrid(const TextGrid& grid);

  ReportContext context_;
  bool keepDisplay_ = false;
  std::vector<GameLogTeamChoice> teamChoices_;
  std::vector<GameLogPlayerChoice> playerChoices_;
  GameLogTeam team_;
  int slot_ = 0;
  TextGrid shown_;

  QListWidget* teams_ = nullptr;
  QListWidget* players_ = nullptr;
  QLabel* teamLabel_ = nullptr;
  QLabel* playerLabel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  GridTable* grid_ = nullptr;
};

// Puts "PLAYERGAMELOGS" into the main window's commands.
void RegisterGameLogsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window);

}  // namespace fb

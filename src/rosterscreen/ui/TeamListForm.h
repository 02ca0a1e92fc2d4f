#pragma once
// "Organize Teams and Rosters": the league's 192 team slots by division on
// two tabs, a summary of the team last clicked, the league's and the
// divisions' names, and the commands that work on a team or a slot. The
// team choice opens the roster screen on the chosen team.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/League.h"
#include "store/PlaySide.h"
#include "store/ProgramState.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace fb {

class TeamListForm final : public QDialog {
  Q_OBJECT

 public:
  TeamListForm(ProgramState& program, League& league, Prompt& prompt, ReportState& reports, ReportPresenter& presenter,
               DialogRunner& dialogs, QWidget* parent = nullptr);
  ~TeamListForm() override;

  // Rebuilds the grids and division boxes of the shown tab.
  void RemakeTeamList();
  void ChooseTab(int tab);
  // A click on row `row` (from 0) of grid 1..9.
  void ClickGrid(int grid, int row);
  // The team choice: the roster screen on the chosen slot.
  void TeamChosen();
  int CurrentTeamNumber() const { return currentTeam_; }
  // What the roster screen's standing label opens; without one it is inert.
  void SetPlayoffPictureOpener(std::function<void(QWidget& over)> open) { openPlayoffPicture_ = std::move(open); }

  QPushButton* Button(const std::string& control) const;
  QListWidget* Grid(int grid) const { return grids_[static_cast<std::size_t>(grid - 1)]; }
  QLineEdit* DivisionBox(int division) const { return divisionBoxes_[static_cast<std::size_t>(division - 1)]; }
  QLineEdit* LeagueBox() const { return leagueBox_; }
  QFrame* TeamFrame() const { return teamFrame_; }
  QLabel* RecordLabel() const { return recordLabel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void ViewRoster();
  void ModifyTeam();
  void CreateTeam();
  void EraseTeam();
  void MoveTeam();
  void ImportTeam();
  void FreeAgents();
  void ShowTeamSummary();
  void SaveNames();
  void Leave();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  ReportState& reports_;
  ReportPresenter& presenter_;
  DialogRunner& dialogs_;
  std::function<void(QWidget& over)> openPlayoffPicture_;
  int tab_ = 0;
  int currentTeam_ = 0;
  bool left_ = false;

  QTabBar* tabs_ = nullptr;
  std::array<QListWidget*, 9> grids_{};
  std::array<QLineEdit*, 18> divisionBoxes_{};
  QLineEdit* leagueBox_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QFrame* teamFrame_ = nullptr;
  QLabel* cityLabel_ = nullptr;
  QLabel* nicknameLabel_ = nullptr;
  QLabel* coachLabel_ = nullptr;
  QLabel* recordLabel_ = nullptr;
  QLabel* logoImage_ = nullptr;
  std::map<std::string, QPushButton*, std::less<>> buttons_;
};

}  // namespace fb

#pragma once
// "Team Reports": one team's reports by tab, its played and coming games
// with their box scores, and the custom report of chosen sections for the
// team or the whole league. The window loads each team into a side of its
// own, so the teams a game or the roster screen holds stay as they are.

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "reports/output/Report.h"
#include "reports/teamreports/TeamReportTabs.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace fb {

class StatGridPanel;

class TEAMREPORTS final : public QDialog {
  Q_OBJECT

 public:
  // `heldTeam` 1..192 holds the window to that team, as the roster screen
  // opens it; 0 lets the user pick any team, starting with the lowest city.
  TEAMREPORTS(ReportContext reports, int heldTeam, QWidget* parent = nullptr);
  ~TEAMREPORTS() override;
  TEAMREPORTS(const TEAMREPORTS&) = delete;
  TEAMREPORTS& operator=(const TEAMREPORTS&) = delete;

  // What tests read and click.
  QListWidget& TeamList() { return *teamList_; }
  QListWidget& GameList() { return *gameList_; }
  QTabBar& Tabs() { return *tabs_; }
  QPlainTextEdit& TextView() { return *textView_; }
  StatGridPanel& StatPanel() { return *statPanel_; }
  QLabel& Header() { return *header_; }
  QRadioButton& RealOption() { return *real_; }
  QRadioButton& ReplayOption() { return *replay_; }
  QRadioButton& AllTeamsOption() { return *allTeams_; }
  QCheckBox& SectionBox(TeamReportSection section) { return *sections_[static_cast<std::size_t>(section)]; }
  void BuildCustomReport();
  void ViewPrint();
  void OpenGame(int row);
  int CurrentTeam() const { return team_ ? team_->teamNumber : 0; }

 private:
  void FillTeamList();
  void ChooseTeam(int row);
  void ShowHeader();
  void ShowGames();
  void ShowTab();
  void ShowStatGrids();
  StatsKindCode ChosenSet() const;
  bool NoTeamChosen();

  ReportContext reports_;
  int heldTeam_ = 0;
  std::vector<int> listTeams_;
  std::optional<LoadedTeamReport> team_;

  QListWidget* teamList_ = nullptr;
  QListWidget* gameList_ = nullptr;
  QLabel* header_ = nullptr;
  QLabel* logo_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QPlainTextEdit* textView_ = nullptr;
  StatGridPanel* statPanel_ = nullptr;
  QRadioButton* real_ = nullptr;
  QRadioButton* replay_ = nullptr;
  QRadioButton* allTeams_ = nullptr;
  QRadioButton* oneTeam_ = nullptr;
  QGroupBox* viewFrame_ = nullptr;
  std::array<QCheckBox*, static_cast<std::size_t>(TeamReportSection::Count)> sections_{};
};

}  // namespace fb

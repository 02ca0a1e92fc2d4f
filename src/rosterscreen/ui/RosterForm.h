#pragma once
// The roster screen: one team's players in eighteen views, its lineups and
// depth charts, statistics and history, the team banner and the commands
// that work on the team. It is always shown modally. In team management
// mode the team is saved when the screen is left or another team is chosen;
// in game lineup mode it works on a side of the running game and writes
// nothing.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextGrid.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "rosterscreen/RosterContext.h"
#include "rosterscreen/RosterLayout.h"
#include "rosterscreen/RosterScreen.h"
#include "rosterscreen/ui/RosterCommands.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabBar;
class QTabWidget;
class QVBoxLayout;

namespace fb {

class GridTable;

class RosterForm final : public QDialog {
  Q_OBJECT

 public:
  // `side` is the side shown: the caller's own in team management mode
  // (loaded already), a side of `game` in game lineup mode. Every service
  // must outlive the window.
  RosterForm(ProgramState& program, League& league, Prompt& prompt, PlaySide& side, int sideNumber, Game* game,
             ReportState& reports, ReportPresenter& presenter, QWidget* parent = nullptr);
  RosterForm(const RosterForm&) = delete;
  RosterForm& operator=(const RosterForm&) = delete;
  ~RosterForm() override;

  // The activation: the team list, the enabling of every command, and the
  // whole team shown again. Runs by itself whenever the screen becomes the
  // active window.
  void Activate();

  const RosterScreenState& State() const { return state_; }
  const RosterLayout& Layout() const { return layout_; }
  // The side whose lineups the running internet game must send once the
  // screen is left; 0 none.
  int LineupSideToSend() const { return lineupToSend_; }
  QAction* ActionFor(std::string_view control) const;

  // What the screen's commands work with; the commands of other folders'
  // windows reach the screen through these (RosterCommands.h).
  RosterContext& Context() { return context_; }
  RosterScreenState& MutableState() { return state_; }
  ReportContext& Reports() { return reportContext_; }
  // The player grid as last drawn, rows in their shown order.
  const TextGrid& PlayerGrid() const { return playerGrid_; }
  // Windows opened from the screen are run through this; tests replace it.
  DialogRunner& Dialogs() { return *dialogs_; }
  void SetDialogRunner(DialogRunner& dialogs) { dialogs_ = &dialogs; }
  // What a click on the standing label opens over the screen: the playoff
  // picture, a window of a later layer. Without one the label is inert.
  void SetPlayoffPictureOpener(std::function<void(QWidget& over)> open) { openPlayoffPicture_ = std::move(open); }

  // The redraws a command asks for when it is done.
  void DisplayTeam();
  void ShowRosterTab();
  void ShowFormationLineup();
  void ShowPayrollLabels();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildMenus();
  QWidget* BuildLeftColumn();
  QWidget* BuildLineupPage();
  QWidget* BuildDepthPage();
  QWidget* BuildBanner();
  QWidget* BuildRosterTabs();
  QWidget* BuildPlayerPage();
  QWidget* BuildTeamPage();
  QWidget* BuildStatsPage();
  QWidget* BuildHistoryPage();
  QWidget* BuildBottomStrip();
  void Connect();
  void ApplyFonts();
  void Register(std::string_view control, QObject* object);

  void ApplyEnabling();
  void DisplayTeamLogo();
  void DisplayCoachImage();
  void DisplayUniformImage(int n);
  void ShowDepthChartGrids();
  void ShowPlayerView(int tab);
  void ShowPhotoStrip(int tab);
  void ShowTeamTab();
  void ShowRosterStatGrids();
  void ShowTeamHistoryGrid();
  void ShowFormationLists();
  void RedoToolTips();

  void ChooseLineupTab(int tab);
  void SelectPlayerRow(int row);
  void SortByHeading(int column);
  void PlaceOnDepthGrid(int which, int row, int column);
  void PutInLineup(int item);
  void SwitchTeam(int entry);
  void RunCommand(std::string_view control);
  void HandReport(const Report& report);
  void SaveSetup();
  void LeaveScreen();
  void Beep();
  bool PassGamePlanGuard();
  // Runs one handler with the activation held back until it is done.
  template <class Handler>
  void Handle(Handler&& handler);

  RosterContext context_;
  ReportContext reportContext_;
  RosterScreenState state_;
  RosterLayout layout_;
  TextGrid playerGrid_;
  TextGrid historyGrid_;
  std::array<TextGrid, 3> depthGrids_;
  int lineupToSend_ = 0;
  ModalDialogRunner modalDialogs_;
  DialogRunner* dialogs_ = &modalDialogs_;
  std::function<void(QWidget& over)> openPlayoffPicture_;
  RosterCommandMap commands_;

  std::map<std::string, QObject*, std::less<>> controls_;
  std::map<std::string, QAction*, std::less<>> actions_;
  QMenu* playerMenu_ = nullptr;

  // Left column.
  QTabWidget* masterTab_ = nullptr;
  QTabBar* lineupTabs_ = nullptr;
  QLabel* lineupLabel_ = nullptr;
  QListWidget* list9_ = nullptr;
  QListWidget* offenseList_ = nullptr;
  QListWidget* defenseList_ = nullptr;
  QLabel* offHelpLabel_ = nullptr;
  QLabel* defHelpLabel_ = nullptr;
  QLabel* coverageHelpLabel_ = nullptr;
  QLabel* offenseBaseLabel_ = nullptr;
  QLabel* defenseBaseLabel_ = nullptr;
  QComboBox* basicOffenseList_ = nullptr;
  QComboBox* basicDefenseList_ = nullptr;
  QLabel* defaultRbsetLabel_ = nullptr;
  QComboBox* defaultRbsetList_ = nullptr;
  QLabel* secondPuntReturnerNote_ = nullptr;
  std::array<QTabBar*, 3> depthTabs_{};
  std::array<GridTable*, 3> depthGridTables_{};

  // Banner and the roster tabs.
  QFrame* bannerShape_ = nullptr;
  QLabel* teamButton_ = nullptr;
  QLabel* logoImage_ = nullptr;
  QLabel* logoImage2_ = nullptr;
  QTabWidget* rosterTab_ = nullptr;
  std::vector<QVBoxLayout*> playerPageLayouts_;
  QWidget* playerPage_ = nullptr;
  GridTable* grid_ = nullptr;
  QWidget* photoBox_ = nullptr;
  std::vector<QLabel*> photoImages_;
  std::vector<QLabel*> photoLabels_;
  std::vector<int> photoSlotPlayers_;
  GridTable* scheduleGrid_ = nullptr;
  GridTable* rankGrid_ = nullptr;
  QListWidget* statPictureList_ = nullptr;
  QScrollArea* statScroll_ = nullptr;
  QWidget* statPicture_ = nullptr;
  std::array<GridTable*, 10> statGrids_{};
  std::array<GridTable*, 10> statHeaderGrids_{};
  GridTable* historyGridTable_ = nullptr;
  QListWidget* historyGridList_ = nullptr;
  QListWidget* encyclopediaList_ = nullptr;

  // Bottom strip.
  QCheckBox* ageCheck_ = nullptr;
  QCheckBox* valueCheck_ = nullptr;
  QCheckBox* durabilityCheck_ = nullptr;
  QCheckBox* photosCheck_ = nullptr;
  QRadioButton* realOption_ = nullptr;
  QRadioButton* replayOption_ = nullptr;
  std::array<QLabel*, 2> uniformImages_{};
  QLabel* coachImage_ = nullptr;
  QLabel* coachLabel_ = nullptr;
  QLabel* playerCountLabel_ = nullptr;
  QLabel* salaryLabel_ = nullptr;
  QLabel* stadiumLabel_ = nullptr;
  QLabel* playoffModuleLabel_ = nullptr;
  QComboBox* teamList_ = nullptr;
  QPushButton* okButton_ = nullptr;

  // Set while the window fills its own lists, whose signals would
  // otherwise act as clicks.
  bool filling_ = false;
  bool activating_ = false;
  bool leaving_ = false;
  bool skipNextActivation_ = false;
  // A command that asks the user is under way: the screen's return to the
  // front after each question waits until the command is done.
  int commandDepth_ = 0;
  bool activationPending_ = false;
  TeamBanner banner_;
};

}  // namespace fb

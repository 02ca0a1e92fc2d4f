#pragma once
// The draft window: the board of free agents by position group, the team on
// the clock and the commands that draft, suggest, run the round-by-round
// draft and open its settings. The draft itself is the core's; the window
// shows its state and hands clicks to it.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "office/DraftBoard.h"
#include "office/DraftRun.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "store/League.h"
#include "store/ProgramState.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace fb {

class GridTable;

// What the window needs of windows above its own folder. An empty hook
// leaves its command disabled.
struct DraftWindowHooks {
  // Writes the lines to the report file and shows them.
  std::function<void(const std::vector<std::string>& lines)> showReport;
  // The save-as-CSV window on the board grid.
  std::function<void(QTableWidget& grid)> saveCsv;
  // The player card on an agent, as his pool records hold him.
  std::function<void(const PlayerBlock& agent)> viewPlayer;
};

class FBdraft final : public QDialog {
  Q_OBJECT

 public:
  // `rosterTeam` is the roster screen's team, put on the clock; 0 when the
  // window is opened from elsewhere. Every service outlives the window.
  FBdraft(ProgramState& program, League& league, Prompt& prompt, DialogRunner& dialogs, DraftWindowHooks hooks,
          int rosterTeam = 0, QWidget* parent = nullptr);
  ~FBdraft() override;
  FBdraft(const FBdraft&) = delete;
  FBdraft& operator=(const FBdraft&) = delete;

  const DraftInProgress& Draft() const { return draft_; }
  const DraftBoard& Board() const { return board_; }

  // The board's mouse press on grid row `row` (0 the heading).
  void PressBoardRow(int row, Qt::MouseButton button);
  // The team lists' choices, by entry index.
  void ChooseDraftTeam(int index);
  void ViewTeamPicks(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildControls();
  void Activate();
  bool FromRosterScreen() const;
  DraftRunContext RunContext();
  void RebuildBoard();
  void Search(const QString& text);
  void DisplayPlayer();
  void ClearPlayerFrame();
  void ShowTeamOnClock(int team);
  void ShowRound(int round);
  void ChooseDraftMode(int mode);
  void DraftPlayer();
  void DraftAgent();
  void ComputerSuggest();
  void ContinueDraftCommand();
  void ViewPrint();
  void ViewPrintAll();
  void ModifyDraftOrder();
  void GeneralManagers();
  void SetEligibility();
  void DeletePartial();
  void ViewPlayer();
  void Exit();

  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  DialogRunner& dialogs_;
  DraftWindowHooks hooks_;
  TeamLoadContext load_;
  DraftInProgress draft_;
  DraftBoard board_;
  BoardSortOrder sortOrder_ = BoardSortOrder::Rating;
  std::vector<int> DraftTeamOrder;
  bool prepared_ = false;
  bool running_ = false;

  QLineEdit* search_ = nullptr;
  QComboBox* groupList_ = nullptr;
  QComboBox* sortList_ = nullptr;
  QPushButton* csv_ = nullptr;
  QGroupBox* playerFrame_ = nullptr;
  QPushButton* draftCommand_ = nullptr;
  QPushButton* viewPlayer_ = nullptr;
  QLabel* positionLabel_ = nullptr;
  QLabel* teamLabel_ = nullptr;
  QLabel* pickLabel_ = nullptr;
  QComboBox* picksList_ = nullptr;
  QComboBox* teamList_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QRadioButton* roundByRound_ = nullptr;
  QGroupBox* pauseFrame_ = nullptr;
  QRadioButton* pauses_[3] = {};
  QPushButton* orderCommand_ = nullptr;
  QPushButton* managersCommand_ = nullptr;
  QPushButton* suggestCommand_ = nullptr;
  QPushButton* continueCommand_ = nullptr;
  QPushButton* deletePartial_ = nullptr;
  GridTable* grid_ = nullptr;
  QLabel* available_ = nullptr;
};

}  // namespace fb

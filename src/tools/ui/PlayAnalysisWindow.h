#pragma once
// "Tolvane Play Analysis": the play analysis board's window. It shows the
// board's state and turns each click into one board call; the board holds
// every rule. The window stays loaded between showings, so its teams and
// choices are there at the next opening; the close box is refused with a
// beep and "Exit" hides it.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "rosterscreen/ui/RosterCommands.h"
#include "tools/AnalysisBoard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fb {
class RosterForm;
}

namespace fb {

class PlayAnalysisWindow final : public QDialog {
  Q_OBJECT

 public:
  PlayAnalysisWindow(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                     QWidget* parent = nullptr);
  ~PlayAnalysisWindow() override;

  // Each showing: the team lists again, the last teams (or the roster
  // screen's team, the first time) chosen and loaded.
  void Activate(int rosterTeam = 0);

  AnalysisBoard& Board() { return *board_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Build();
  QWidget* BuildSituation();
  QWidget* BuildOffense();
  QWidget* BuildDefense();
  QWidget* BuildLists();
  // Shows the board's state in every control; no control acts meanwhile.
  void Fill();
  void FillToggles();
  void FillDefenceToggles();
  QWidget* BuildDefenceToggles(QWidget* parent);
  QWidget* BuildMatchups(QWidget* parent);
  void SituationChanged();
  void Tell(const BoardOutcome& outcome);
  void TestRow(bool pass, int row);
  void FocusLastList();

  ProgramState& program_;
  Prompt& prompt_;
  ReportContext reports_;
  std::unique_ptr<AnalysisBoard> board_;
  bool filling_ = false;

  QListWidget* offenseTeams_ = nullptr;
  QListWidget* defenseTeams_ = nullptr;
  QComboBox* quarter_ = nullptr;
  QComboBox* clock_ = nullptr;
  QComboBox* down_ = nullptr;
  QComboBox* toGo_ = nullptr;
  QComboBox* toGoal_ = nullptr;
  QComboBox* temperature_ = nullptr;
  QComboBox* precipitation_ = nullptr;
  QComboBox* wind_ = nullptr;
  QComboBox* qbUsage_ = nullptr;
  QComboBox* usage_ = nullptr;
  QCheckBox* home_ = nullptr;
  QCheckBox* slow_ = nullptr;
  QCheckBox* hurry_ = nullptr;
  QComboBox* testCount_ = nullptr;

  QListWidget* offensePlatoons_ = nullptr;
  QListWidget* alignments_ = nullptr;
  std::array<QPushButton*, 7> players_{};
  std::array<QPushButton*, kBoardOptionCount + 1> options_{};
  // 1, 2 the backs, 3, 4 the tight ends: name, "W" and "BK" labels.
  std::array<QLabel*, 5> backNames_{};
  std::array<QPushButton*, 5> wideLabels_{};
  std::array<QPushButton*, 5> blockers_{};
  QListWidget* coverList_ = nullptr;

  QListWidget* defensePlatoons_ = nullptr;
  std::array<QPushButton*, kBoardCallCount> calls_{};
  QListWidget* coverage_ = nullptr;
  QListWidget* blitz_ = nullptr;
  QListWidget* key_ = nullptr;
  QListWidget* doubled_ = nullptr;
  QListWidget* spy_ = nullptr;
  // The small toggles of the defence, with the board's label state each
  // shows: one group per kind.
  struct DefenceToggle {
    QPushButton* label = nullptr;
    int kind = 0;
    int number = 0;
  };
  std::vector<DefenceToggle> defenceToggles_;
  std::array<QPushButton*, 4> zoneBacks_{};
  QPushButton* runSupport_ = nullptr;
  QPushButton* swap_ = nullptr;
  QWidget* matchups_ = nullptr;
  std::array<QLabel*, 6> matchupLines_{};
  std::array<QComboBox*, 6> coverPreferences_{};
  QLabel* zoneBackNames_ = nullptr;

  QTabWidget* tabs_ = nullptr;
  QLabel* runHeader_ = nullptr;
  QLabel* passHeader_ = nullptr;
  QListWidget* runList_ = nullptr;
  QListWidget* passList_ = nullptr;
};

// The program's one board window, made at its first opening and kept while
// the program runs: Reports -> "Play Analysis" and the roster screen's two
// "Play Analysis" commands, which it joins to every roster screen for as
// long as it lives.
class PlayAnalysisOpener {
 public:
  PlayAnalysisOpener(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                     DialogRunner& dialogs, QWidget& mainWindow);
  ~PlayAnalysisOpener();
  PlayAnalysisOpener(const PlayAnalysisOpener&) = delete;
  PlayAnalysisOpener& operator=(const PlayAnalysisOpener&) = delete;

  // Shows the board modally; `rosterTeam` is chosen on both sides when the
  // board has no teams yet.
  void Open(int rosterTeam = 0);
  // The roster screen's entry: refused with a beep during a game; otherwise
  // the screen's team is saved first and read back afterwards.
  void OpenFromRoster(RosterForm& form);

  PlayAnalysisWindow* Window() { return window_.get(); }

 private:
  ProgramState& program_;
  League& league_;
  Prompt& prompt_;
  ReportContext reports_;
  DialogRunner& dialogs_;
  QWidget& mainWindow_;
  std::unique_ptr<PlayAnalysisWindow> window_;
  ScopedRosterCommandGroup rosterCommands_;
};

}  // namespace fb

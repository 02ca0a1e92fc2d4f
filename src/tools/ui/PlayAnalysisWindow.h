#pragma once
// "Tolvane Play Analysis": the play analysis board's window. It shows the
// board's state and turns each click into one board call; the board holds
// every rule. The window stays loaded between showings, so its teams and
// choices are there at the next opening; the close box is refused with a
// beep and "Exit" hides it.

#include <QDialog>
#include <QRect>
#include <array>
#include <filesystem>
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
class QResizeEvent;
class QTabWidget;

namespace fb {
class RosterForm;
}

namespace fb {

class PlayAnalysisWindow final : public QDialog {
  Q_OBJECT

 public:
  // A missing `backgroundPicture` leaves the window's plain look.
  PlayAnalysisWindow(ProgramState& program, League& league, Prompt& prompt, ReportContext reports,
                     QWidget* parent = nullptr, const std::filesystem::path& backgroundPicture = {});
  ~PlayAnalysisWindow() override;

  // Each showing: the team lists again, the last teams (or the roster
  // screen's team, the first time) chosen and loaded.
  void Activate(int rosterTeam = 0);

  AnalysisBoard& Board() { return *board_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  // Every control has its place in the board's design, in twips; the window
  // scales them all, and the fonts, to its own size.
  void Place(QWidget* widget, int left, int top, int width, int height);
  QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width);
  void ApplyPlacement();
  void Build();
  QWidget* BuildSituation();
  QWidget* BuildOffense();
  QWidget* BuildDefense();
  QWidget* BuildLists();
  // Shows the board's state in every control; no control acts meanwhile.
  void Fill();
  void FillToggles();
  void FillDefenceToggles();
  void BuildDefenceToggles(QWidget* frame);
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
  struct Placement {
    QWidget* widget = nullptr;
    QRect twips;
  };
  std::vector<Placement> placements_;
  // The screen's width over its height, for the list headers' largest size.
  double screenAspect_ = 1.63;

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
  QLabel* freeSafetyLabel_ = nullptr;
  QComboBox* freeSafety_ = nullptr;
  QCheckBox* rotate_ = nullptr;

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
                     DialogRunner& dialogs, QWidget& mainWindow, std::filesystem::path backgroundPicture = {});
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
  std::filesystem::path backgroundPicture_;
  std::unique_ptr<PlayAnalysisWindow> window_;
  ScopedRosterCommandGroup rosterCommands_;
};

}  // namespace fb

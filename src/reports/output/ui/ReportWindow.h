#pragma once
// `STATREPORT`, the report window: reads the report file on every showing
// and paints one screen of its lines in a fixed-pitch font, with heading
// bands, team colour marks and underlines as the core decides them, under a
// header of logos, team line and score grid for box scores and team
// reports. A side-by-side box score is handed to the box score view, which
// the window shows under its header instead of the lines.

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "reports/output/Report.h"
#include "reports/output/ReportWindowModel.h"
#include "reports/output/ui/ReportFileActions.h"

class QAbstractScrollArea;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace fb {

struct ProgramState;
class ReportLinesArea;

// Builds the box score view of the loaded lines inside `parent`; null when
// there is none.
using BoxViewFactory = std::function<QWidget*(QWidget* parent, const std::vector<std::string>& lines)>;
// Shows the game film `film` from play `play` over the report window.
using FilmOpener = std::function<void(const std::filesystem::path& film, int play)>;

class STATREPORT final : public QDialog {
  Q_OBJECT

 public:
  STATREPORT(ProgramState& state, ReportState& reports, Prompt& prompt, ReportFileActions actions,
             BoxViewFactory boxView, QWidget* parent = nullptr);
  ~STATREPORT() override;
  STATREPORT(const STATREPORT&) = delete;
  STATREPORT& operator=(const STATREPORT&) = delete;

  // What every showing does: size the window, read the report file and
  // paint, unless a window shown over this one asked to keep it as it was.
  void Activate();
  // `EXITREPORT`: the menu's Exit and the close box. Empties the report, its
  // header and footer texts and the report file.
  void ExitReport();

  const ReportWindowModel& Model() const { return model_; }
  const std::vector<PaintedLine>& Screen() const { return screen_; }
  int TopLine() const { return topLine_; }
  int WheelStep() const { return wheelStep_; }
  bool BoxViewActive() const { return boxViewActive_; }
  QWidget* BoxView() const { return boxView_; }
  // The places beside the visitor's (1) and the home team's (2) logo that
  // the box score view fills with its star players; shown with the view.
  QWidget* HeaderSlot(int side) const { return headerSlots_.at(static_cast<std::size_t>(side - 1)); }
  QAbstractScrollArea* LinesArea() const;
  // The film search box; the box score view's film section shows it.
  QLineEdit* SearchText() const { return searchText_; }
  QGroupBox* SearchFrame() const { return searchFrame_; }
  // Lines a screen of the current size shows whole.
  int VisibleLines() const;
  // True once the close box has closed the window: it is built anew for the
  // next report.
  bool ClosedByCloseBox() const { return closedByCloseBox_; }
  // The selection of the wheel list goes back to its first item after each
  // showing.
  void ResetWheel() { wheelStep_ = 0; }
  // Without a film viewer a click on a box score's play line does nothing.
  void SetFilmOpener(FilmOpener opener) { filmOpener_ = std::move(opener); }

 Q_SIGNALS:
  // The window laid out its header while the box score view shows: the view
  // lays itself out and renders its section again.
  void BoxViewLayout();
  // "Boxscore Information" was chosen.
  void BoxscoreInformationRequested();
  // "Game Preferences" was chosen.
  void GamePreferencesRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape presses the hidden cancel button: the lines go, the file stays.
  void reject() override;

 private:
  friend class ReportLinesArea;

  void BuildMenus(QVBoxLayout* layout);
  void SizeWindow();
  // `ShowReport`: the header's layout pass unless only scrolling, then the
  // painting of one screen.
  void ShowReport(bool scrolling);
  void LayoutHeader();
  void FillScoreGrid();
  void ShowLogo(QLabel* logo, const ReportTeamMarks* team);
  void SetTopLine(int topLine);
  void StepWheel(int steps);
  void ClickLine(int painted);
  // Leaving without Exit: the header and footer texts and the file stay.
  void Leave(bool emptyLines);
  void ChooseFontSize(int size);
  void UpdateBoxInformationItem();
  std::filesystem::path ReportFile() const;
  int FontSize() const;

  ProgramState& state_;
  ReportState& reports_;
  Prompt& prompt_;
  ReportFileActions actions_;
  BoxViewFactory boxViewFactory_;
  FilmOpener filmOpener_;

  ReportWindowModel model_;
  std::vector<PaintedLine> screen_;
  int topLine_ = 1;
  int wheelStep_ = 0;
  bool boxViewActive_ = false;
  bool closedByCloseBox_ = false;

  QWidget* header_ = nullptr;
  QLabel* logos_[2] = {nullptr, nullptr};
  QLabel* teamLabel_ = nullptr;
  QTableWidget* scoreGrid_ = nullptr;
  QGroupBox* searchFrame_ = nullptr;
  QLineEdit* searchText_ = nullptr;
  ReportLinesArea* lines_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QWidget* boxView_ = nullptr;
  std::array<QWidget*, 2> headerSlots_{};
  QAction* boxInformation_ = nullptr;
  std::vector<QAction*> fontSizes_;
};

}  // namespace fb

#pragma once
// "Tolvane Encyclopedia": the research window over the current
// encyclopedia. The user picks an encyclopedia, real or replay figures, the
// player or team search and a report, narrows it with the filter, and reads
// the found seasons in a grid that sorts by a clicked heading. The window is
// made once and only hidden by "E&xit", so its choices, filter and grid stay
// as the user left them; every activation shows the grid anew.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "history/EncyclopediaSearch.h"
#include "history/GridOrder.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "reports/output/Report.h"
#include "store/ProgramState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QVBoxLayout;

namespace fb {

class ADDENCYCLOPEDIA;
class ReportGridModel;

class FBENCYCLOPEDIA final : public QDialog {
  Q_OBJECT

 public:
  // Reports go out through `reports`; every service must outlive the window.
  FBENCYCLOPEDIA(ProgramState& state, ReportContext reports, Prompt& prompt, DialogRunner& dialogs,
                 QWidget* parent = nullptr);
  FBENCYCLOPEDIA(const FBENCYCLOPEDIA&) = delete;
  FBENCYCLOPEDIA& operator=(const FBENCYCLOPEDIA&) = delete;
  ~FBENCYCLOPEDIA() override;

  // What every activation does; runs by itself when the window becomes the
  // active window.
  void Activate();

  const EncyclopediaDisplay& Display() const { return display_; }
  const ReportGrid& Grid() const;
  // `EncSortColumn` (none before the first heading click) and `EncSortOrder`
  // (1 ascending, 2 descending; 0 before the first).
  std::optional<int> SortColumn() const { return headerSort_.column; }
  int SortOrder() const { return headerSort_.order; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus(QVBoxLayout& layout);
  void ChooseEncyclopedia(int index);
  void RebuildSeasonsList();
  void ShowSeasons(SeasonsIncluded seasons);
  void Redisplay();
  void Refresh();
  void ClearFilter();
  EncyclopediaFilter CurrentFilter() const;
  EncyclopediaTab ShownTab() const;
  void TabChosen(int tab);
  void StatsKindChosen(int index);
  void SeasonChosen(int index);
  void GridClicked(int column, bool sorts);
  void RowActivated(int row, int column);
  void EmptyGrid(bool keepHeadings);
  void ViewPrint();
  void SaveCsv();
  void AddData();
  void DeleteFoundRecords();
  void DeleteYear();
  void DeleteWholeEncyclopedia();
  void EditNames();
  void EditPlayerNames();
  void EditAbbreviations();

  ProgramState& state_;
  ReportContext reports_;
  std::unique_ptr<CountingPrompt> prompt_;
  DialogRunner& dialogs_;

  // `EncLoading`: the first load and activation read no file.
  bool loading_ = true;
  bool activating_ = false;
  // A message shown during an activation makes the window active again when
  // it closes; that return must not run the activation once more.
  bool skipNextActivation_ = false;
  int statsKind_ = 1;
  EncyclopediaHeaderSort headerSort_;
  EncyclopediaDisplay display_;
  // The tab whose search filled the grid: the rows stay when the tab
  // changes, and only player-season rows may be deleted.
  EncyclopediaTab displayedTab_ = EncyclopediaTab::Players;
  SeasonsIncluded seasons_;

  QComboBox* encyclopediaList_ = nullptr;
  QComboBox* zlist_ = nullptr;
  QComboBox* reportList_ = nullptr;
  QComboBox* teamReportList_ = nullptr;
  QComboBox* seasonsList_ = nullptr;
  QTabBar* encTab_ = nullptr;
  QTableView* grid_ = nullptr;
  ReportGridModel* model_ = nullptr;
  QLabel* matchesLabel_ = nullptr;
  QPushButton* viewPrint_ = nullptr;
  QLineEdit* nameText_ = nullptr;
  QLineEdit* offenseText_ = nullptr;
  QLineEdit* defenseText_ = nullptr;
  QLineEdit* specialText_ = nullptr;
  std::array<QLineEdit*, 4> abbrevText_{};
  QLineEdit* firstYearText_ = nullptr;
  QLineEdit* lastYearText_ = nullptr;
  std::array<QLineEdit*, 17> minimumText_{};
  ADDENCYCLOPEDIA* addForm_ = nullptr;
};

using EncyclopediaCommandMap = std::map<std::string, std::function<void()>, std::less<>>;

// "ENCYCLOPEDIA": the window, made on first use and kept for the life of
// `window`, shown modally; the news page is rebuilt when it closes.
void RegisterEncyclopediaCommands(EncyclopediaCommandMap& commands, ProgramState& state, ReportContext reports,
                                  Prompt& prompt, DialogRunner& dialogs, QWidget& window);

}  // namespace fb

#pragma once
// "Box Search": minimums typed into 57 small boxes, a view, and the hits of
// every box score of the league in a grid that sorts by a clicked heading;
// a double-click shows a hit's box score and "View/Print" the hit list.

#include <QDialog>
#include <array>
#include <vector>

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"
#include "reports/season/BoxSearch.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace fb {

class FbBoxSearch final : public QDialog {
  Q_OBJECT

 public:
  // Every service in `context` must outlive the window.
  explicit FbBoxSearch(ReportContext context, QWidget* parent = nullptr);
  FbBoxSearch(const FbBoxSearch&) = delete;
  FbBoxSearch& operator=(const FbBoxSearch&) = delete;

  // Reads the rosters again, unless the window is coming back from its own
  // report.
  void Activate();

  QLineEdit& FilterBox(int index) { return *boxes_[static_cast<std::size_t>(index)]; }
  QComboBox& ViewList() { return *view_; }
  const QTableWidget& Grid() const { return *grid_; }
  const QLabel& StatusLabel() const { return *status_; }
  const std::vector<BoxSearchHit>& Hits() const { return hits_; }

  // "&Search", "View/Print", a heading click, a double-click on hit `row`.
  void Search();
  void ViewPrint();
  void SortByColumn(int column);
  void ShowBoxScore(int row);

 private:
  void ShowHits();

  ReportContext context_;
  bool keepDisplay_ = false;
  BoxSearchRosters rosters_;
  std::vector<BoxSearchHit> hits_;
  BoxSearchView searchedView_ = BoxSearchView::Rushing;

  std::array<QLineEdit*, kBoxSearchBoxes> boxes_{};
  QComboBox* view_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLabel* status_ = nullptr;
};

// Puts "BoxSearchMenu" into the main window's commands.
void RegisterBoxSearchCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                              QWidget& window);

}  // namespace fb

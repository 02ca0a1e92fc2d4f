#pragma once
// "Tolvane Week Reports": the played weeks; a double-click reports the
// chosen week's scores and its standouts by the minimums in the window,
// which stays open for another week.

#include <QDialog>
#include <array>

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"
#include "reports/season/WeekReports.h"

class QLineEdit;
class QListWidget;

namespace fb {

class FBWEEKREPORTS final : public QDialog {
  Q_OBJECT

 public:
  // Every service in `context` must outlive the window.
  explicit FBWEEKREPORTS(ReportContext context, QWidget* parent = nullptr);
  FBWEEKREPORTS(const FBWEEKREPORTS&) = delete;
  FBWEEKREPORTS& operator=(const FBWEEKREPORTS&) = delete;

  // Lists the played weeks afresh.
  void Activate();
  QListWidget& WeekList() { return *weeks_; }
  QLineEdit& MinimumBox(int index) { return *boxes_[static_cast<std::size_t>(index)]; }
  // The double-click on `row`.
  void BuildReport(int row);

 private:
  ReportContext context_;
  QListWidget* weeks_ = nullptr;
  std::array<QLineEdit*, kWeekMinimumCount> boxes_{};
};

// Puts "WEEKREPORTS" into the main window's commands.
void RegisterWeekReportsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                                QWidget& window);

}  // namespace fb

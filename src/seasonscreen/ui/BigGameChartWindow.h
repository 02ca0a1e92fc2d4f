#pragma once
// "Big Game Chart": the best milestone games of one kind as a report,
// opened without waiting from Reports > League.

#include <QDialog>
#include <array>

#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"

class QLineEdit;
class QRadioButton;

namespace fb {

class BigGameChartWindow final : public QDialog {
  Q_OBJECT

 public:
  BigGameChartWindow(ReportContext context, QWidget* parent = nullptr);

  // "&View Report".
  void ViewReport();

 private:
  ReportContext context_;
  // The option last chosen, 1..8; 0 before the first choice.
  int chosen_ = 0;
  std::array<QRadioButton*, 8> options_{};
  QLineEdit* quantity_ = nullptr;
};

// "BIGGAMES": opens the one chart window over `window`, or brings it back.
void RegisterBigGameCommand(CommandMap& commands, const ReportContext& context, QWidget& window);

}  // namespace fb

#pragma once
// "Select Divisions To Be Included In Awards Report": the divisions whose
// teams the awards score, kept in the set-up record; "Continue" builds the
// awards report.

#include <QDialog>
#include <array>

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"

class QCheckBox;

namespace fb {

class FbValidAwards final : public QDialog {
  Q_OBJECT

 public:
  // Every service in `context` must outlive the window.
  explicit FbValidAwards(ReportContext context, QWidget* parent = nullptr);
  FbValidAwards(const FbValidAwards&) = delete;
  FbValidAwards& operator=(const FbValidAwards&) = delete;

  // Shows the stored choice; a flag above 1 reads as 0.
  void Activate();
  QCheckBox& DivisionCheck(int division) { return *checks_[static_cast<std::size_t>(division - 1)]; }
  bool Continued() const { return continued_; }
  // "Continue".
  void Continue();

 private:
  void SetAll(bool on);

  ReportContext context_;
  bool continued_ = false;
  std::array<QCheckBox*, 18> checks_{};
};

// Builds the awards of the chosen divisions and hands the report on.
void RunLeagueAwards(ReportContext& context);

// Puts "AWARDS" into the main window's commands.
void RegisterAwardsCommand(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs, QWidget& window);

}  // namespace fb

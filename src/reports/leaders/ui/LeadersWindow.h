#pragma once
// "Tolvane League Leaders": the season's leaders category by category. A
// tab chooses the category; the main panel shows its primary ranking and
// the side panel the top five of each secondary statistic. The scope, the
// statistics kind, the team to highlight and the view lengths are kept in
// the set-up record, as are the categories and lengths of the printable
// report the window builds.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "platform/ui/DialogRunner.h"
#include "reports/leaders/LeaderPool.h"
#include "reports/leaders/LeadersReport.h"
#include "reports/leaders/ui/LeadersPanel.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace fb {

class LEADERFORM final : public QDialog {
  Q_OBJECT

 public:
  // Every service in `context` must outlive the window.
  explicit LEADERFORM(ReportContext context, QWidget* parent = nullptr);
  LEADERFORM(const LEADERFORM&) = delete;
  LEADERFORM& operator=(const LEADERFORM&) = delete;

  // Restores the settings from the set-up, reloads the pool and draws the
  // panels: what opening the window does.
  void Activate();

  const LeaderPool& Pool() const { return pool_; }
  const LeadersPanel& MainPanel() const { return *mainPanel_; }
  const LeadersPanel& SecondaryPanel() const { return *secondaryPanel_; }
  QTabWidget& Tabs() { return *tabs_; }
  QComboBox& ConferenceList() { return *conference_; }
  QComboBox& StatsKindList() { return *kind_; }
  QComboBox& ViewPrimaryList() { return *viewTop_; }
  QLineEdit& HighlightText() { return *highlightText_; }
  QCheckBox& CategoryCheck(LeaderCategory c) { return *checks_[static_cast<std::size_t>(c)]; }
  // "Build/View Report".
  void BuildReport();
  // "E&xit ".
  void Exit();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  void LoadPool();
  void DisplayLeadersByTab();
  void StoreChecksAndTab();
  void SaveSetup();
  LeadersPanelLine Highlighted(const std::string& text, const std::string& team) const;

  ReportContext context_;
  LeaderPool pool_;
  bool busy_ = true;

  QTabWidget* tabs_ = nullptr;
  LeadersPanel* mainPanel_ = nullptr;
  LeadersPanel* secondaryPanel_ = nullptr;
  QComboBox* conference_ = nullptr;
  QComboBox* kind_ = nullptr;
  QComboBox* highlight_ = nullptr;
  QLineEdit* highlightText_ = nullptr;
  QComboBox* viewTop_ = nullptr;
  QComboBox* viewSecondary_ = nullptr;
  QComboBox* reportTop_ = nullptr;
  QComboBox* reportSecondary_ = nullptr;
  std::array<QCheckBox*, kLeaderCategoryCount> checks_{};
};

// Puts "LEAGUELEADERS" into the main window's commands: the window is made
// on first use and kept, as its choices are.
void RegisterLeadersCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window);

}  // namespace fb

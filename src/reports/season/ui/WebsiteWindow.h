#pragma once
// "Create League Website": which pages the site gets beside the home page
// and the record book, then the build into the season's "WEBSITE" folder.

#include <QDialog>

#include "platform/ui/DialogRunner.h"
#include "reports/league/ui/ReportsMenu.h"
#include "reports/output/Report.h"
#include "reports/season/LeagueWebsite.h"

class QCheckBox;
class QComboBox;

namespace fb {

class FBCREATEWEBSITE final : public QDialog {
  Q_OBJECT

 public:
  // `teamReports` writes the comparison charts and team pages; without it
  // those two choices are off. Every service must outlive the window.
  FBCREATEWEBSITE(ReportContext context, WebsiteTeamReports* teamReports, QWidget* parent = nullptr);
  FBCREATEWEBSITE(const FBCREATEWEBSITE&) = delete;
  FBCREATEWEBSITE& operator=(const FBCREATEWEBSITE&) = delete;

  QComboBox& GameList() { return *games_; }
  QComboBox& SkedList() { return *schedule_; }
  QCheckBox& LeadersCheck() { return *leaders_; }
  QCheckBox& TeamCompareCheck() { return *compare_; }
  QCheckBox& TeamPagesCheck() { return *teams_; }
  // "&Build Website".
  void Build();

 private:
  ReportContext context_;
  WebsiteTeamReports* teamReports_;
  QComboBox* games_ = nullptr;
  QComboBox* schedule_ = nullptr;
  QCheckBox* leaders_ = nullptr;
  QCheckBox* compare_ = nullptr;
  QCheckBox* teams_ = nullptr;
};

// Puts "CreateWebsite" into the main window's commands.
void RegisterWebsiteCommand(CommandMap& commands, const ReportContext& context, WebsiteTeamReports* teamReports,
                            DialogRunner& dialogs, QWidget& window);

}  // namespace fb

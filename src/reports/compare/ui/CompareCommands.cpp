/*
 * Ties the comparison commands to their windows and to the quick league report. Handlers keep
 * their own copy of the context but refer to the dialog runner and parent window, which must
 * therefore outlive the registered commands.
 */
#include "reports/compare/ui/CompareCommands.h"

#include <QCursor>
#include <optional>

#include "platform/ui/BusyCursor.h"
#include "reports/compare/QuickLeagueReport.h"
#include "reports/compare/ui/TeamCompareWindow.h"
#include "reports/compare/ui/TeamRatingsWindow.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"

namespace fb {

void RegisterCompareCommands(CommandMap& commands, const ReportContext& context, DialogRunner& dialogs,
                             QWidget& window) {
  const auto charts = [context, &dialogs, &window] {
    // Every team is marked for the reports before the charts open; the
    // charts themselves follow their own choice of divisions.
    context.reports.ChosenTeams.fill(true);
    TEAMCOMPAREFORM form(context, &window);
    dialogs.Run(form);
  };
  commands.emplace("TEAMCOMPARE", charts);
  commands.emplace("TeamChartsMenu", charts);
  commands.emplace("TEAMRATINGPOINTS", [context, &dialogs, &window] {
    context.reports.ChosenTeams.fill(true);
    FBTeamRatingsAnalysis analysis(context, &window);
    dialogs.Run(analysis);
  });
  // The init capture drops the const of the context parameter, and mutable lets the handler pass
  // its copy to the report output as a modifiable object.
  commands.emplace("QuickLeagueReport", [ctx = context]() mutable {
    ctx.reports.ChosenTeams.fill(true);
    std::optional<Report> report;
    {
      // The inner block ends the busy cursor before the report is output.
      BusyCursor busy;
      report = BuildQuickLeagueReport(ctx.state, ctx.league, ctx.prompt);
    }
    if (report) StatReportXXX(ctx, *report);
  });
}

}  // namespace fb

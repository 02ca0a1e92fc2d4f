/*
 * Binds menu control names to the functions that run the reports. The commands are stored as
 * closures that run later, when the window looks them up in its map.
 */
#include "reports/league/ui/ReportsMenu.h"

#include <QWidget>

#include "reports/league/OpponentReports.h"
#include "reports/league/ReportsMenu.h"
#include "reports/league/StandingsReport.h"
#include "store/League.h"

namespace fb {

void RegisterReportCommands(CommandMap& commands, const ReportContext& context, QWidget& window) {
  // Each closure keeps its own copy of the context, but that copy holds references, so all
  // commands still work on the same state. They are mutable because the report functions take a
  // non-const context. A name already in the map keeps its earlier command, since emplace does not
  // replace.
  const auto add = [&commands, context](std::string_view control, void (*run)(ReportContext&)) {
    commands.emplace(control, [ctx = context, run]() mutable { run(ctx); });
  };
  const auto records = [&commands, context](std::string_view control, RecordBookChoice book, int places) {
    commands.emplace(control, [ctx = context, book, places]() mutable { RunRecordsReport(ctx, book, places); });
  };

  add("STANDINGS", RunStandingsReport);
  add("POWERRANKINGS", RunPowerRankings);
  add("HeadToHeadResults", RunHeadToHeadReport);
  add("RecordInCommonGames", RunCommonGamesReport);
  add("OpponentRecordsMenu", RunOpponentsRecordsReport);
  add("StrengthOfVictory", RunStrengthOfVictoryReport);
  add("SALARYCAPREPORT", RunSalaryCapReport);
  add("LEAGUEDIRECTORY", RunLeagueDirectory);
  records("LeagueTop1", RecordBookChoice::League, 1);
  records("LeagueTop5", RecordBookChoice::League, 5);
  records("AllTimeTop1", RecordBookChoice::AllTime, 1);
  records("AllTimeTop5", RecordBookChoice::AllTime, 5);
  // The teams are loaded one by one; the main window shows it is busy, the
  // report window that follows does not.
  commands.emplace("CurrentInjuriesMenu", [ctx = context, &window]() mutable {
    // The cursor changes around the call because RunCurrentInjuries does its work before
    // returning.
    window.setCursor(Qt::WaitCursor);
    RunCurrentInjuries(ctx);
    window.unsetCursor();
  });
  add("InjuryHistoryMenu", RunInjuryHistory);
}

}  // namespace fb

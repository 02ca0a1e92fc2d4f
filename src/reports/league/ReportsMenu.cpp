/*
 * Connects the menu commands to the report builders. Five commands pass an optional report through
 * Show, which outputs nothing when the builder gave none. The records command differs: it can fail
 * only while loading the book, since BuildRecords always returns a report.
 */
#include "reports/league/ReportsMenu.h"

#include <memory>
#include <optional>

#include "reports/league/DirectoryReport.h"
#include "reports/league/InjuryReports.h"
#include "reports/league/PowerRankings.h"
#include "reports/league/RecordsReport.h"
#include "reports/league/SalaryCapReport.h"
#include "reports/output/ReportOutput.h"
#include "store/League.h"
#include "store/ProgramState.h"
#include "store/RecordBook.h"

namespace fb {

namespace {

void Show(ReportContext& context, const std::optional<Report>& report) {
  if (report) StatReportXXX(context, *report);
}

}  // namespace

void RunPowerRankings(ReportContext& context) {
  Show(context, BuildPowerRankings(context.state, context.league, context.prompt));
}

void RunRecordsReport(ReportContext& context, RecordBookChoice book, int places) {
  // The choice of book decides only the folder; loading and layout are the same for both.
  const std::filesystem::path folder = book == RecordBookChoice::League
                                           ? context.state.setup.LeagueFolder
                                           : AllTimeRecordBookFolder(context.state.folders);
  // A book of its own: the league's loaded book stays as the season left it.
  const auto records = std::make_unique<RecordBook>();
  // Must succeed before the layout, which would otherwise print a book that was not properly
  // filled.
  if (!LoadLeagueRecords(folder, *records, context.prompt)) return;
  Report report = BuildRecords(*records, places);
  // BuildRecords leaves setsKind false, so the kind is named and the flag turned on here, before
  // the output sees the report.
  report.kind = kRecordsReportKind;
  report.setsKind = true;
  StatReportXXX(context, report);
}

void RunCurrentInjuries(ReportContext& context) {
  Show(context, BuildCurrentInjuries(context.state, context.league, context.prompt));
}

void RunInjuryHistory(ReportContext& context) {
  Show(context, BuildInjuryHistory(context.state.setup.LeagueFolder, context.prompt));
}

void RunSalaryCapReport(ReportContext& context) {
  Show(context, BuildSalaryCapReport(context.state, context.league, context.prompt));
}

void RunLeagueDirectory(ReportContext& context) {
  Show(context, BuildDirectoryReport(context.state, context.league, context.prompt));
}

}  // namespace fb

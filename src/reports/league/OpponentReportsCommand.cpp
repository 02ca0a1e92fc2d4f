// The menu commands apart from the builders, so that the builders alone do
// not bring in the report output.

#include "reports/league/OpponentReports.h"
#include "reports/output/ReportOutput.h"

namespace fb {

namespace {

using Builder = std::optional<Report> (*)(const ProgramState&, const League&, Prompt&);

void Run(ReportContext& context, Builder build) {
  if (const auto report = build(context.state, context.league, context.prompt)) StatReportXXX(context, *report);
}

}  // namespace

void RunOpponentsRecordsReport(ReportContext& context) { Run(context, &BuildOpponentsRecords); }
void RunStrengthOfVictoryReport(ReportContext& context) { Run(context, &BuildStrengthOfVictory); }
void RunHeadToHeadReport(ReportContext& context) { Run(context, &BuildHeadToHead); }
void RunCommonGamesReport(ReportContext& context) { Run(context, &BuildCommonGames); }

}  // namespace fb

// The menu command apart from the builder, so that whoever only builds the
// standings (the quick league report, the web site) does not bring in the
// report output.

#include "reports/league/StandingsReport.h"
#include "reports/output/ReportOutput.h"

namespace fb {

void RunStandingsReport(ReportContext& context) {
  if (const auto report = BuildStandings(context.state, context.league, context.prompt))
    StatReportXXX(context, *report);
}

}  // namespace fb

#pragma once
// The report commands of the Reports menu that write a report themselves:
// each builds its report and hands it to the common output, which writes the
// report file and shows it by the user's report style. A report that could
// not be built has been told through the prompt and shows nothing.

#include "reports/output/Report.h"

namespace fb {

enum class RecordBookChoice { League, AllTime };

void RunPowerRankings(ReportContext& context);
// The league's own record book or the all-time book of the data root, with
// `places` places of each kind.
void RunRecordsReport(ReportContext& context, RecordBookChoice book, int places);
void RunCurrentInjuries(ReportContext& context);
void RunInjuryHistory(ReportContext& context);
void RunSalaryCapReport(ReportContext& context);
void RunLeagueDirectory(ReportContext& context);

}  // namespace fb

#pragma once
// The record book as a report: individual and then team records, each line
// the single-game record beside the season record, with the first place
// only or the top places.

#include "reports/output/Report.h"
#include "store/RecordBook.h"

namespace fb {

inline constexpr std::string_view kRecordsReportKind = "RECORDS";

// `BuildRecords`: `places` 1..5 (the menu shows 1 or 5, the web site 3). The
// report sets no kind of its own; the caller names it.
Report BuildRecords(const RecordBook& book, int places);

}  // namespace fb

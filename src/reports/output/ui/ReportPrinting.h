#pragma once
// Printing a report: the print plan laid out on pages in a fixed-pitch face,
// on the printer the user picks in the print dialog or into a PDF file.

#include <filesystem>
#include <string>
#include <vector>

#include "reports/output/PrintPlan.h"
#include "reports/output/Report.h"

class QPrinter;
class QWidget;

namespace fb {

class DialogRunner;

// Lays the plan out from the top of the first page, a new page whenever the
// next line would not fit; lines are not wrapped. False when the printer
// could not be started.
bool PaintPrintPlan(const PrintPlan& plan, QPrinter& printer);

// `PrintStatReport`: the loaded report with the header and footer of
// `context.reports`, after the print dialog was accepted. The kind lines met
// leave their kind in `context.reports.ReportKind`.
void PrintStatReport(ReportContext& context, const std::vector<std::string>& reportLines, DialogRunner& dialogs,
                     QWidget* parent);

}  // namespace fb

/*
 * Prints the loaded report: a plan of styled lines is made first, the print dialog then sets up
 * the printer, and the plan is painted line by line over as many pages as it needs. The shared
 * report kind changes only once the dialog is accepted.
 */
#include "reports/output/ui/ReportPrinting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/Cp1252.h"
#include "platform/Prompt.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FixedPitchFont.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr std::string_view kPrintTitle = "Print Report";

// The report's columns line up only in a face whose letters are all as wide.
QFont PrintFont(const PrintedLine& line) {
  QFont font = FixedPitchFont();
  font.setPointSize(line.pointSize);
  font.setBold(line.bold);
  font.setUnderline(line.underline);
  return font;
}

}  // namespace

bool PaintPrintPlan(const PrintPlan& plan, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  int top = 0;
  for (const PrintedLine& line : plan.lines) {
    painter.setFont(PrintFont(line));
    // Taken from the painter after its font is set, so the sizes are in the printer's pixels and
    // not the screen's.
    const QFontMetrics metrics = painter.fontMetrics();
    const int height = metrics.lineSpacing();
    // With a page of 1000 and lines of 300, the fourth line would end at 1200 and starts a new
    // page. The test for top > 0 keeps a line taller than the page from asking for page after
    // page.
    if (top > 0 && top + height > pageHeight) {
      if (!printer.newPage()) return false;
      top = 0;
    }
    // drawText places the baseline, so the ascent is added to keep the first line on the page.
    painter.drawText(0, top + metrics.ascent(), QString::fromStdString(Cp1252ToUtf8(line.text)));
    top += height;
  }
  return painter.end();
}

void PrintStatReport(ReportContext& context, const std::vector<std::string>& reportLines, DialogRunner& dialogs,
                     QWidget* parent) {
  ReportState& reports = context.reports;
  const PrintPlan plan =
      PlanReportPrint({reportLines, reports.ReportKind, reports.ReportHeaderText, reports.ReportFooterText,
                       context.state.setup.record.PrintPlayByPlayInBox != 0});
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent);
  dialogs.Run(dialog);
  if (dialog.result() != QDialog::Accepted) return;
  // The plan's kind is stored even when the painting below fails.
  reports.ReportKind = plan.kind;
  if (!PaintPrintPlan(plan, printer)) context.prompt.Inform("The report could not be printed.", kPrintTitle);
}

}  // namespace fb

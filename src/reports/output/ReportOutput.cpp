#include "reports/output/ReportOutput.h"

#include <string_view>

#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RecordFile.h"
#include "reports/output/HtmlStatReport.h"
#include "store/ProgramState.h"

namespace fb {

namespace {

constexpr std::string_view kReportOutputLineEnd = "\r\n";
constexpr std::string_view kReportOutputMessageTitle = "Report";

enum class ReportStyleCode : std::uint8_t { Traditional = 0, Document = 1, Html = 2 };

// Replaces `file` with `text`; a failure is told and changes nothing.
bool ReplaceReportCopy(const ReportContext& context, const std::filesystem::path& file, std::string_view text) {
  try {
    ReplaceFileAtomically(file, text);
    return true;
  } catch (const FileError& e) {
    context.prompt.Inform("The report could not be written to " + file.string() + ".\n" + e.what(),
                          kReportOutputMessageTitle);
    return false;
  }
}

// The desktop may have no program for the file's type; the user learns why
// nothing appeared instead of waiting for a viewer that never comes.
void OpenOnDesktop(const ReportContext& context, const std::filesystem::path& file) {
  if (context.presenter.OpenWithDesktop(file)) return;
  context.prompt.Inform("No program of the desktop could open the report.\n" + file.string(),
                        kReportOutputMessageTitle);
}

}  // namespace

std::filesystem::path ReportFilePath(const ProgramState& state) {
  return ResolveInFolder(state.setup.LeagueFolder, kReportFileName);
}

bool WriteReportFile(const ReportContext& context, const std::vector<std::string>& lines) {
  std::string text;
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + kReportOutputLineEnd.size();
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += kReportOutputLineEnd;
  }
  return ReplaceReportCopy(context, ReportFilePath(context.state), text);
}

void StatReportXXX(ReportContext& context, const Report& report) {
  // Without its file no viewer could show the report, and the window would
  // show the previous one as if it were this.
  if (!WriteReportFile(context, report.lines)) return;
  ReportState& reports = context.reports;
  if (report.setsKind) reports.ReportKind = report.kind;
  reports.teams = report.teams;
  reports.box = report.box;

  switch (static_cast<ReportStyleCode>(context.state.setup.record.ReportStyle)) {
    case ReportStyleCode::Traditional:
      context.presenter.ShowReportWindow();
      break;
    case ReportStyleCode::Document:
      OpenOnDesktop(context, ReportFilePath(context.state));
      break;
    case ReportStyleCode::Html: {
      const std::filesystem::path page = ResolveInFolder(context.state.setup.LeagueFolder, kReportHtmlFileName);
      const std::string html = HtmlStatReport(report.lines, reports.ReportHeaderText, reports.ReportFooterText);
      if (ReplaceReportCopy(context, page, html)) OpenOnDesktop(context, page);
      break;
    }
  }
}

}  // namespace fb

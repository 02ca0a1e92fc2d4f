#pragma once
// The common report output: every report command builds a Report and hands
// it here. The lines go to the season folder's report file "TEMPTLV.TXT"
// (other readers, the mail among them, take it from there) and on to the
// user by the report style of the set-up: the report window, the desktop's
// text viewer, or an HTML page in the desktop's browser.

#include <filesystem>
#include <string>
#include <vector>

#include "reports/output/Report.h"

namespace fb {

inline constexpr std::string_view kReportFileName = "TEMPTLV.TXT";
inline constexpr std::string_view kReportHtmlFileName = "TEMPTLV.htm";

// "TEMPTLV.TXT" in the current season folder.
std::filesystem::path ReportFilePath(const ProgramState& state);

// Replaces the report file with the lines, CR LF ended, as one atomic write.
// A failure is told through the prompt with the file's name, leaves the old
// file whole and returns false.
bool WriteReportFile(const ReportContext& context, const std::vector<std::string>& lines);

// `StatReportXXX`: writes the report file, takes over the report's kind (when
// it sets one), team marks and box summary, and presents it by `ReportStyle`.
// Style 0 returns when the window has been hidden; styles 1 and 2 at once.
void StatReportXXX(ReportContext& context, const Report& report);

}  // namespace fb

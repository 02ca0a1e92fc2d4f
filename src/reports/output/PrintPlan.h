#pragma once
// What a printed report looks like, decided without a printer: which lines
// are printed, in which order, at which size and emphasis, and where the
// header and footer go. The printer of the report window only lays the plan
// out on pages.

#include <string>
#include <string_view>
#include <vector>

namespace fb {

inline constexpr int kPrintPointSize = 10;
inline constexpr int kPrintHeadingPointSize = 14;

struct PrintedLine {
  std::string text;  // Windows-1252, as printed
  // 1-based line of the report; 0 for the header, the footer and the blank
  // lines around them.
  int reportLine = 0;
  int pointSize = kPrintPointSize;
  bool bold = false;
  bool underline = false;

  bool operator==(const PrintedLine&) const = default;
};

struct PrintPlan {
  std::vector<PrintedLine> lines;
  // The kind in force after the last line read: kind lines of the report
  // change it as they are met.
  std::string kind;
};

struct PrintRequest {
  const std::vector<std::string>& lines;  // the report as loaded
  std::string_view kind;                  // `ReportKind` when printing starts
  std::string_view header;                // `ReportHeaderText`
  std::string_view footer;                // `ReportFooterText`
  // `PrintPlayByPlayInBox`: without it a box score stops before its
  // play-by-play.
  bool printPlayByPlay = false;
};

PrintPlan PlanReportPrint(const PrintRequest& request);

}  // namespace fb

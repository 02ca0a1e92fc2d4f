#pragma once
// A report as every producer builds it: Windows-1252 lines in memory and the
// kind that tells the window and the printer how to draw them. The common
// output writes the lines to the season folder's report file and hands them
// on by the user's report style; nothing survives from one report to the
// next but that file and the few values of ReportState.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/OneBased.h"

namespace fb {

class Prompt;
struct ProgramState;
struct League;
struct BoxSummary;

inline constexpr int kReportDivisions = 18;
inline constexpr int kReportTeamSlots = 192;

// What the header and the colour marks of a box score or team report show
// of one side, carried with the report so that drawing it reads no file.
struct ReportTeamMarks {
  int teamNumber = 0;
  std::string name;          // 15 characters, as the box score writes it
  std::string abbreviation;  // 3 characters
  std::string logoName;      // bare file name in the logo folder; empty: none
  int season = 0;
  // Colour values, red in the lowest byte: text, then background.
  std::int32_t primaryColor = 0;
  std::int32_t secondaryColor = 0xFFFFFF;
  // Points by period 1..5 (5 = overtime) and the total, for the score grid.
  std::array<int, 6> scores{};
};

struct Report {
  // `ReportKind` for the window and the printer; a producer that names none
  // leaves the previous kind in place.
  std::string kind;
  bool setsKind = true;
  // Without their line ends; a report usually ends with one empty line.
  std::vector<std::string> lines;
  // Sides 1 and 2 of a box score, one side of a team report; none else.
  std::vector<ReportTeamMarks> teams;
  // The box summary that travels with a box score: the film play of every
  // text line, lineups, stars, date, host and edition.
  std::shared_ptr<const BoxSummary> box;
};

// A report of lines alone, of kind `kind`.
inline Report TextReport(std::string kind, std::vector<std::string> lines) {
  Report report;
  report.kind = std::move(kind);
  report.lines = std::move(lines);
  return report;
}

// What the report output, the window and the league reports keep between
// one report and the next.
struct ReportState {
  std::string ReportKind;
  // Typed in the header dialog; printed, saved and put into HTML pages,
  // never painted in the window.
  std::string ReportHeaderText;
  std::string ReportFooterText;
  // 1 = included; the league reports honour them.
  OneBased<bool, kReportDivisions> ChosenDivisions{};
  OneBased<bool, kReportTeamSlots> ChosenTeams{};
  // Set by a window that shows a report over itself, so that the activation
  // after the window on top closes leaves it as it was.
  bool KeepReportOnActivate = false;
  // The marks and box summary of the report last handed to the output.
  std::vector<ReportTeamMarks> teams;
  std::shared_ptr<const BoxSummary> box;
};

// Where a finished report goes: the report window, or the desktop's program
// for a file's type. Tests record what they are handed.
class ReportPresenter {
 public:
  virtual ~ReportPresenter() = default;
  // Style 0: shows the report window modally and returns when it is hidden.
  virtual void ShowReportWindow() = 0;
  // Styles 1 and 2: false when no program could be started for the file.
  virtual bool OpenWithDesktop(const std::filesystem::path& file) = 0;
};

// Everything a report command reads and the output it hands its report to.
struct ReportContext {
  ProgramState& state;
  League& league;
  ReportState& reports;
  Prompt& prompt;
  ReportPresenter& presenter;
};

}  // namespace fb

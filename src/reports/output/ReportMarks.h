#pragma once
// The team colour marks laid over box score lines and the underlines that
// separate the teams' plays and every fifth row of a database listing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/NumberFormat.h"
#include "reports/output/Report.h"

namespace fb {

// What the marks of one report read besides the line itself. Line numbers
// count from 1; `teams` holds the visitor (side 1) and the home team.
struct MarkContext {
  std::string_view kind;
  const std::vector<std::string>& lines;
  int playByPlayStartLine = 0;
  int boxStatsStartLine = 0;
  std::string_view boxScoreStyle;
  const std::vector<ReportTeamMarks>& teams;
};

inline constexpr int kVisitorMark = 1;
inline constexpr int kHomeMark = 2;
// Team lines of the traditional layout: no colour, only the underline that
// separates the two teams' plays.
inline constexpr int kVisitorLineMark = 101;
inline constexpr int kHomeLineMark = 102;

// `LineTeam` of a line and where its mark stands, in characters (`column`
// counts from 1).
struct LineMark {
  int team = 0;
  double column = 18;
  int width = 5;
  // One of the two score lines at the top: the mark shows the line itself.
  bool scoreLine = false;
};

// For the box layout kinds only; every other kind has no marks.
LineMark DecideLineMark(const MarkContext& context, int lineNumber);

// The text the mark of side 1 or 2 shows, with a blank on either side.
std::string MarkText(const MarkContext& context, int lineNumber, const LineMark& mark);

// Left edge and width of a mark in characters of the line font.
double MarkLeft(const LineMark& mark);
double MarkWidth(const LineMark& mark);

// True when the line painted before this one (at position `painted` - 1 of
// the screen) is underlined because the plays change team here.
bool UnderlinesPreviousLine(const MarkContext& context, int lineNumber, int painted, int team, int previousTeam);

// A database listing underlines, from the fifth painted line on, each line
// whose leading number (1 to 29999) is a multiple of 5.
bool DatabaseUnderline(std::string_view line, int painted);

}  // namespace fb

/*
 * Works out which box layout lines carry a team mark, where the mark stands and what it shows, and
 * which painted lines are underlined. DecideLineMark applies its rules in order, later ones
 * overwriting earlier ones, and MarkText, MarkLeft and MarkWidth read the LineMark it returns.
 * UnderlinesPreviousLine compares team numbers of that kind, while DatabaseUnderline needs only a
 * line's text and its position on the screen. LineAt gives empty text for a line number outside
 * the report, so the rules can look ahead without a range check.
 */
#include "reports/output/ReportMarks.h"

#include <cmath>

#include "platform/TextTrim.h"
#include "reports/output/ReportHeadings.h"
#include "reports/output/ReportText.h"

namespace fb {
namespace {

std::string_view LineAt(const MarkContext& context, int lineNumber) {
  if (lineNumber < 1 || lineNumber > static_cast<int>(context.lines.size())) return {};
  return context.lines[static_cast<std::size_t>(lineNumber - 1)];
}

// A side whose name or abbreviation is missing matches nothing, so that a
// blank column never takes a team's colours.
int SideWithName(const MarkContext& context, std::string_view text) {
  for (std::size_t i = 0; i < context.teams.size() && i < 2; ++i) {
    // At most 15 characters of the name are compared, so a 17-letter name matches a column that
    // holds just its first 15.
    const std::string_view name = TrimBlanks(std::string_view(context.teams[i].name).substr(0, 15));
    if (!name.empty() && name == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

int SideWithAbbreviation(const MarkContext& context, std::string_view text) {
  for (std::size_t i = 0; i < context.teams.size() && i < 2; ++i) {
    const std::string_view abbreviation = TrimBlanks(std::string_view(context.teams[i].abbreviation).substr(0, 3));
    if (!abbreviation.empty() && abbreviation == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool IsPlayByPlayLine(const MarkContext& context, int lineNumber) {
  return context.playByPlayStartLine == 0 || lineNumber > context.playByPlayStartLine;
}

}  // namespace

LineMark DecideLineMark(const MarkContext& context, int lineNumber) {
  LineMark mark;
  if (!IsBoxLayoutKind(context.kind)) return mark;
  const bool finePrint = context.kind == "FINEPRINT";
  const std::string_view line = LineAt(context, lineNumber);

  // The team with the ball on a play line.
  if (IsPlayByPlayLine(context, lineNumber) && lineNumber > (finePrint ? 1 : 35)) {
    // Only the team is set, because the defaults of LineMark already place the mark at column 18
    // with width 5.
    if (const int side = SideWithAbbreviation(context, TrimBlanks(LineColumns(line, 18, 3)))) mark.team = side;
  }
  if (!finePrint) {
    // The two score lines move down one when line 3 is blank.
    const int firstScoreLine = TrimBlanks(LineAt(context, 3)).empty() ? 5 : 4;
    if (lineNumber == firstScoreLine || lineNumber == firstScoreLine + 1) {
      mark = {.team = lineNumber - firstScoreLine + 1, .column = 1, .width = 30, .scoreLine = true};
    }
    // Team names heading the statistics.
    if (lineNumber >= 5 && lineNumber <= context.boxStatsStartLine) {
      // A match replaces the whole mark and so clears scoreLine: a team name found on a score line
      // is then shown as a name, not as the line's own text.
      if (const int side = SideWithName(context, TrimBlanks(LineColumns(line, 10, 16))))
        mark = {.team = side, .column = 10, .width = 16};
    }
  }
  // Team names above the play-by-play.
  if (lineNumber < context.playByPlayStartLine) {
    if (const int side = SideWithName(context, TrimBlanks(LineColumns(line, 3, 16))))
      mark = {.team = side, .column = 4.5, .width = 16};
  }
  // The traditional layout begins each team's block with its
  // abbreviation as stored.
  if (context.boxScoreStyle == "TRADITIONA") {
    const std::string_view start = TrimLeftBlanks(line.substr(0, 3));
    for (std::size_t i = 0; i < context.teams.size() && i < 2; ++i) {
      std::string stored = context.teams[i].abbreviation.substr(0, 3);
      // Padding makes the comparison cover all three characters: a stored "AB" matches a line
      // starting with "AB" and a blank, but not "ABC".
      stored.resize(3, ' ');
      if (!TrimBlanks(stored).empty() && start == stored) {
        // These values make MarkText return nothing, so the line only counts for the underline. If
        // both teams store the same abbreviation, the visitor wins.
        mark.team = i == 0 ? kVisitorLineMark : kHomeLineMark;
        mark.scoreLine = false;
        break;
      }
    }
  }
  // The team line above a rushing block.
  if (lineNumber > 10) {
    const std::string_view twoOn = LineAt(context, lineNumber + 2);
    if (TrimLeftBlanks(twoOn).starts_with("Rushing") && TrimRightBlanks(twoOn).ends_with("FD Lg TD")) {
      const std::string_view trimmed = TrimBlanks(line);
      const bool home = TrimLeftBlanks(LineAt(context, 5).substr(0, trimmed.size())) == trimmed;
      mark.team = home ? kHomeLineMark : kVisitorLineMark;
      mark.scoreLine = false;
    }
  }
  return mark;
}

std::string MarkText(const MarkContext& context, int lineNumber, const LineMark& mark) {
  if (mark.team != kVisitorMark && mark.team != kHomeMark) return {};
  // With fewer teams than the mark asks for, the pointer is null and the text below becomes blanks
  // of the usual length.
  const ReportTeamMarks* team =
      static_cast<std::size_t>(mark.team) <= context.teams.size() ? &context.teams[mark.team - 1] : nullptr;
  std::string text;
  if (mark.scoreLine && context.kind != "FINEPRINT") {
    text = std::string(LineAt(context, lineNumber).substr(0, 30));
  } else if (IsPlayByPlayLine(context, lineNumber)) {
    text = team ? team->abbreviation.substr(0, 3) : std::string();
    // Cuts or pads to three characters, so with the two outer blanks the text has 5, the default
    // width of a mark.
    text.resize(3, ' ');
  } else {
    text = team ? team->name.substr(0, 15) : std::string();
    text.resize(15, ' ');
  }
  return " " + text + " ";
}

// The default column 18 gives a left edge of 17.5.
double MarkLeft(const LineMark& mark) { return mark.column - 0.5; }

double MarkWidth(const LineMark& mark) { return mark.width - 0.3; }

bool UnderlinesPreviousLine(const MarkContext& context, int lineNumber, int painted, int team, int previousTeam) {
  if (!IsBoxLayoutKind(context.kind) || !IsPlayByPlayLine(context, lineNumber) || lineNumber <= 6) return false;
  // The first play after a quarter heading draws no line under that heading, even if the team
  // changes.
  if (TrimBlanks(LineAt(context, lineNumber - 1)).ends_with("Quarter")) return false;
  // The first painted line has none above it on the screen to underline, and a line without a team
  // does not count as a change.
  return painted > 1 && team != 0 && team != previousTeam;
}

bool DatabaseUnderline(std::string_view line, int painted) {
  if (painted < 5) return false;
  const double value = LeadingNumber(line);
  // Written as a negated range so that a NaN, which fails every comparison, is turned away too.
  if (!(value > 0 && value < 30000)) return false;
  const std::string padded = std::string(TrimBlanks(line)) + "     99";
  const double whole = std::nearbyint(LeadingNumber(padded));
  // The number is rounded first so that the remainder is exact: 10 leaves 0 and 12 leaves 2.
  return std::fmod(whole, 5.0) == 0;
}

}  // namespace fb

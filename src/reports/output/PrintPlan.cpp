/*
 * Turns a report's lines into a list of printed lines with size and emphasis. PlanReportPrint
 * walks the report once, carrying the current kind along, and ApplyKindRules marks up each printed
 * line by that kind, its number and its wording. Kind lines switch the rules for the lines after
 * them. Header, footer and spacing lines bypass the rules and keep the default style.
 */
#include "reports/output/PrintPlan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

#include "platform/TextTrim.h"
#include "reports/output/ReportText.h"

namespace fb {

namespace {

bool IsAnyOf(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// Windows-1252 letters above 127 can have as plain char.
std::string UpperFirst(std::string_view text, std::size_t count) {
  std::string upper(text.substr(0, std::min(count, text.size())));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// A lone "." is not a kind line, so it ends a section without changing the kind.
bool IsKindLine(std::string_view line) { return line.starts_with('.') && TrimRightBlanks(line).size() > 1; }

// Kinds taken from a line of the report keep their leading dot, whereas a kind set beforehand may
// have none, so both spellings are listed here and in several of the rules below.
bool IsBoxKind(std::string_view kind) {
  return IsAnyOf(kind, {"BOXSCORE", ".BOXSCORE", "TEAMREPORT", ".TEAMREPORT"}) || kind.starts_with("BOXSCORE--");
}

// The captions of the box score's statistic blocks, seven characters each.
constexpr std::array<std::string_view, 18> kBoxCaptions = {
    "Recover", "Receivi", "Fumbles", "Ints   ", "Sacks  ", "Interce", "Passing", "Tackles", "Rushing",
    "Att Cmp", "XPA XPM", "Punts Y", "Defense", "Kick Re", "Kicking", "Punting", "Punt Re", "Play-By"};

// Line `number` (1-based) of `lines` takes the emphasis of `kind`; a quarter
// line of a box score is also left-trimmed.
void ApplyKindRules(std::string_view kind, const std::vector<std::string>& lines, int number, PrintedLine& out) {
  // `number` counts all lines of the report, including those that begin with "." and are not
  // printed. Tests such as `number == 1` therefore mean the first line of the whole report, not of
  // a section.
  const std::string_view line = lines[static_cast<std::size_t>(number - 1)];
  const std::string_view left = TrimLeftBlanks(line);
  const std::string_view right = TrimRightBlanks(line);
  // Sets bold as well as the size; rules that assign pointSize alone enlarge a line without making
  // it bold.
  auto heading = [&out](int size) {
    out.bold = true;
    out.pointSize = size;
  };
  auto boldUnderlined = [&out] { out.bold = out.underline = true; };

  if (kind == "DATABASE") {
    if (number == 1) out.underline = true;
  } else if (kind == "WEEK") {
    if (number == 1) out.pointSize = kPrintHeadingPointSize;
    if (StartsWithAny(left, {"Game ", "Rushi", "Recei", "Passi", "Defen", "Speci"})) boldUnderlined();
  } else if (IsAnyOf(kind, {"DEPTH", ".DEPTH"})) {
    if (StartsWithAny(left, {"Bas", "Tot"})) out.bold = true;
    if (StartsWithAny(left, {"Off", "Def"})) boldUnderlined();
  } else if (IsAnyOf(kind, {"QBANALYSIS", ".QBANALYSIS"})) {
    if (number == 2) heading(kPrintHeadingPointSize);
    if (right.ends_with("Rate")) boldUnderlined();
  } else if (IsAnyOf(kind, {"RECANALYSIS", ".RECANALYSIS", "RUNANALYSIS", ".RUNANALYSIS"})) {
    if (number == 2) heading(kPrintHeadingPointSize);
    if (right.ends_with("TD")) boldUnderlined();
  } else if (kind == "ENC") {
    if (number == 1) heading(kPrintHeadingPointSize);
    if (number == 3) out.bold = true;
  } else if (IsAnyOf(kind, {"SCHEDULE", "POWER", "SALARY", ".SALARY", "TEAMCOMPARE"})) {
    if (number == 1) heading(kPrintHeadingPointSize);
  } else if (kind == "PLAYTEXT") {
    // With PLAYTEXT a starred first line gets 14 points and later starred lines stay at 10, so
    // those differ from plain text just by being bold.
    if (line.starts_with('*')) heading(number == 1 ? kPrintHeadingPointSize : kPrintPointSize);
  } else if (kind == "FREEAGENTLIST") {
    if (UpperFirst(line, 6) == "FREE A") out.underline = true;
    // The length limit keeps longer lines that happen to start with the same four letters from
    // being enlarged.
    if (IsAnyOf(UpperFirst(line, 4), {"QUAR", "RUNN", "WIDE", "TIGH", "CENT", "TACK", "GUAR", "DEF ", "OUTS", "INSI",
                                      "CORN", "SAFE", "KICK", "PUNT", "DEFE"}) &&
        right.size() < 20)
      out.pointSize = kPrintHeadingPointSize;
  } else if (IsAnyOf(kind, {"FINEPRINT", "TENDENCIES", "RECORDS"})) {
    if (number == 1) out.pointSize = kPrintHeadingPointSize;
  } else if (kind == "LEADERS") {
    if (number == 1 || UpperFirst(left, 14) == "LEAGUE LEADERS") out.pointSize = kPrintHeadingPointSize;
    if (number == 3) out.underline = true;
  } else if (IsAnyOf(kind, {"TEAMSTATS", ".TEAMSTATS"})) {
    if (StartsWithAny(left, {"Team", "Scor"})) boldUnderlined();
    // The title is expected one line lower for the dotted kind, whose own kind line takes up a
    // line number. Size and emphasis add up, so a title that also matches the test above stays
    // underlined.
    if (number == (kind == "TEAMSTATS" ? 1 : 2)) heading(kPrintHeadingPointSize);
  } else if (kind == "BIGGAME") {
    if (number == 1) heading(kPrintHeadingPointSize);
    if (number == 3) out.bold = true;
  } else if (IsAnyOf(kind, {"ROSTER", ".ROSTER"})) {
    if (number == 1) out.bold = true;
    if (StartsWithAny(left, {"Run", "Off", "Def", "Spe", "Lin", "Qua", "Ski"})) boldUnderlined();
  } else if (kind == "STANDINGS") {
    if (number == 1) heading(kPrintHeadingPointSize);
    if (EndsWithAny(right, {"rnet", "ence", "Conf"})) boldUnderlined();
  } else if (IsBoxKind(kind)) {
    if (kind == "TEAMREPORT" ? number == 1 : number == 3)
      heading(kind == "TEAMREPORT" ? kPrintHeadingPointSize : kPrintPointSize);
    const std::string_view first8 = left.substr(0, std::min<std::size_t>(8, left.size()));
    // Trailing blanks are still in `left`, and captions such as "Ints   " need them: a line
    // holding just "Ints" does not match.
    const std::string_view first7 = left.substr(0, std::min<std::size_t>(7, left.size()));
    if (IsAnyOf(first8, {"Drive Su", "Scoring ", "Injury R"})) boldUnderlined();
    if (IsAnyOf(first8, {"1st Quar", "2nd Quar", "3rd Quar", "4th Quar", "Overtime"})) {
      out.text = std::string(left);
      boldUnderlined();
    }
    if (std::find(kBoxCaptions.begin(), kBoxCaptions.end(), first7) != kBoxCaptions.end()) boldUnderlined();
    // `number` is 1-based, so as an index it names the following line: a line is bold when the
    // next one starts with "First". The size test keeps the last line from looking past the end.
    if (static_cast<std::size_t>(number) < lines.size() &&
        TrimLeftBlanks(lines[static_cast<std::size_t>(number)]).starts_with("First"))
      out.bold = true;
  }
}

}  // namespace

// The order of the tests in the loop matters: the play-by-play stop comes first, then the change
// of kind, then the skipping of dot lines, so that a kind line is noted although it is not
// printed. An empty report gives at most the header and a blank line.
PrintPlan PlanReportPrint(const PrintRequest& request) {
  PrintPlan plan;
  plan.kind = std::string(request.kind);
  auto blank = [&plan] { plan.lines.push_back(PrintedLine{}); };
  auto footer = [&] {
    if (request.footer.empty()) return;
    blank();
    plan.lines.push_back(PrintedLine{.text = std::string(request.footer)});
  };

  if (!request.header.empty()) {
    plan.lines.push_back(PrintedLine{.text = std::string(request.header)});
    blank();
  }
  const int count = static_cast<int>(request.lines.size());
  for (int number = 1; number <= count; ++number) {
    const std::string& line = request.lines[static_cast<std::size_t>(number - 1)];
    // Blanks on both sides are ignored, so an indented quarter line is found too.
    if (plan.kind.starts_with("BOX") && !request.printPlayByPlay && TrimBlanks(line) == "1st Quarter") break;
    if (IsKindLine(line)) plan.kind = std::string(TrimRightBlanks(line));
    // A line that begins with "." is never printed: where a section of a
    // combined report ends, its footer is printed instead.
    if (line.starts_with('.')) {
      // When the report's last line begins with ".", the footer comes from here and the closing
      // step below is not reached, so it is not printed twice.
      footer();
      continue;
    }
    PrintedLine printed{.text = line, .reportLine = number};
    // The rules get the whole report rather than one line because a box score line can depend on
    // the line after it.
    ApplyKindRules(plan.kind, request.lines, number, printed);
    plan.lines.push_back(std::move(printed));
    if (number == count) {
      footer();
      blank();
    }
  }
  return plan;
}

}  // namespace fb

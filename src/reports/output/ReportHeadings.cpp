/*
 * Decides which report lines are drawn as heading bands and works out the text, position and width
 * of those bands. ClassifyHeading chooses a route by the report kind: fine print has no headings,
 * box scores and team reports go through BoxScoreHeading, and the other kinds go through
 * KindHeading. HeadingBands takes that result and turns it into no band, one band or a pair. No
 * state is kept between calls, so the kind, the line number and the following line must be passed
 * in afresh for each line.
 */
#include "reports/output/ReportHeadings.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/TextTrim.h"
#include "reports/output/ReportText.h"

namespace fb {
namespace {

constexpr std::string_view kFinePrint = "FINEPRINT";

// The cast to unsigned char matters because toupper is undefined for the negative values that
// characters above 127 have where char is signed.
std::string ReportHeadingsUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool ReportHeadingsIsAnyOf(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The seven-character captions of the box score's statistics blocks.
constexpr std::array<std::string_view, 19> kStatisticCaptions = {
    "Ints   ", "Int Yds", "Recover", "Fumbles", "Interce", "Sacks  ", "Tackles", "Rushing", "Receivi", "Passing",
    "Att Cmp", "XPA XPM", "Punts Y", "Defense", "Kick Re", "Kicking", "Punting", "Punt Re", "Play-By"};

// Blanks in a caption count: "Sacks" at the very end of a line gives five characters and fails,
// while "Sacks" followed by two blanks matches.
bool IsStatisticCaption(std::string_view seven) {
  return seven.size() == 7 &&
         std::find(kStatisticCaptions.begin(), kStatisticCaptions.end(), seven) != kStatisticCaptions.end();
}

bool IsTeamReportKind(std::string_view kind) { return kind == "TEAMREPORT" || kind == ".TEAMREPORT"; }

// Team reports share the heading rules of the box score but not its layout: IsBoxLayoutKind stays
// false for them.
bool UsesBoxScoreRules(std::string_view kind) { return IsBoxScoreKind(kind) || IsTeamReportKind(kind); }

// The tests run in order and a later match overwrites an earlier one, so a quarter line, or a line
// above "First", ends as a single heading even if it was paired before.
HeadingKind BoxScoreHeading(std::string_view kind, std::string_view line, std::string_view nextLine,
                            std::string_view boxScoreStyle) {
  const bool sideBySide = boxScoreStyle == "SIDEBYSIDE";
  const std::string_view left = TrimLeftBlanks(line);
  HeadingKind heading = HeadingKind::None;
  if (StartsWithAny(left, {"Injury", "Highlights", "Not Available Due To Injury", "Qtr", "Drive Sum", "Scoring Sum"}))
    heading = HeadingKind::Heading;
  if (IsStatisticCaption(left.substr(0, 7))) {
    // The second caption is looked up in the untrimmed line, because the right half is found by
    // its fixed column 45.
    heading = sideBySide && IsStatisticCaption(LineColumns(line, 45, 7)) ? HeadingKind::Paired : HeadingKind::Heading;
  }
  // Looks one line ahead: the line above a pair of "Passing" captions becomes paired whatever it
  // holds itself.
  if (sideBySide && TrimLeftBlanks(nextLine).starts_with("Passing") && LineColumns(nextLine, 45, 7) == "Passing")
    heading = HeadingKind::Paired;
  if (TrimLeftBlanks(nextLine).starts_with("First")) heading = HeadingKind::Heading;
  if (IsQuarterLine(line)) heading = HeadingKind::Heading;
  // A team report gets one band where a box score would get two, and a blank line picked only for
  // what follows it loses its heading again.
  if (IsTeamReportKind(kind)) {
    if (heading == HeadingKind::Paired) heading = HeadingKind::Heading;
    if (TrimBlanks(line).empty()) heading = HeadingKind::None;
  }
  return heading;
}

bool FreeAgentHeading(std::string_view line) {
  if (ReportHeadingsUpper(line.substr(0, 6)) == "FREE A") return true;
  static constexpr std::array<std::string_view, 15> kPositions = {"QUAR", "RUNN", "WIDE", "TIGH", "CENT",
                                                                  "TACK", "GUAR", "DEF ", "OUTS", "INSI",
                                                                  "CORN", "SAFE", "KICK", "PUNT", "DEFE"};
  const std::string four = ReportHeadingsUpper(line.substr(0, 4));
  // The length limit keeps longer lines that merely begin with the same four letters from becoming
  // headings: "Kickers" has 7 characters and passes, a line of 20 or more does not.
  return std::find(kPositions.begin(), kPositions.end(), four) != kPositions.end() && TrimRightBlanks(line).size() < 20;
}

// The rule of the kind beyond the first line's.
bool KindHeading(std::string_view kind, int lineNumber, std::string_view line, std::string_view nextLine) {
  const std::string_view left = TrimLeftBlanks(line);
  const std::string_view right = TrimRightBlanks(line);
  const std::string_view trimmed = TrimBlanks(line);
  if (kind == "WEEK") return StartsWithAny(left, {"Game ", "Rushi", "Recei", "Passi", "Defen", "Speci"});
  if (ReportHeadingsIsAnyOf(kind, {"QBANALYSIS", ".QBANALYSIS"})) return lineNumber == 2 || right.ends_with("Rate");
  if (ReportHeadingsIsAnyOf(kind, {"RECANALYSIS", ".RECANALYSIS", "RUNANALYSIS", ".RUNANALYSIS"}))
    return lineNumber == 2 || right.ends_with("TD");
  if (ReportHeadingsIsAnyOf(kind, {"DEPTH", ".DEPTH"})) return StartsWithAny(left, {"Bas", "Tot", "Off", "Def"});
  if (kind == "AWARDS") return StartsWithAny(left, {"Offe", "Defe", "Spec"});
  if (kind == "ENC") return lineNumber == 1 || lineNumber == 3;
  // Tested on the untrimmed line, so an asterisk after a blank does not count. The free agent and
  // salary rules also need their words at column 1.
  if (kind == "PLAYTEXT") return line.starts_with('*');
  if (kind == "FREEAGENTLIST") return FreeAgentHeading(line);
  if (ReportHeadingsIsAnyOf(kind, {"SALARY", ".SALARY"})) return ReportHeadingsUpper(line.substr(0, 7)) == "TOTAL P";
  if (ReportHeadingsIsAnyOf(kind, {"TENDENCIES", "RECORDS", "BIGGAME"})) return lineNumber == 3;
  if (kind == "LEADERS")
    return ReportHeadingsUpper(left.substr(0, 14)) == "LEAGUE LEADERS" || trimmed.ends_with("Leaders");
  if (kind == "YEARBOOK") return lineNumber == 2;
  if (ReportHeadingsIsAnyOf(kind, {"TEAMSTATS", ".TEAMSTATS"})) return StartsWithAny(left, {"Team", "Scor"});
  if (ReportHeadingsIsAnyOf(kind, {"ROSTER", ".ROSTER"}))
    return StartsWithAny(trimmed, {"Run", "Off", "Def", "Spe", "Lin", "Qua", "Ski", "Pos"});
  if (kind == "STANDINGS") return EndsWithAny(right, {"net", "nce", "onf"});
  // The band goes on the line above "Offense". The word fills all seven characters, so it has to
  // start at column 1 of the next line.
  if (kind == "GAMEFILM") return TrimBlanks(nextLine.substr(0, 7)) == "Offense";
  return false;
}

}  // namespace

bool IsKindLine(std::string_view line) { return line.starts_with('.') && TrimRightBlanks(line).size() > 1; }

bool IsBoxScoreKind(std::string_view kind) {
  return ReportHeadingsIsAnyOf(kind, {"BOXSCORE", ".BOXSCORE", "BOXSCORE--xxx"});
}

bool IsBoxLayoutKind(std::string_view kind) { return IsBoxScoreKind(kind) || kind == kFinePrint; }

// ".BOXSCORE" begins with a dot and fails this test although IsBoxScoreKind accepts it. Its first
// line can therefore become a heading by the general rule, and HeadingBands does not give it the
// width of 108.
bool StartsWithBox(std::string_view kind) { return kind.starts_with("BOX"); }

bool IsQuarterLine(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  // Text may stand before the quarter's name, but "Overtime" has to be the whole line.
  return EndsWithAny(trimmed, {"1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter"}) || trimmed == "Overtime";
}

std::string RewrittenQuarterLine(std::string_view line) {
  // Trimming first makes a second rewrite harmless: "1st Quarter" comes out as 1 + 11 + 70 = 82
  // characters each time.
  return " " + std::string(TrimBlanks(line)) + std::string(70, ' ');
}

bool RewritesQuarterLines(std::string_view kind) { return UsesBoxScoreRules(kind); }

HeadingKind ClassifyHeading(std::string_view kind, int lineNumber, std::string_view line, std::string_view nextLine,
                            std::string_view boxScoreStyle) {
  if (kind == kFinePrint) return HeadingKind::None;
  HeadingKind heading = HeadingKind::None;
  if (!StartsWithBox(kind) && lineNumber == 1 && !TrimBlanks(line).empty()) heading = HeadingKind::Heading;
  if (UsesBoxScoreRules(kind)) {
    const HeadingKind box = BoxScoreHeading(kind, line, nextLine, boxScoreStyle);
    if (box != HeadingKind::None) heading = box;
  } else if (KindHeading(kind, lineNumber, line, nextLine)) {
    heading = HeadingKind::Heading;
  }
  return heading;
}

std::vector<HeadingBand> HeadingBands(HeadingKind heading, std::string_view kind, int lineNumber, std::string_view line,
                                      int playByPlayStartLine) {
  if (heading == HeadingKind::None) return {};
  if (heading == HeadingKind::Paired) {
    // Column 44 belongs to neither half: the left band takes columns 1 to 43 and the right one 45
    // to 87. On a line shorter than 45 characters the right band holds just its leading blank.
    return {{.text = " " + std::string(line.substr(0, 43)), .left = 0, .width = 43, .side = 1},
            {.text = " " + std::string(LineColumns(line, 45, 43)), .left = 44.3, .width = 45, .side = 2}};
  }
  const std::string_view right = TrimRightBlanks(line);
  // The width rules below overwrite each other in order, so a line ending in "Summary" gets 89
  // even among the play lines, where 108 would apply. With a start line of 0, each line of a "BOX"
  // kind counts as a play line here.
  int width = static_cast<int>(right.size()) + 5;
  if (kind == "RECORDS" && lineNumber > 1) width = 92;
  if (StartsWithBox(kind) && lineNumber >= playByPlayStartLine) width = 108;
  if (EndsWithAny(TrimBlanks(line), {"Summary", "Injury", "Injury:", "Injury Report"})) width = 89;
  std::string text = " " + std::string(right);
  // Text is padded to the width but never cut. "Overtime" has width 8 + 5 = 13 and, with its
  // leading blank, 9 characters, so 4 blanks are added.
  if (static_cast<int>(text.size()) < width) text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  return {{.text = std::move(text), .left = 0, .width = width, .side = 0}};
}

}  // namespace fb

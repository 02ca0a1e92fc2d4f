/*
 * Builds the summary sections of the box score view: scoring, drives, team statistics, injuries,
 * highlights and lineups. The first five cut fixed columns out of text lines; the lineups come
 * from the summary record instead. A row is made by taking its first cell at a given left edge,
 * taking the others in turn after it, and then moving `BoxTop` down with `Rows`. Scoring and
 * highlight rows are also linked to the film play of their text line. The two-column sections set
 * `BoxTop` back to a common top before the second side.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/TextTrim.h"
#include "postgame/BoxScoreRecords.h"
#include "postgame/FixedColumnText.h"
#include "reports/boxview/BoxSectionText.h"
#include "reports/boxview/BoxSections.h"

namespace fb {

namespace {

// Scoring, drive and highlight blocks end at a line of fewer than five
// characters; the team statistics at one of three or fewer.
constexpr std::size_t kSummaryEndLength = 5;
constexpr std::size_t kTeamStatsEndLength = 4;
constexpr int kBoxSummarySectionsVisitor = 1;
constexpr int kBoxSummarySectionsHome = 2;
constexpr int kLineupSlots = 11;
constexpr std::size_t kStarterWidth = BoxSummary::kStarterWidth;
constexpr std::size_t kStarterPosition = 5;

std::string BoxSummarySectionsJoined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text(a);
  text.append(b).append(c);
  return text;
}

// A cell with its caption, width (a share of W) and alignment.
BoxCell& Fill(BoxRender& box, BoxCell& cell, std::string caption, double share, BoxAlign align) {
  cell.caption = std::move(caption);
  cell.width = share * box.W;
  cell.align = align;
  // Returns the cell so that a colour call can wrap this one. Do not keep the reference past the
  // next cell taken, which may move it.
  return cell;
}

int LineNumber(std::size_t index) { return static_cast<int>(index) + 1; }

// Links the row's cells, from cell `first` to the last taken, to the film
// play of its text line. Cells are linked by number once the row is placed:
// taking a cell may move the cells taken before it.
void LinkRow(BoxRender& box, int first, int lineNumber) {
  for (int n = first; n <= box.BoxLabelCount; ++n) box.LinkToLine(box.Cell(n), lineNumber);
}

}  // namespace

void BoxScoreScoring(BoxRender& box) {
  const auto& lines = box.input.lines;
  for (const std::size_t i : BoxBlockRows(lines, "Scoring Summary", kSummaryEndLength)) {
    const std::string_view line = lines[i];
    // A safety is spelled out over columns 26 to 31, so its description starts at column 32; for
    // other scores a three-column kind is followed by the description from column 29.
    const bool safety = TrimBlanks(BoxColumns(line, 26, 31)) == "Safety";
    // Noted before the row takes its first cell, so that `LinkRow` later covers this row alone.
    const int first = box.BoxLabelCount + 1;
    Fill(box, box.TakeCellAt(box.BoxMargin), BoxSummarySectionsJoined(BoxColumns(line, 1, 1), " "), 0.02,
         BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(BoxColumns(line, 3, 7), " "), 0.05, BoxAlign::Right);
    box.ColorByTeamName(Fill(box, box.TakeNextCell(), std::string(BoxColumns(line, 8, 23)), 0.13, BoxAlign::Left));
    Fill(box, box.TakeNextCell(), safety ? " Safety " : BoxSummarySectionsJoined(" ", BoxColumns(line, 26, 28)), 0.06,
         BoxAlign::Left);
    Fill(box, box.TakeNextCell(),
         safety ? std::string(BoxColumns(line, 32, 81)) : BoxSummarySectionsJoined(" ", BoxColumns(line, 29, 83)), 0.58,
         BoxAlign::Left);
    Fill(box, box.TakeNextCell(), std::string(TrimBlanks(BoxColumns(line, 84, 89))), 0.06, BoxAlign::Center);
    LinkRow(box, first, LineNumber(i));
    box.Rows(1);
  }
  // The count covers the whole pool, so this test relies on the section starting with no cells
  // taken.
  if (box.BoxLabelCount == 0) box.notAvailable = true;
}

void BoxScoreDriveSummary(BoxRender& box) {
  const auto& lines = box.input.lines;
  for (const std::size_t i : BoxBlockRows(lines, "Drive Summary", kSummaryEndLength)) {
    const std::string_view line = lines[i];
    // Cleared with the first row found; without the block the flag stays as it was on entry.
    box.notAvailable = false;
    Fill(box, box.TakeCellAt(2.5 * box.BoxMargin), BoxSummarySectionsJoined(BoxColumns(line, 1, 2), " "), 0.02,
         BoxAlign::Right);
    box.ColorByTeamName(Fill(box, box.TakeNextCell(),
                             BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 3, 18))), 0.145,
                             BoxAlign::Left));
    const BoxCell& side =
        Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", BoxColumns(line, 20, 22)), 0.05, BoxAlign::Left);
    // The yard line reads on from the side of the field, with no gap.
    const double yardLineLeft = side.left + side.width;
    // Taken by position because `TakeNextCell` would add the column gap. The left edge was worked
    // out beforehand, since taking a cell may move `side`.
    Fill(box, box.TakeCellAt(yardLineLeft), BoxSummarySectionsJoined(" ", BoxColumns(line, 24, 26)), 0.03,
         BoxAlign::Left);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 27, 35)), " "), 0.07,
         BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 37, 45)), " "), 0.09,
         BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 46, 51)), " "), 0.05,
         BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 52, 81)), " "), 0.31,
         BoxAlign::Left);
    box.Rows(1);
  }
}

void BoxScoreTeamStats(BoxRender& box) {
  const auto& lines = box.input.lines;
  const std::vector<std::size_t> rows = BoxBlockRows(lines, "First Downs", kTeamStatsEndLength, true);
  if (rows.empty()) return;
  const double x = static_cast<double>(NearestWhole(0.31 * box.W));
  const double w = 0.12 * box.W;

  for (const int side : {kBoxSummarySectionsVisitor, kBoxSummarySectionsHome}) {
    // The label column comes first, so side 1 stands one column to its right and side 2 two. With
    // W 1000 and a gap of 5 the name cells start at 435 and 560, the same places the figure cells
    // reach through `TakeNextCell`.
    const double left = x + side * (w + box.BoxColumnGap);
    const std::string_view name = TrimBlanks(box.input.sides[static_cast<std::size_t>(side - 1)].teamName);
    box.SideColors(Fill(box, box.TakeCellAt(left), BoxSummarySectionsJoined(name, " "), 0.12, BoxAlign::Right), side);
  }
  box.Rows(1);

  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string_view line = lines[rows[k]];
    box.notAvailable = false;
    const std::string_view head = TrimBlanks(BoxColumns(line, 1, 4));
    // Rush and Pass labels are cut to 7 columns instead of 14. `Passes 25+` also begins with
    // `Pass`, but would lose its last part at 7 columns, so it is left out.
    const bool shortName = (head == "Rush" || head == "Pass") && TrimBlanks(BoxColumns(line, 1, 10)) != "Passes 25+";
    Fill(box, box.TakeCellAt(x),
         BoxSummarySectionsJoined(" ", TrimBlanks(BoxColumns(line, 1, shortName ? 7 : 14)), " "), 0.12, BoxAlign::Left);
    // The rushing and passing rows hold the widest figures ("12-20-150").
    const bool wide = k == 1 || k == 2;
    // Row 0 is the First Downs line, so rows 1 and 2 are told by their position in the block, not
    // by their labels.
    const std::string_view visitor = wide ? BoxColumns(line, 14, 24) : BoxColumns(line, 15, 27);
    const std::string_view home = wide ? BoxColumns(line, 25, 34) : BoxColumns(line, 25, 38);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(TrimBlanks(visitor), " "), 0.12, BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(TrimBlanks(home), " "), 0.12, BoxAlign::Right);
    box.Rows(1);
  }
}

namespace {

// An injury entry of one side starts at column c with its quarter (a digit,
// "*" after the game) or, for one after the game, "Post".
bool IsInjuryEntry(std::string_view line, int c) {
  const std::string_view first = BoxColumns(line, c, c);
  // An empty view has no first character to look at; a line that stops before the home side's
  // column 45 ends that side here.
  if (first.empty()) return false;
  return (first[0] >= '1' && first[0] <= '9') || first[0] == '*' || TrimBlanks(BoxColumns(line, c, c + 6)) == "Post";
}

void InjuryRows(BoxRender& box, int side, std::size_t heading) {
  const auto& lines = box.input.lines;
  const int c = side == kBoxSummarySectionsVisitor ? 1 : 45;
  const double left = side == kBoxSummarySectionsVisitor ? box.BoxMargin : box.W / 2;
  // Each side stops at its own first line without an entry, so one may have more rows than the
  // other. For the home side, with c at 45, the abbreviation is read from columns 53 to 55 and the
  // status from 70 to 84.
  for (std::size_t i = heading + 1; i < lines.size() && IsInjuryEntry(lines[i], c); ++i) {
    const std::string_view line = lines[i];
    Fill(box, box.TakeCellAt(left), BoxSummarySectionsJoined(BoxColumns(line, c, c), " "), 0.025, BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(BoxColumns(line, c + 2, c + 6), " "), 0.05, BoxAlign::Right);
    box.ColorByAbbreviation(Fill(box, box.TakeNextCell(),
                                 BoxSummarySectionsJoined(BoxColumns(line, c + 8, c + 10), " "), 0.045,
                                 BoxAlign::Right));
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", BoxColumns(line, c + 12, c + 24)), 0.15,
         BoxAlign::Left);
    const std::string_view status = BoxColumns(line, c + 25, c + 39);
    // During a game a status that begins with `Out` is shown as that word alone, without the rest
    // of its 15 columns.
    const bool out = box.input.gameInProgress && BoxColumns(line, c + 25, c + 27) == "Out";
    Fill(box, box.TakeNextCell(), out ? std::string(" Out") : BoxSummarySectionsJoined(" ", status), 0.14,
         BoxAlign::Left);
    box.Rows(1);
  }
}

}  // namespace

void BoxScoreInjuries(BoxRender& box) {
  const auto& lines = box.input.lines;
  double lowest = 0;
  const std::optional<std::size_t> heading = FindBoxHeading(lines, "Injury Report");
  for (const int side : {kBoxSummarySectionsVisitor, kBoxSummarySectionsHome}) {
    box.BoxTop = box.BoxSectionTop;
    if (heading) InjuryRows(box, side, *heading);
    // Keeps the lower end of the two sides, since the home side may stop above the visitor.
    lowest = std::max(lowest, box.BoxTop);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!TrimBlanks(lines[i]).starts_with("Not Available Due To Injury:")) continue;
    box.BoxTop = lowest + 1.5 * box.BoxRowHeight;
    Fill(box, box.TakeCellAt(box.BoxMargin), " Not Available Due To Injury", 0.25, BoxAlign::Left);
    box.Rows(1);
    for (const int side : {kBoxSummarySectionsVisitor, kBoxSummarySectionsHome}) {
      // The visitor's line is expected right after the heading and the home team's after that.
      const std::size_t at = i + static_cast<std::size_t>(side);
      if (at >= lines.size()) break;
      const std::string_view abbreviation =
          TrimBlanks(box.input.sides[static_cast<std::size_t>(side - 1)].abbreviation);
      // A line that does not begin with the side's abbreviation is passed over and uses up no row.
      if (TrimBlanks(BoxColumns(lines[at], 1, 3)) != abbreviation) continue;
      box.SideColors(
          Fill(box, box.TakeCellAt(box.BoxMargin), BoxSummarySectionsJoined(abbreviation, " "), 0.045, BoxAlign::Right),
          side);
      Fill(box, box.TakeNextCell(), std::string(BoxColumns(lines[at], 5, 104)), 0.8, BoxAlign::Left);
      box.Rows(1);
    }
  }

  // `BoxTop` may still be at the end of a shorter home side, so the lowest cell decides where the
  // section ends.
  double top = 0;
  for (int n = 1; n <= box.BoxLabelCount; ++n) top = std::max(top, box.Cell(n).top);
  box.BoxTop = top + box.BoxRowHeight;
}

void BoxScoreHighlights(BoxRender& box) {
  const auto& lines = box.input.lines;
  for (const std::size_t i : BoxBlockRows(lines, "Highlights", kSummaryEndLength)) {
    const std::string_view line = lines[i];
    box.notAvailable = false;
    const int first = box.BoxLabelCount + 1;
    Fill(box, box.TakeCellAt(3 * box.BoxMargin), BoxSummarySectionsJoined(BoxColumns(line, 1, 1), " "), 0.02,
         BoxAlign::Right);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(BoxColumns(line, 3, 7), " "), 0.055, BoxAlign::Right);
    box.ColorByAbbreviation(Fill(box, box.TakeNextCell(),
                                 BoxSummarySectionsJoined(TrimBlanks(BoxColumns(line, 10, 12)), " "), 0.045,
                                 BoxAlign::Right));
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", BoxColumns(line, 13, 62)), 0.53, BoxAlign::Left);
    LinkRow(box, first, LineNumber(i));
    box.Rows(1);
  }
}

namespace {

// Starter k (1 to 11) of side s: position in its first 5 characters, name
// in its last 25.
struct Starter {
  std::string position;
  std::string name;
};

Starter StarterOf(const BoxSummary* summary, bool offense, int slot, int side) {
  // Without a summary both texts are empty, and the lineup keeps its rows with blank names.
  if (summary == nullptr) return {};
  const auto& entries = offense ? summary->offenseStarters : summary->defenseStarters;
  // Entries alternate between the sides: slot 1 is at 0 for the visitor and 1 for the home team,
  // and slot 11 is at 20 and 21.
  std::string entry = entries[static_cast<std::size_t>(2 * (slot - 1) + side - 1)];
  // Padding to the full width lets the cut at 5 characters work for a short entry; `substr` would
  // throw on one with fewer than 5.
  entry.resize(kStarterWidth, ' ');
  return {std::string(TrimBlanks(std::string_view(entry).substr(0, kStarterPosition))),
          std::string(TrimBlanks(std::string_view(entry).substr(kStarterPosition)))};
}

void LineupColumn(BoxRender& box, int side, bool offense, double top) {
  const double x = static_cast<double>(NearestWhole(side * 0.27 * box.W));
  box.BoxTop = top;
  const std::string_view name = TrimBlanks(box.input.sides[static_cast<std::size_t>(side - 1)].teamName);
  BoxCell& title = Fill(box, box.TakeCellAt(x), BoxSummarySectionsJoined(" ", name, offense ? " Offense" : " Defense"),
                        0.19, BoxAlign::Left);
  // The rows below are 0.05 and 0.14 wide with one gap between them, so the title needs 0.19 plus
  // that gap to span both.
  title.width += box.BoxColumnGap;
  box.SideColors(title, side);
  box.BoxTop = top + box.BoxRowHeight;
  for (int slot = 1; slot <= kLineupSlots; ++slot) {
    const Starter starter = StarterOf(box.input.summary, offense, slot, side);
    Fill(box, box.TakeCellAt(x), BoxSummarySectionsJoined(" ", starter.position), 0.05, BoxAlign::Left);
    Fill(box, box.TakeNextCell(), BoxSummarySectionsJoined(" ", starter.name), 0.14, BoxAlign::Left);
    box.Rows(1);
  }
}

}  // namespace

void BoxScoreLineups(BoxRender& box) {
  for (const int side : {kBoxSummarySectionsVisitor, kBoxSummarySectionsHome})
    LineupColumn(box, side, true, box.BoxSectionTop);
  // Both offense columns hold a title and eleven rows, so the `BoxTop` left by the home side is
  // right for both; the defense starts one empty row lower.
  const double defenseTop = box.BoxTop + box.BoxRowHeight;
  for (const int side : {kBoxSummarySectionsVisitor, kBoxSummarySectionsHome})
    LineupColumn(box, side, false, defenseTop);
  // Shows nothing: it only lowers the page's bottom below the last row.
  Fill(box, box.TakeNextCell(), std::string(1, '0'), 0, BoxAlign::Right).top = box.BoxTop + 2 * box.BoxRowHeight;
}

}  // namespace fb

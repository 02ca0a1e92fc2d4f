/*
 * Cuts the fixed-column box score text into the pieces the view's sections show. Summary blocks
 * are found by a heading and read until a short line; player groups are described by tables of
 * column windows, which one reader applies to either side by shifting the start position. While
 * that reader collects rows it also feeds the running totals, and the totals row is formed from
 * them once the rows end. Positions in the text count from 1, while line and column indices count
 * from 0.
 */
#include "reports/boxview/BoxSectionText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/TextTrim.h"
#include "postgame/BoxScoreText.h"
#include "postgame/FixedColumnText.h"

namespace fb {

namespace {

// Titles and summary headings are told by the first 15 characters of a
// trimmed line.
constexpr std::size_t kBlockTestWidth = 15;
constexpr std::size_t kBoxSectionTextNameWidth = 12;
// Each of the rating's four parts counts at most this much.
constexpr double kPartCap = 2.375;

using Rule = BoxTotalRule;

// With offset 12 and length 3, the first figure covers positions 13 to 15 for the visitor, who
// starts at 1, and 57 to 59 for the home team, who starts at 45. The order matters: the indices
// below point into this table, so a column put in between must shift them.
constexpr std::array kPassing{
    BoxStatColumn{" Att ", 12, 3, 0.04}, BoxStatColumn{"Cmp ", 16, 3, 0.04},
    BoxStatColumn{" Yds ", 19, 4, 0.05}, BoxStatColumn{" 25 ", 23, 3, 0.03},
    BoxStatColumn{" In ", 26, 3, 0.03},  BoxStatColumn{" Td ", 29, 3, 0.03},
    BoxStatColumn{" Sk ", 32, 3, 0.035}, BoxStatColumn{" Rate ", 35, 6, 0.055, Rule::Rating},
};
// The passing columns the team rating reads.
constexpr int kPassAttempts = 0, kPassCompletions = 1, kPassYards = 2, kPassInterceptions = 4, kPassTouchdowns = 5;

// The average names columns 1 and 0, so total yards are divided by total attempts.
constexpr std::array kRushing{
    BoxStatColumn{" Att ", 12, 3, 0.04},
    BoxStatColumn{" Yds ", 15, 4, 0.04},
    BoxStatColumn{" Avg ", 19, 5, 0.05, Rule::Average, 1, 0},
    BoxStatColumn{"FD ", 24, 3, 0.03},
    BoxStatColumn{" 10 ", 27, 3, 0.03},
    BoxStatColumn{" Lg ", 30, 3, 0.03, Rule::Max},
    BoxStatColumn{" Td ", 34, 2, 0.03},
};

constexpr std::array kReceiving{
    BoxStatColumn{"No ", 12, 3, 0.03},
    BoxStatColumn{"Dp ", 16, 3, 0.03},
    BoxStatColumn{"Att ", 19, 3, 0.04},
    BoxStatColumn{"Yds ", 22, 4, 0.04},
    BoxStatColumn{"Avg ", 26, 5, 0.05, Rule::Average, 3, 0},
    BoxStatColumn{"FD ", 31, 3, 0.03},
    BoxStatColumn{"25 ", 35, 2, 0.03},
    BoxStatColumn{"Lg ", 37, 3, 0.03, Rule::Max},
    BoxStatColumn{"Td ", 41, 2, 0.03},
};

constexpr std::array kFumbles{
    BoxStatColumn{"No ", 13, 4, 0.03},
    BoxStatColumn{"Rec ", 17, 4, 0.035},
    BoxStatColumn{"Td ", 21, 4, 0.03},
};

constexpr std::array kKickReturns{
    BoxStatColumn{"No ", 13, 4, 0.03},
    BoxStatColumn{"Yds ", 17, 4, 0.04},
    BoxStatColumn{"Avg ", 21, 5, 0.05, Rule::Average, 1, 0},
    BoxStatColumn{"Lg ", 26, 4, 0.035, Rule::Max},
    BoxStatColumn{"Td ", 30, 4, 0.03},
};

// The `Fc` column stands second here, so the yards are numerator 2 rather than 1 as in the kick
// returns.
constexpr std::array kPuntReturns{
    BoxStatColumn{"No ", 13, 4, 0.03},
    BoxStatColumn{"Fc ", 17, 4, 0.03},
    BoxStatColumn{"Yds ", 20, 4, 0.04},
    BoxStatColumn{"Avg ", 24, 5, 0.05, Rule::Average, 2, 0},
    BoxStatColumn{"Lg ", 30, 4, 0.035, Rule::Max},
    BoxStatColumn{"Td ", 33, 4, 0.03},
};

constexpr std::array kKicking{
    BoxStatColumn{"FG ", 13, 7, 0.045, Rule::None},
    BoxStatColumn{"Lg ", 20, 4, 0.03, Rule::None},
    BoxStatColumn{"XP ", 24, 6, 0.045, Rule::None},
    BoxStatColumn{"Pts ", 30, 5, 0.04, Rule::None},
};

constexpr std::array kPunting{
    BoxStatColumn{"No ", 14, 3, 0.03, Rule::None},  BoxStatColumn{"Yds ", 17, 4, 0.04, Rule::None},
    BoxStatColumn{"Avg ", 21, 5, 0.05, Rule::None}, BoxStatColumn{"Tb ", 27, 3, 0.03, Rule::None},
    BoxStatColumn{"20 ", 30, 3, 0.03, Rule::None},  BoxStatColumn{"Bk ", 32, 3, 0.03, Rule::None},
    BoxStatColumn{"Lg ", 35, 3, 0.03, Rule::None},
};

constexpr std::array kDefense{
    BoxStatColumn{"Tkl ", 11, 4, 0.04},
    BoxStatColumn{"Sk ", 15, 3, 0.03},
    BoxStatColumn{"Def ", 18, 5, 0.04},
    BoxStatColumn{"Stf ", 24, 3, 0.04},
    BoxStatColumn{"Hur ", 28, 3, 0.04},
    BoxStatColumn{"FF ", 31, 3, 0.03},
    BoxStatColumn{"Int ", 34, 5, 0.05, Rule::Interceptions},
};

// The title length must be at least that of the title itself, or the comparison in
// `FindBoxStatTitle` cannot succeed; `Kick Returns` fills its 12 exactly.
constexpr std::array kGroups{
    BoxStatGroup{"Passing", 10, true, kPassing},          BoxStatGroup{"Rushing", 10, true, kRushing},
    BoxStatGroup{"Receiving", 10, true, kReceiving},      BoxStatGroup{"Fumbles", 10, true, kFumbles},
    BoxStatGroup{"Kick Returns", 12, true, kKickReturns}, BoxStatGroup{"Punt Returns", 12, true, kPuntReturns},
    BoxStatGroup{"Kicking", 12, false, kKicking},         BoxStatGroup{"Punting", 12, false, kPunting},
    BoxStatGroup{"Defense", 10, true, kDefense},
};

// `text` from position `from` (1-based) on, at most `length` characters.
std::string_view FromPosition(std::string_view text, int from, int length) {
  // `substr` throws when it starts past the end, so a short line is answered with an empty view
  // before it gets there.
  if (from < 1 || length <= 0 || static_cast<std::size_t>(from) > text.size()) return {};
  return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(length));
}

// The text's figures are whole numbers; one read from a damaged text shows
// as it was summed.
std::string BoxSectionTextTotalText(double value) {
  // A sum of 7.0 is written as a whole number, while 7.5 or a value that is not finite goes
  // through the general format.
  if (std::isfinite(value) && std::floor(value) == value) return PlainNumber(NearestWhole(value));
  return fmt::format("{}", value);
}

// A side's running totals of one group.
struct Totals {
  explicit Totals(std::size_t columns) : value(columns, 0.0) {}
  std::vector<double> value;
  BoxInterceptions interceptions;
};

void Add(Totals& totals, const BoxStatColumn& column, std::size_t index, std::string_view figure) {
  switch (column.rule) {
    // Averages and the rating are worked out afresh from the group's sums.
    case Rule::None:
    case Rule::Average:
    case Rule::Rating:
      break;
    case Rule::Sum:
      totals.value[index] += LeadingValue(figure);
      break;
    case Rule::Max:
      totals.value[index] = std::max(totals.value[index], LeadingValue(figure));
      break;
    case Rule::Interceptions: {
      const BoxInterceptions read = ReadBoxInterceptions(figure);
      totals.interceptions.count += read.count;
      totals.interceptions.yards += read.yards;
      break;
    }
  }
}

// The totals row's texts. An average or rating keeps its whole text, sign
// and hundreds included: cut to a fixed width, -12.0 would read 12.0 and
// a 100-yard return average 00.0.
std::vector<std::string> TotalTexts(const BoxStatGroup& group, const Totals& totals) {
  std::vector<std::string> texts;
  for (const BoxStatColumn& column : group.columns) {
    switch (column.rule) {
      case Rule::None:
        texts.emplace_back();
        break;
      case Rule::Sum:
      case Rule::Max:
        // Each case adds exactly one text, so the count of texts so far is the index of the
        // current column.
        texts.push_back(BoxSectionTextTotalText(totals.value[texts.size()]));
        break;
      case Rule::Average: {
        // Dividing the sums weights each player by his share: 10 yards on 1 attempt and 20 on 5
        // give 30 / 6 = 5.0, not the 7.0 that averaging 10.0 and 4.0 would give. A zero divisor
        // gives 0.
        const double divisor = totals.value[static_cast<std::size_t>(column.denominator)];
        const double quotient = divisor == 0 ? 0 : totals.value[static_cast<std::size_t>(column.numerator)] / divisor;
        texts.push_back(FormatMask(std::isfinite(quotient) ? quotient : 0, "#0.0"));
        break;
      }
      case Rule::Rating: {
        const auto sum = [&](int c) { return totals.value[static_cast<std::size_t>(c)]; };
        texts.push_back(FormatMask(BoxTeamPasserRating(sum(kPassAttempts), sum(kPassCompletions), sum(kPassYards),
                                                       sum(kPassInterceptions), sum(kPassTouchdowns)),
                                   "##0.0"));
        break;
      }
      case Rule::Interceptions:
        texts.push_back(BoxSectionTextTotalText(totals.interceptions.count) + "-" +
                        BoxSectionTextTotalText(totals.interceptions.yards));
        break;
    }
  }
  return texts;
}

}  // namespace

std::string_view BoxColumns(std::string_view line, int first, int last) {
  return FromPosition(line, first, last - first + 1);
}

std::optional<std::size_t> FindBoxHeading(std::span<const std::string> lines, std::string_view heading) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (TrimBlanks(lines[i]).starts_with(heading)) return i;
  return std::nullopt;
}

bool BoxBlockEnds(std::string_view line, std::size_t minimumLength) {
  // The second trim matters when the cut at 15 characters leaves blanks at the end. A blank line
  // ends a block for each minimum above zero.
  return TrimBlanks(TrimBlanks(line).substr(0, kBlockTestWidth)).size() < minimumLength;
}

std::vector<std::size_t> BoxBlockRows(std::span<const std::string> lines, std::string_view heading,
                                      std::size_t minimumLength, bool includeHeading) {
  std::vector<std::size_t> rows;
  const std::optional<std::size_t> at = FindBoxHeading(lines, heading);
  if (!at) return rows;
  // The bounds test stands before the look at `lines[i]`, so a block may run to the end of the
  // text. With `includeHeading` the heading line is tested as well.
  for (std::size_t i = includeHeading ? *at : *at + 1; i < lines.size() && !BoxBlockEnds(lines[i], minimumLength); ++i)
    rows.push_back(i);
  return rows;
}

std::span<const BoxStatGroup> BoxStatGroups() { return kGroups; }

std::optional<std::size_t> FindBoxStatTitle(std::span<const std::string> lines, const BoxStatGroup& group) {
  // The title must be equal, not just a prefix: for Passing, a line starting with the title and
  // three blanks trims to `Passing` and matches, while `Passing yards` is cut to `Passing ya` and
  // does not.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (TrimBlanks(TrimBlanks(lines[i]).substr(0, group.titleLength)) == group.title) return i;
  return std::nullopt;
}

std::string_view BoxStatFigure(std::string_view line, int start, int offset, int length) {
  return TrimBlanks(FromPosition(line, start + offset, length));
}

BoxStatSide ReadBoxStatSide(std::span<const std::string> lines, const BoxStatGroup& group, int start) {
  BoxStatSide side;
  Totals totals(group.columns.size());
  side.titleLine = FindBoxStatTitle(lines, group);
  // Without a title line there are no rows, but a group with a totals row still gets totals,
  // worked out from zeros.
  if (side.titleLine) {
    side.title = std::string(FromPosition(lines[*side.titleLine], start, static_cast<int>(group.titleLength)));
    for (std::size_t i = *side.titleLine + 1; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      // A side's rows end at a blank where its names start; a line too
      // short to reach that position has a blank there too.
      if (static_cast<std::size_t>(start) > line.size() || line[static_cast<std::size_t>(start - 1)] == ' ') break;
      BoxStatSide::Row row;
      row.line = i;
      row.name = std::string(FromPosition(line, start, static_cast<int>(kBoxSectionTextNameWidth)));
      for (std::size_t c = 0; c < group.columns.size(); ++c) {
        const BoxStatColumn& column = group.columns[c];
        const std::string_view figure = BoxStatFigure(line, start, column.offset, column.length);
        Add(totals, column, c, figure);
        row.figures.emplace_back(figure);
      }
      side.rows.push_back(std::move(row));
    }
  }
  if (group.totalsRow) side.totals = TotalTexts(group, totals);
  return side;
}

// Four parts are worked out per attempt, limited, added and scaled. For 20 of 30 for 240 yards, 2
// touchdowns and 1 interception they are 1.833, 1.333, 1.542 and 1.25, in the order completion,
// touchdown, interception, yardage; their sum 5.958 times 100 / 6 is 99.3.
double BoxTeamPasserRating(double attempts, double completions, double yards, double interceptions, double touchdowns) {
  if (attempts == 0) return 0;
  const auto clamp = [](double part) { return std::clamp(part, 0.0, kPartCap); };
  const double completion = clamp((100 * completions / attempts - 30) / 47.5 * kPartCap);
  const double touchdown = clamp(100 * touchdowns / attempts * 0.2);
  // No upper limit is needed for a count of zero or more: without interceptions the part is 9.5 /
  // 9.5 times the cap.
  const double interception = std::max(9.5 - 100 * interceptions / attempts, 0.0) / 9.5 * kPartCap;
  const double yardage = clamp((yards / attempts - 3) / 9.5 * kPartCap);
  const double rating = 100 * (completion + touchdown + interception + yardage) / 6;
  // Rounds halves up to one decimal; four parts at the cap add up to 9.5, which gives 158.3.
  const double rounded = std::floor(rating * 10 + 0.5) / 10;
  return std::isfinite(rounded) && rounded > 0 ? rounded : 0;
}

BoxInterceptions ReadBoxInterceptions(std::string_view figure) {
  // For `2-35` the count is read from `2` and the yards from `35`; the character between is
  // skipped unseen. Two characters are enough to get here, as `substr(2)` may start right at the
  // end.
  if (figure.size() < 2) return {};
  return {LeadingValue(figure.substr(0, 1)), LeadingValue(figure.substr(2))};
}

}  // namespace fb

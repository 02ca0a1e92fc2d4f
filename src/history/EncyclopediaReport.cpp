/*
 * Turns a finished encyclopedia grid into a fixed-column text report: a heading line, one line per
 * row and, for the player reports that add up, two lines of totals. One pass over the cell text
 * gathers a figure per column, and a table for each report says which totals or quotients to print
 * and where. Headings, rows and totals line up only because they use the same character columns,
 * so a new figure width has to reach the layout table too.
 */
#include "history/EncyclopediaReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "history/SearchBoxes.h"
#include "platform/NumberFormat.h"
#include "platform/TextTrim.h"
#include "postgame/FixedColumnText.h"
#include "store/PasserRating.h"

namespace fb {

namespace {

constexpr std::string_view kReportKind = "DATABASE";
// Grid column k from 3 on fills character columns 32 + 6 (k - 3) onward.
constexpr int kFirstFigureColumn = 32;
constexpr int kFigureWidth = 6;
constexpr int kNameColumn = 11;
constexpr std::size_t kNameLength = 20;
// The headings of columns 3 on start here, three characters before the
// figures, since an empty heading of column 3 gives only three blanks.
constexpr int kHeadingsColumn = 35;
constexpr int kRushingAndReceiving = 3;

// A total line item: a column's total, a quotient of two totals, or one of
// the two figures computed from several.
enum class Item { Total, Average, Percent, PassingRating, NetPunting };

// The last character, start + width - 1, must meet the end of the grid column above it: column 4
// ends at 32 + 6 + 5 = 43, and T(4, 9, 35) ends at 35 + 9 - 1 = 43.
struct TotalItem {
  Item kind;
  int column;  // the total shown, or the numerator
  int divisor;
  int width;
  int start;  // first character column
};

// Totals can be wider than six characters, so neighbouring columns alternate between two lines.
// Within a line the items must ascend by start, because PadTo cannot move back.
struct TotalsLayout {
  // Longest-gain columns keep their largest value instead of a sum.
  std::vector<int> longest;
  std::vector<TotalItem> first;
  std::vector<TotalItem> second;
};

constexpr TotalItem T(int column, int width, int start) { return {Item::Total, column, 0, width, start}; }
constexpr TotalItem A(int column, int divisor, int width, int start) {
  return {Item::Average, column, divisor, width, start};
}
constexpr TotalItem P(int column, int divisor, int width, int start) {
  return {Item::Percent, column, divisor, width, start};
}

// The player reports that add up, in list order; "Defensive Rating" and
// "Blocking Rating" after them do not.
constexpr int kReportsWithTotals = 11;

// Indexed by position without a range check: the entries must keep the order of
// kEncyclopediaPlayerReports, and callers ask HasTotals first.
const TotalsLayout& LayoutOf(int report) {
  static const TotalsLayout kRushing{{7}, {T(4, 9, 35), A(5, 4, 7, 49), T(8, 6, 62)}, {T(5, 9, 41), T(7, 7, 55)}};
  static const TotalsLayout kReceiving{
      {8}, {T(4, 9, 35), T(6, 7, 49), T(8, 6, 62)}, {T(5, 9, 41), A(6, 4, 7, 55), T(9, 7, 67)}};
  static const std::array<TotalsLayout, kReportsWithTotals> kLayouts = {
      kRushing,
      kReceiving,
      // Passing
      TotalsLayout{{},
                   {T(4, 9, 35), P(5, 4, 7, 49), A(7, 4, 7, 61), T(10, 6, 74), T(12, 6, 86), T(14, 6, 98)},
                   {T(5, 9, 41),
                    T(7, 7, 55),
                    A(7, 5, 7, 67),
                    P(10, 4, 7, 79),
                    P(12, 4, 7, 91),
                    {Item::PassingRating, 0, 0, 7, 103}}},
      // Rushing & Receiving
      TotalsLayout{{7, 13},
                   {T(4, 9, 35), A(5, 4, 7, 49), T(8, 6, 62), T(10, 9, 71), A(11, 9, 9, 83), T(14, 6, 98)},
                   {T(5, 9, 41), T(7, 7, 55), T(9, 9, 65), T(11, 7, 79), T(13, 7, 91), T(15, 7, 103)}},
      kReceiving,  // punt returns
      kRushing,    // kick returns
      // Punting
      TotalsLayout{{6},
                   {T(4, 9, 35), T(6, 7, 49), T(8, 6, 62), T(10, 6, 74), T(12, 6, 86)},
                   {T(5, 9, 41), A(5, 4, 7, 55), T(9, 7, 67), T(11, 7, 79), {Item::NetPunting, 0, 0, 7, 91}}},
      // Kicking
      TotalsLayout{
          {11},
          {T(4, 9, 35), T(6, 7, 49), T(8, 6, 62), P(9, 8, 7, 73), T(12, 6, 86), P(13, 12, 7, 97), T(16, 6, 110)},
          {T(5, 9, 41), P(6, 5, 7, 55), T(9, 7, 67), T(11, 7, 79), T(13, 7, 91), T(15, 7, 103), P(16, 15, 7, 115)}},
      kRushing,  // interceptions
      // Scoring
      TotalsLayout{{},
                   {T(4, 9, 35), T(6, 7, 49), T(8, 6, 62), T(10, 6, 74), T(12, 6, 86), T(14, 6, 98)},
                   {T(5, 9, 41), T(7, 7, 55), T(9, 7, 67), T(11, 7, 79), T(13, 7, 91), T(15, 7, 103)}},
      // Defensive Statistics
      TotalsLayout{{},
                   {T(4, 9, 35), T(6, 7, 49), T(8, 6, 62), T(10, 6, 74), T(12, 6, 86)},
                   {T(5, 9, 41), T(7, 7, 55), T(9, 7, 67), T(11, 7, 79)}},
  };
  return kLayouts[static_cast<std::size_t>(report)];
}

bool HasTotals(EncyclopediaTab tab, int report) {
  return tab == EncyclopediaTab::Players && report >= 0 && report < kReportsWithTotals;
}

// Right-aligned in `width`; a longer text keeps its last characters.
std::string RightCut(std::string_view text, int width) {
  const auto n = static_cast<std::size_t>(width);
  // The front of the text is lost: 1234567 in width 6 becomes 234567.
  if (text.size() >= n) return std::string(text.substr(text.size() - n));
  std::string out(n - text.size(), ' ');
  out += text;
  return out;
}

std::string_view Leading(std::string_view text, std::size_t length) { return text.substr(0, length); }
std::string_view Last(std::string_view text, std::size_t length) {
  return text.size() > length ? text.substr(text.size() - length) : text;
}

void PadTo(std::string& line, int column) {
  // Columns count from 1: padding to column 11 leaves ten characters, so the next one lands in
  // column 11.
  const auto at = static_cast<std::size_t>(column - 1);
  if (line.size() < at) line.append(at - line.size(), ' ');
}

// A total written plain: a whole one without a point, another with the
// decimals it has.
std::string PlainDecimal(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) return PlainNumber(static_cast<long long>(value));
  // The value 12.5 becomes 12.500000 and then 12.5 again; the point goes too when no decimals
  // remain.
  std::string text = FormatFixed(value, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Clamping comes before the cast, since converting a double outside the range of int is undefined.
int WholeCount(double value) { return static_cast<int>(std::clamp(std::round(value), -2147483648.0, 2147483647.0)); }

class Totals {
 public:
  // Cells are text and are read back as numbers. Columns 0 to 2 stay at 0, and a short row adds
  // nothing for the cells it lacks.
  Totals(const ReportGrid& grid, const TotalsLayout& layout) : sums_(static_cast<std::size_t>(grid.ColumnCount())) {
    std::vector<bool> longest(sums_.size());
    for (const int column : layout.longest)
      if (column < static_cast<int>(longest.size())) longest[static_cast<std::size_t>(column)] = true;
    for (const auto& row : grid.rows)
      for (std::size_t k = 3; k < sums_.size() && k < row.size(); ++k) {
        const double value = BoxValue(row[k]);
        // Cells of 12, 40 and 25 give 40 in a longest-gain column and 77 in any other.
        sums_[k] = longest[k] ? std::max(sums_[k], value) : sums_[k] + value;
      }
  }

  std::string Text(const TotalItem& item) const {
    switch (item.kind) {
      case Item::Total:
        return PlainDecimal(Sum(item.column));
      case Item::Average:
        // Divides the totals instead of averaging the rows: 50 yards on 10 carries and 90 on 30
        // give 140 / 40 = 3.5, where the mean of the two averages would be 4.0.
        return FormatFixed(Quotient(Sum(item.column), Sum(item.divisor)), 1);
      case Item::Percent:
        return FormatFixed(Quotient(100 * Sum(item.column), Sum(item.divisor)), 1);
      case Item::PassingRating:
        // Worked out anew from the column totals, rounded to whole numbers, because the ratings of
        // single rows cannot be added.
        return FormatFixed(ComputePasserRating(WholeCount(Sum(4)), WholeCount(Sum(5)), WholeCount(Sum(7)),
                                               WholeCount(Sum(10)), WholeCount(Sum(12))),
                           1);
      case Item::NetPunting:
        // Yards less return yards less 20 for every touchback, per punt.
        // Punts are tested too: a grid of negative yardage must not divide
        // by no punts.
        return FormatFixed(Sum(5) > 0 && Sum(4) > 0 ? (Sum(5) - Sum(12) - 20 * Sum(8)) / Sum(4) : 0.0, 1);
    }
    return {};
  }

 private:
  double Sum(int column) const {
    return column < static_cast<int>(sums_.size()) ? sums_[static_cast<std::size_t>(column)] : 0.0;
  }
  // A divisor of zero, as with no attempts at all, gives 0 and prints as 0.0.
  static double Quotient(double numerator, double divisor) { return divisor > 0 ? numerator / divisor : 0.0; }

  std::vector<double> sums_;
};

std::string TotalsLine(const Totals& totals, const std::vector<TotalItem>& items) {
  std::string line;
  for (const TotalItem& item : items) {
    PadTo(line, item.start);
    // RightCut returns exactly the item's width, so a long total cannot push later items out of
    // their columns.
    line += RightCut(totals.Text(item), item.width);
  }
  return line;
}

std::string HeadingLine(const ReportGrid& grid, bool extraBlank) {
  std::string line;
  PadTo(line, kNameColumn);
  if (grid.ColumnCount() > 2) line += Leading(grid.headers[2], kNameLength);
  PadTo(line, kHeadingsColumn);
  if (extraBlank) line += ' ';
  for (std::size_t k = 3; k < grid.headers.size(); ++k) {
    // With three blanks in front and the last six characters kept, AVG gets three blanks and a
    // five-letter heading gets one. A heading under three characters, blanks counted, would pull
    // the later ones left.
    const std::string heading = "   " + grid.headers[k];
    line += Last(heading, std::size_t{kFigureWidth});
  }
  return line;
}

// The row number comes from the caller, not from the hidden column 0. It fills characters 1 to 4,
// the year 6 to 9 and the name 11 to 30; the figures start at 32.
std::string RowLine(const std::vector<std::string>& row, int number) {
  std::string line = RightCut(std::to_string(number), 4);
  line += ' ';
  if (row.size() > 1) line += Leading(row[1], 4);
  PadTo(line, kNameColumn);
  if (row.size() > 2) line += Leading(row[2], kNameLength);
  PadTo(line, kFirstFigureColumn);
  for (std::size_t k = 3; k < row.size(); ++k) line += RightCut(TrimBlanks(row[k]), kFigureWidth);
  return line;
}

}  // namespace

std::optional<Report> EncyclopediaTextReport(const ReportGrid& grid, EncyclopediaTab tab, int playerReport) {
  if (grid.rows.empty()) return std::nullopt;
  Report report;
  report.kind = std::string(kReportKind);
  const bool players = tab == EncyclopediaTab::Players;
  // The tab is tested as well, because an index of 3 must not shift the headings of a team report.
  report.lines.push_back(HeadingLine(grid, players && playerReport == kRushingAndReceiving));
  for (std::size_t r = 0; r < grid.rows.size(); ++r)
    report.lines.push_back(RowLine(grid.rows[r], static_cast<int>(r) + 1));
  if (HasTotals(tab, playerReport)) {
    const TotalsLayout& layout = LayoutOf(playerReport);
    const Totals totals(grid, layout);
    report.lines.push_back(TotalsLine(totals, layout.first));
    report.lines.push_back(TotalsLine(totals, layout.second));
  }
  return report;
}

}  // namespace fb

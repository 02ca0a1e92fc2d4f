#pragma once
// How the box score view reads the box score text: blocks found by their
// heading line and ended by a short line, fixed columns cut out of a line,
// and the side-by-side player groups with their totals. The writer of the
// text (postgame/BoxScoreText.cpp and BoxScorePlayerLines.cpp) fixes these
// columns; a change there is a change here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// Columns `first` to `last` of a line, counted from 1. A line shorter than
// the range gives what it holds of it, possibly nothing.
std::string_view BoxColumns(std::string_view line, int first, int last);

// The first line (0-based) whose trimmed text begins with `heading`.
std::optional<std::size_t> FindBoxHeading(std::span<const std::string> lines, std::string_view heading);

// The end of a summary block: a line whose first 15 characters, once the
// line is trimmed, hold fewer than `minimumLength` characters when trimmed
// again.
bool BoxBlockEnds(std::string_view line, std::size_t minimumLength);

// The rows (0-based line numbers) of the block whose heading line is the
// first to begin with `heading`: the lines after it up to the first that
// ends it. The Team Stats block is the exception: it starts at its heading
// line, so `includeHeading` takes that line as its first row.
std::vector<std::size_t> BoxBlockRows(std::span<const std::string> lines, std::string_view heading,
                                      std::size_t minimumLength, bool includeHeading = false);

// --- Side-by-side player groups ---------------------------------------------

// The visitor's part of a line starts at position 1, the home team's at 45.
inline constexpr int kBoxVisitorStart = 1;
inline constexpr int kBoxHomeStart = 45;

enum class BoxTotalRule { None, Sum, Max, Average, Rating, Interceptions };

struct BoxStatColumn {
  std::string_view heading;
  // The figure's window: positions start + offset onward, `length` of them.
  int offset;
  int length;
  // A share of the page width, the same for heading, figure and total.
  double width;
  BoxTotalRule rule = BoxTotalRule::Sum;
  // An average divides the total of column `numerator` by that of column
  // `denominator` (indices into the group's columns).
  int numerator = 0;
  int denominator = 0;
};

struct BoxStatGroup {
  std::string_view title;
  // How many characters of the trimmed title line name the group.
  std::size_t titleLength;
  bool totalsRow;
  std::span<const BoxStatColumn> columns;
};

// Passing, Rushing, Receiving, Fumbles, Kick Returns, Punt Returns, Kicking,
// Punting and Defense, in the order the view shows them.
std::span<const BoxStatGroup> BoxStatGroups();

// The line (0-based) whose trimmed text's first `titleLength` characters,
// trimmed again, are the group's title.
std::optional<std::size_t> FindBoxStatTitle(std::span<const std::string> lines, const BoxStatGroup& group);

// A figure as a cell shows it: the window at `start` + `offset`, trimmed.
std::string_view BoxStatFigure(std::string_view line, int start, int offset, int length);

// What one side of one group shows.
struct BoxStatSide {
  // The 0-based title line; both sides share it. Absent: no title, no rows.
  std::optional<std::size_t> titleLine;
  // The title line's characters from `start` on, as many as the title's
  // length.
  std::string title;
  struct Row {
    std::size_t line = 0;              // 0-based
    std::string name;                  // the 12 characters from `start` on, untrimmed
    std::vector<std::string> figures;  // trimmed windows, one per column
  };
  std::vector<Row> rows;
  // One text per column for groups with a totals row, else empty.
  std::vector<std::string> totals;
};

// Reads one side of a group: its title, its rows up to the first line with
// a blank at `start` (or the text's end), and the totals of its rows.
BoxStatSide ReadBoxStatSide(std::span<const std::string> lines, const BoxStatGroup& group, int start);

// The team's passer rating from the passing sums, to one decimal.
double BoxTeamPasserRating(double attempts, double completions, double yards, double interceptions, double touchdowns);

// A figure's interceptions "count-yards": the count is the first
// character's value, the yards those of what follows the second character.
// A figure shorter than that holds none: 0-0.
struct BoxInterceptions {
  double count = 0;
  double yards = 0;
};
BoxInterceptions ReadBoxInterceptions(std::string_view figure);

}  // namespace fb

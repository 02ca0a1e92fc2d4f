#pragma once
// The "Statistics" page of the player card: fourteen small grids, one per
// category, with a row for each statistics set ("Real", "Replay" and, while
// a game is played, "Today"), the replay season's line play and playing
// time, and his season game highs. Sizes are in twips of the page, all
// derived from the row unit, so the grids keep their proportions at any
// font size.

#include <array>
#include <string>

#include "platform/TextGrid.h"
#include "reports/playercard/PlayerCardContext.h"

namespace fb {

// The grids by their number on the page.
enum StatGridIndex : int {
  kRushingStatGrid = 0,
  kReceivingStatGrid = 1,
  kPassingStatGrid = 2,
  kKickReturnStatGrid = 3,
  kPuntReturnStatGrid = 4,
  kPuntingStatGrid = 5,
  kKickingStatGrid = 6,
  kDefenseStatGrid = 7,
  kFumbleStatGrid = 8,
  kLinePlayStatGrid = 9,
  kGamesStatGrid = 10,
  kPlayingTimeStatGrid = 11,
  kUsageStatGrid = 12,
  kGameHighsStatGrid = 13,
  kStatGridCount = 14,
};

// The row unit of the standard font size 8.25.
inline constexpr int kStandardStatRowUnit = 231;
// The grids' designed font size, for a window that reports none.
inline constexpr double kStandardStatFontPoints = 8.25;
// A tab control at least this wide gives every heading one more leading
// blank.
inline constexpr int kWideStatTabTwips = 15000;

struct StatGridMetrics {
  // u: the whole part of 28 times the grids' font size, in twips.
  int rowUnit = kStandardStatRowUnit;
  bool wideTab = false;
};

StatGridMetrics StatGridMetricsFor(double fontPointSize, int tabWidthTwips);

struct StatGrid {
  // Row 0 (the corner title in column 0 and the headings) is `cells.columns`;
  // the set rows and labelled rows follow in `cells.rows`, their label in
  // column 0.
  TextGrid cells;
  // The line-play grid has no heading row: its headings stay empty and its
  // first labelled row is row 0.
  bool headingRow = true;
  // Every row, the heading row included, is one row unit high.
  int rowHeight = 0;
  int width = 0;
  int height = 0;

  // The cell at `row` as the page numbers rows: row 0 is the heading row,
  // except in the line-play grid, whose rows are all labelled rows.
  std::string& Cell(int row, int column);
  const std::string& Cell(int row, int column) const;
};

// Grid `index` cleared, with its corner title, headings, row labels and
// widths: what every showing starts from. The usage grid is prepared here
// and filled by the usage page; the history grids copy the headings and
// widths.
StatGrid PrepareStatGrid(int index, const StatGridMetrics& metrics);

// Every grid prepared and filled for the context's player, the fixed cells
// in the context's colours. The usage grid comes back prepared only.
std::array<StatGrid, kStatGridCount> BuildStatGrids(const PlayerCardContext& context, const StatGridMetrics& metrics);

struct StatGridSize {
  int width = 0;
  int height = 0;
};

struct StatGridPlace {
  int left = 0;
  int top = 0;
};

// Where each grid stands on a page `tabWidth` by `tabHeight` twips, the
// rushing grid at `rushingPlace` and every other one set after the grids it
// follows. The usage grid belongs to the usage page and keeps `{}`.
std::array<StatGridPlace, kStatGridCount> PlaceStatGrids(const std::array<StatGridSize, kStatGridCount>& sizes,
                                                         StatGridPlace rushingPlace, int tabWidth, int tabHeight,
                                                         int rowUnit);

}  // namespace fb

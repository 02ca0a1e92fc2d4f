#pragma once
// The "Stats" tab: pages of small text grids of the team's player
// statistics ("Offense", "Defense", "Special", "Injuries"), built in memory.

#include <string>
#include <vector>

#include "rosterscreen/RosterContext.h"

namespace fb {

inline constexpr int kStatGridCount = 10;

// One `StatGrid` with its `StatHeaderGrid` under it.
struct StatGridBox {
  int number = 0;  // 1..10
  // Row 0 (title or heading) and one text per data row; the injury grid
  // has three columns, every other grid one.
  std::vector<std::vector<std::string>> rows;
  // Widths of the columns in twips when there is more than one; empty: the
  // one column takes the whole width.
  std::vector<int> columnWidths;
  // The team totals line under the grid; empty with `hasHeader` false when
  // the grid has none.
  std::string totalsLine;
  bool hasHeader = true;
  // `StatGridRowPlayer` of data rows 1.. (index 0 is row 1); 0 none.
  std::vector<int> rowPlayers;
  // Place as shares of `StatPicture`'s width and height, and the rows
  // counted for the height (at most the grid's cap, row 0 included).
  double left = 0;
  double top = 0;
  double width = 0;
  int heightRows = 1;
  // Heading at a share of the height of row 0 when the grid's Part places
  // it by rows rather than shares (0: use `top`).
  double topRows = 0;
};

struct StatPage {
  std::vector<StatGridBox> grids;
};

inline constexpr std::array<std::string_view, 4> kStatPageNames = {"Offense", "Defense", "Special", "Injuries"};

// Page `page` (0..3 as `StatPictureList`) of the set `RosterStatsChoice`
// (1 real, 2 replay) for the shown team; any other page is empty.
StatPage BuildStatPage(RosterContext& context, int page);

}  // namespace fb

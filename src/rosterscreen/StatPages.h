#pragma once
// The "Stats" tab: pages of small text grids of the team's player
// statistics ("Offense", "Defense", "Special", "Injuries"), built in memory.

#include <array>
#include <string>
#include <string_view>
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
  // Shares of the grid's width that its columns take when it has more than
  // one; empty: the one column takes the whole width.
  std::vector<double> columnShares;
  // The team totals line under the grid; empty with `hasHeader` false when
  // the grid has none.
  std::string totalsLine;
  bool hasHeader = true;
  // `StatGridRowPlayer` of data rows 1.. (index 0 is row 1); 0 none.
  std::vector<int> rowPlayers;
  // Place, with W and H the width and height of `StatPicture` and r the
  // height of row 0: left `left` W, top `top` H + `topRows` r, width
  // `width` W, height r (`heightRows` + 0.2), where `heightRows` counts the
  // rows shown before the grid scrolls (row 0 included). The header grid
  // lies directly under it: same left and width, height r.
  double left = 0;
  double top = 0;
  double topRows = 0;
  double width = 0;
  int heightRows = 1;
};

struct StatPage {
  std::vector<StatGridBox> grids;
};

inline constexpr std::array<std::string_view, 4> kStatPageNames = {"Offense", "Defense", "Special", "Injuries"};

// Page `page` (0..3 as `StatPictureList`) of the set `RosterStatsChoice`
// (1 real, 2 replay) for the shown team; any other page is empty. Outside
// a game the "Injuries" page also clears the plays each player must sit out,
// which only a running game keeps.
StatPage BuildStatPage(RosterContext& context, int page);

}  // namespace fb

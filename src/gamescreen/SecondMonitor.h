#pragma once
// The second-monitor view of a game: the compact box score in the middle,
// each team's offence and defence with one rating per player at the sides,
// and the teams' records. Built in memory from a copy of the game, so the
// game's own tallies and the league folder are never touched.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamescreen/LineupGrids.h"
#include "postgame/BoxScoreText.h"

namespace fb {

struct SecondMonitorGrid {
  std::string heading;
  std::vector<LineupGridRow> rows;  // position and player, rows 1..11
  std::array<int, 12> players{};    // the roster slot of each row, 0 none
  std::int32_t back = 0xFFFFFF;
  std::int32_t text = 0;
};

struct SecondMonitorView {
  std::string caption;  // visitor " @ " home
  std::vector<std::string> boxLines;
  // [side][0 offence, 1 defence]
  std::array<std::array<SecondMonitorGrid, 2>, 3> grids{};
  std::array<std::string, 3> records{};
  std::array<std::string, 3> recordTips{};
};

SecondMonitorView BuildSecondMonitor(const Game& game, BoxTextSettings settings);

// The compact box score of the game so far, each line after one blank, as
// the second monitor and the information tab's "Box" page show it. Built on
// a copy: settling the tallies and rounding the possession times never
// reach the game.
std::vector<std::string> CompactBoxLines(const Game& game, BoxTextSettings settings);

}  // namespace fb

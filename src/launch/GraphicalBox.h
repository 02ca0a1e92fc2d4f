#pragma once
// The graphical box score: the passing and rushing figures of the game just
// played, both teams side by side under their logos, names, scores and
// nicknames, as the window lays them out.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Game.h"

namespace fb {

inline constexpr std::array<std::string_view, 9> kGraphicalPassingHeadings{"Passing", "  Att", " Cmp", "  Yds", "   25",
                                                                           "  Int",   "  TD",  "  Sk", "Rate"};
inline constexpr std::array<std::string_view, 8> kGraphicalRushingHeadings{"Rushing", "   Att", "  Yds", "  Avg",
                                                                           "   FD",   "    10", "   Lg", "   TD"};

// One row of a body grid: the player's last name, then the figures as the
// columns after it show them.
struct GraphicalBoxRow {
  std::string name;
  std::vector<std::string> cells;
};

struct GraphicalBoxSide {
  std::string nickname;
  // Colour values, red in the lowest byte.
  std::int32_t textColor = 0;
  std::int32_t backColor = 0xFFFFFF;
  // The logo file when the team names one that may be shown; empty else.
  std::filesystem::path logo;
  // Players who threw a pass or were sacked, in slot order.
  std::vector<GraphicalBoxRow> passers;
  // Players who ran or gained or lost yards running, most yards first.
  std::vector<GraphicalBoxRow> rushers;
};

struct GraphicalBox {
  std::string caption;                    // " Chicago 21 Detroit 14"
  std::string teamLine;                   // "Chicago 21  Detroit 14"
  std::array<GraphicalBoxSide, 2> sides;  // visitor, home
};

// Reads the game's own statistics set; the passer rating comes from the
// game's figures too.
GraphicalBox BuildGraphicalBox(const Game& game, const std::filesystem::path& logoFolder);

}  // namespace fb

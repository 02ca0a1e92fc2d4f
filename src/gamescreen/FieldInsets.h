#pragma once
// The small grids drawn over the field: the lineup insets (the defence's
// and the offence's eleven with a rating or uniform number apiece) and the
// tired-player insets of each side. Built from a const Game; the window
// places and shows them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

class Game;

struct InsetGrid {
  bool shown = false;
  // Row 0 is the header; column 0 the slot's position (empty in the tired
  // players' insets).
  std::vector<std::array<std::string, 3>> rows;
  // The roster slot behind each row, 0 for the header and empty slots.
  std::vector<int> players;
  std::int32_t cellBack = 0xFFFFFF;
  std::int32_t cellText = 0;
  std::int32_t fixedBack = 0;
  std::int32_t fixedText = 0xFFFFFF;
};

// "None", "Ratings", "Uniforms" as the game set-up's lists name them.
enum class InsetLineupChoice : std::uint8_t { None = 0, Ratings = 1, Uniforms = 2 };

struct FieldInsets {
  // A formation out of range: every inset keeps what it showed.
  bool unchanged = false;
  // Inset 1 the defence, inset 2 the offence; hidden in kick boxes.
  InsetGrid defense;
  InsetGrid offense;
  // Insets 3 and 4: the tired players of side 1 and side 2.
  std::array<InsetGrid, 2> tired{};
};

// `fatigueChoice` is the set-up's list index: 0 "Never", k lists players
// below 101 - k percent.
FieldInsets BuildFieldInsets(const Game& game, InsetLineupChoice lineups, int fatigueChoice);

}  // namespace fb

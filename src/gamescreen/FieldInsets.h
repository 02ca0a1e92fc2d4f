#pragma once
// The small grids drawn over the field: the lineup insets (the defence's
// and the offence's eleven with a rating or uniform number apiece) and the
// tired-player insets of each side. Built from a const Game; the window
// places and shows them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rosterscreen/RosterLayout.h"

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

// What the insets' places rest on, in twips on the form below its menu bar.
struct InsetPlaceInput {
  bool vertical = false;
  double formWidth = 0;
  double formHeight = 0;
  double scaleX = 1;
  double scaleY = 1;
  TwipRect field;  // the field picture
  TwipRect board;  // the scoreboard strip
  // The top of the ball drawn on the field; only the vertical field reads it.
  double ballTop = 0;
  // The height of a grid row in the insets' font.
  double rowHeight = 0;
  // The lineup choice of the field view shown.
  InsetLineupChoice lineups = InsetLineupChoice::None;
  // The sides of inset 1 (the defence) and inset 2 (the offence).
  std::array<int, 2> lineupSides{1, 2};
  // Rows of the tired players' insets of side 1 and side 2, the header too.
  std::array<int, 2> tiredRows{1, 1};
  // On the vertical field with uniform numbers the tired players' insets
  // stay where they stood last; none yet puts them at the field's top.
  std::array<std::optional<double>, 2> lastTiredTops{};
};

struct InsetPlaces {
  // Inset 1 (the defence) and inset 2 (the offence).
  std::array<TwipRect, 2> lineups{};
  // The tired players of side 1 and side 2.
  std::array<TwipRect, 2> tired{};
  // The insets' font, in points.
  double fontPoints = 9;
};

// The insets' font for the screen's vertical scale, in points.
inline double InsetFontPoints(double scaleY) { return 9 * scaleY; }
// The insets' sizes and places on the game screen.
InsetPlaces PlaceFieldInsets(const InsetPlaceInput& in);

}  // namespace fb

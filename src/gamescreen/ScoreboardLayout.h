#pragma once
// Where the scoreboard strip's elements stand in each of its four
// arrangements ("Standard", "Classic", "Stacked Teams", "Split Teams"), in
// twips of the strip, laid out again on every redraw so that the strip
// follows the window's size, the preferences and the game.

#include <array>
#include <functional>
#include <string_view>

#include "gamescreen/Scoreboard.h"

namespace fb {

struct ScoreboardBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool shown = false;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool Contains(double x, double y) const { return shown && x >= left && x < Right() && y >= top && y < Bottom(); }
};

// The scoreboard labels by their numbers: 1, 2 the names, 3 the clock, 4 the
// quarter, 5 down and distance, 7 the ball, 9 the drive, 10, 11 timeouts,
// 12 to 17 the statistics lines (visitor 12..14, home 15..17), 21, 22 the
// scores.
inline constexpr int kScoreboardLabels = 23;

struct ScoreboardFrame {
  double width = 0;  // the strip, twips
  double height = 0;
  // The logos by side (1, 2); a logo not shown moves the statistics lines.
  std::array<ScoreboardBox, 3> logos{};
  double fieldWidth = 0;
  double playClockWidth = 0;
  double playClockHeight = 0;
  double ballWidth = 0;
};

struct ScoreboardGeometry {
  std::array<ScoreboardBox, kScoreboardLabels> labels{};
  std::array<int, kScoreboardLabels> points{};
  std::array<bool, kScoreboardLabels> bold{};
  ScoreboardBox ball;       // the possession ball
  ScoreboardBox playClock;  // shown: placed for the side whose call is awaited
};

// The width in twips a text takes in a font of `points`.
using ScoreboardTextWidth = std::function<double(std::string_view text, int points, bool bold)>;

ScoreboardGeometry LayOutScoreboard(const ScoreboardModel& model, const ScoreboardFrame& frame,
                                    const ScoreboardTextWidth& measure);

}  // namespace fb

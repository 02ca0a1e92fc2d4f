#pragma once
// The information tab's "Box" page: both teams' statistics of the game so
// far, in the rows the box score's team section writes.

#include <string>
#include <vector>

#include "postgame/BoxScoreText.h"

namespace fb {

class Game;

// Built on a copy of the game: settling the net offence, lowering the fourth
// down conversions to the attempts and rounding the possession times never
// reach the game being watched.
std::vector<std::string> GameTeamStatsLines(const Game& game, const BoxTextSettings& settings);

}  // namespace fb

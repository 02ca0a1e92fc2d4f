#pragma once
// "WEATHER": the game's weather and park, sent whenever the host sets the
// weather. The client stores the figures and texts; the park's picture
// names are not taken from the host, so that no name from a peer chooses a
// file the client opens.

#include <string>
#include <string_view>

#include "engine/Game.h"

namespace fb {

std::string BuildWeather(const Game& game);
// False, the game untouched, for a weather no host could send (a level out
// of range, a factor that is not a finite number, a control character).
bool ApplyWeather(std::string_view message, Game& game);

}  // namespace fb

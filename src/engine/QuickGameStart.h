#pragma once
// Starting a scheduled game that the autoplay schedule plays with the
// computer coaching both teams.

#include <functional>
#include <string_view>

#include "engine/GamePreparation.h"
#include "store/ProgramState.h"

namespace fb {

class Game;
struct GameEnvironment;

// The month of a game whose home team has played `homeGamesPlayed` games:
// "September" to "December", four games a month.
std::string_view GameMonth(int homeGamesPlayed);

// Draws the weather of the home park for the month afresh, clearing first
// whatever keeps an earlier draw; the game launch window supplies it.
using SetWeatherForMonth = std::function<void(std::string_view month)>;

// The caller has loaded both teams into sides 1 and 2 and set both
// `CoachControl` values. Draws the coin toss when both coaches are the
// computer and marks it done, so the game goes on with SetPlaybox.
void StartQuickAutoplayGame(Game& game, GameEnvironment& env, const SetWeatherForMonth& setWeather);

}  // namespace fb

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

// The opening kickoff of a game not yet begun: no score, the full clock,
// the ball at the kickoff spot, three timeouts and the tallies emptied. With
// `AutoCoinToss` the toss is drawn here, its winner receiving as the engine's
// own toss has it; otherwise the sides wait for the toss.
void BuildKickoffState(Game& game, const LeagueRulesRecord& rules);

// The caller has loaded both teams into sides 1 and 2 and set both
// `CoachControl` values. Draws the coin toss when both coaches are the
// computer and marks it done, so the game goes on with SetPlaybox.
void StartQuickAutoplayGame(Game& game, GameEnvironment& env, const SetWeatherForMonth& setWeather);

}  // namespace fb
